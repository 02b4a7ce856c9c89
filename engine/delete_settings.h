// The options and counters of one run, shared by both programs and the engine.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

enum TDeleteMethod { dmStandard, dmSecure, dmAtReboot };

// drStopped: an overwrite ended at a stop request; the file is back under its name.
enum TDeleteResult : std::uint8_t { drDeleted = 0, drFailed = 1, drNotFound = 2, drStopped = 3 };

// What became of one file, with the status of the last way tried: for drFailed and drNotFound
// the system's code that the failure report shows.
struct TDeleteOutcome {
  TDeleteResult Result;
  TStatus Status;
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

  // Takes in a worker's counts.
  TDeleteCounters& operator+=(const TDeleteCounters& worker) {
    FilesProcessed += worker.FilesProcessed;
    FilesDeleted += worker.FilesDeleted;
    FailedDeletions += worker.FailedDeletions;
    FoldersProcessed += worker.FoldersProcessed;
    FailedFolders += worker.FailedFolders;
    return *this;
  }
};
