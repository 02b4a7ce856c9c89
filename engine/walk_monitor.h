// What a display shows of a running walk: the files deleted and failed so far, and a folder being
// emptied. The workers publish into it without a lock on the per-file path; a timer reads it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "delete_settings.h"

class TWalkMonitor {
public:
  struct TSnapshot {
    std::uint64_t FilesDeleted = 0;
    std::uint64_t FailedDeletions = 0;
    NativeString Folder;  // its last characters only
  };

  explicit TWalkMonitor(std::size_t workers);

  // The counts of worker `worker` so far: two plain stores into its own cache line.
  void PublishCounts(std::size_t worker, const TDeleteCounters& counters);
  // A folder some worker has just gone into, ending in the separator.
  void PublishFolder(const NativeString& path);
  TSnapshot Read() const;

private:
  struct alignas(64) TSlot {
    std::atomic<std::uint32_t> FilesDeleted{0};
    std::atomic<std::uint32_t> FailedDeletions{0};
  };
  std::size_t FWorkers;
  std::unique_ptr<TSlot[]> FSlots;
  mutable std::mutex FFolderLock;  // taken once per folder, never per file
  NativeString FFolder;
};
