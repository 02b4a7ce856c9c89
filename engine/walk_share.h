// What the walk on one worker of a parallel walk shares with the others: the sub-folders it hands
// over, and the folders that wait for them before they are removed.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/platform.h"
#include "delete_settings.h"
#include "walk.h"

// Listings one walk keeps open at once, however deep the tree; the workers of a parallel walk
// share them out.
inline constexpr std::size_t kOpenListings = 16;

// A folder with sub-folders that other workers empty (defined with the walk).
struct TFolderNode;

// A sub-folder handed to another worker, with its listing open: it was opened where it was
// found, so the other worker never resolves a path.
struct TSubfolderTask {
  std::unique_ptr<TListing> Listing;
  NativeString Path;  // ends in the separator
  NativeString Name;
  std::shared_ptr<TFolderNode> Above;  // the folder it lies in
  std::size_t Depth = 0;               // levels below the root
};

// What a worker's walk asks of the parallel walk.
class TWalkShare {
public:
  virtual ~TWalkShare() = default;
  // Whether a worker waits for work; a hint, read without a lock.
  virtual bool HasIdleWorker() const noexcept = 0;
  // A worker that waits for work, reserved for the one Deliver that must follow; -1 when every
  // worker is busy.
  virtual int ReserveIdleWorker() noexcept = 0;
  // Gives a reserved worker back to those that wait, when nothing was found to deliver it.
  virtual void ReturnReservedWorker(int worker) noexcept = 0;
  virtual void Deliver(int worker, TSubfolderTask task) noexcept = 0;
  // The listings this worker's walk may keep open.
  virtual std::size_t OpenListings() const = 0;
  // For a display: the counts after each file, the folder after each step down.
  virtual void ShowCounts(const TDeleteCounters& counters) = 0;
  virtual void ShowFolder(const NativeString& path) = 0;
};

// The console walk of DeleteFolderContents on one worker: of the whole tree from `root`, or of a
// sub-folder handed over. Sub-folders go to idle workers as they are met.
void WalkShared(TWalkRun& run, TWalkShare& share, const NativeString& root);
void WalkShared(TWalkRun& run, TWalkShare& share, TSubfolderTask task);
