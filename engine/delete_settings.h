// The options and counters of one run, shared by both programs and the engine.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"
#include "platform/status.h"

enum TDeleteMethod { dmStandard, dmSecure, dmAtReboot };

// drStopped: an overwrite ended at a stop request; the file is back under its name.
// drDeletedPlainly: under a secure method, a file gone without all of its data overwritten.
enum TDeleteResult : std::uint8_t {
  drDeleted = 0, drFailed = 1, drNotFound = 2, drStopped = 3, drDeletedPlainly = 4
};

// What became of one file, and for drDeletedPlainly what kept the overwrite from its data.
struct TDeleteOutcome {
  TDeleteResult Result;
  TStatus Reason = TStatus::Ok();
};

// How each file is deleted.
struct TDeleteWay {
  TDeleteMethod Method = dmStandard;
  int Passes = 1;                           // of an overwrite
  const std::atomic<bool>* Stop = nullptr;  // read between an overwrite's writes, when given
};

struct TDeleteSettings {
  NativeString RootFolder;  // always ends in the separator
  bool Recurse = false;
  bool SkipRoot = false;
  TDeleteMethod Method = dmStandard;
  int Passes = 1;
};

struct TDeleteCounters {
  std::uint32_t FilesProcessed = 0;
  std::uint32_t FilesDeleted = 0;
  std::uint32_t FailedDeletions = 0;
  std::uint32_t FoldersProcessed = 1;  // the root folder itself
  std::uint32_t FailedFolders = 0;     // there, but could not be listed (whole or in part)
  std::uint32_t DeletedWithoutOverwriting = 0;  // secure method: gone, but not overwritten

  // Takes in a worker's counts.
  TDeleteCounters& operator+=(const TDeleteCounters& worker) {
    FilesProcessed += worker.FilesProcessed;
    FilesDeleted += worker.FilesDeleted;
    FailedDeletions += worker.FailedDeletions;
    FoldersProcessed += worker.FoldersProcessed;
    FailedFolders += worker.FailedFolders;
    DeletedWithoutOverwriting += worker.DeletedWithoutOverwriting;
    return *this;
  }
};
