/*
 * Collects the progress of several workers for a reader on another thread. Counts go into one slot
 * per worker and are added up on reading, while the folder is a single string under a mutex, so
 * the last one published wins.
 */
#include "walk_monitor.h"

#include "characters.h"

namespace {

// More than any terminal line shows of a path; a deep path is not copied whole per folder.
constexpr std::size_t kFolderTail = 256;

}  // namespace

TWalkMonitor::TWalkMonitor(std::size_t workers)
    : FWorkers(workers), FSlots(std::make_unique<TSlot[]>(workers)) {}

void TWalkMonitor::PublishCounts(std::size_t worker, const TDeleteCounters& counters) {
  // The counters are running totals, so they replace the slot's value; adding them would count
  // files twice.
  FSlots[worker].FilesDeleted.store(counters.FilesDeleted, std::memory_order_relaxed);
  FSlots[worker].FailedDeletions.store(counters.FailedDeletions, std::memory_order_relaxed);
}

void TWalkMonitor::PublishFolder(const NativeString& path) {
  // The cut may fall inside a character, whose remaining units are then skipped.
  std::size_t start = path.size() > kFolderTail ? path.size() - kFolderTail : 0;
  while (start < path.size() && ContinuesCharacter(path[start])) ++start;
  const std::lock_guard<std::mutex> lock(FFolderLock);
  FFolder.assign(path, start, NativeString::npos);
}

TWalkMonitor::TSnapshot TWalkMonitor::Read() const {
  TSnapshot snapshot;
  for (std::size_t worker = 0; worker < FWorkers; ++worker) {
    snapshot.FilesDeleted += FSlots[worker].FilesDeleted.load(std::memory_order_relaxed);
    snapshot.FailedDeletions += FSlots[worker].FailedDeletions.load(std::memory_order_relaxed);
  }
  const std::lock_guard<std::mutex> lock(FFolderLock);
  snapshot.Folder = FFolder;
  return snapshot;
}
