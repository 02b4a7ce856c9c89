// What a walk records of what it did. Each worker of a walk keeps records of its own, so that no
// two workers ever write to one; the walk adds them up into the run's once its workers are done.
#pragma once

#include <cstdint>
#include <vector>

#include "delete_settings.h"
#include "platform/platform.h"

// One failure, as it happened: what failed, the code of what prevented it, and the local time
// text then.
struct TWalkFailure {
  NativeString Path;
  std::uint32_t Error = 0;
  NativeString TimeText;
};

struct TWalkRecords {
  TWalkRecords() = default;
  // Records whose counts go on from `counters`.
  explicit TWalkRecords(const TDeleteCounters& counters) : Counters(counters) {}

  TDeleteCounters Counters;
  std::vector<TWalkFailure> Failures;  // in the order they happened, a path each time it failed
  std::vector<NativeString> Simulated;  // files a simulation would delete, in the order met

  // Takes in a worker's records: its counts added, its entries after those held.
  TWalkRecords& operator+=(TWalkRecords&& worker);
};

// Records a failure of `path` with `error`, at the local time now.
void RecordFailure(TPlatform& os, TWalkRecords& records, const NativeString& path,
                   std::uint32_t error);
