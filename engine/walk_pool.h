// What the walk of one worker asks of the pool of workers it belongs to (see walk.cpp): through
// this, tests drive one worker's walk step by step.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/platform.h"
#include "delete_settings.h"
#include "walk.h"

// Listings one walk keeps open at once, however deep the tree; the workers share them out.
inline constexpr std::size_t kOpenListings = 16;

// A folder that waits for sub-folders other workers empty (defined with the walk).
struct TWaitingFolder;

// A sub-folder handed to another worker, with its listing open: it was opened where it was
// found, so the other worker never resolves a path.
struct TSubfolderTask {
  std::unique_ptr<TListing> Listing;
  NativeString Path;  // ends in the separator
  NativeString Name;
  std::shared_ptr<TWaitingFolder> Parent;  // the folder it lies in, which waits for it
  std::size_t Depth = 0;                   // levels below the root
};

class TWorkerPool {
public:
  virtual ~TWorkerPool() = default;
  // Whether a worker waits for work; a hint, read without a lock.
  virtual bool HasIdleWorker() const noexcept = 0;
  // A worker that waits for work, reserved for the one Deliver that must follow; -1 when every
  // worker is busy.
  virtual int ReserveIdleWorker() noexcept = 0;
  // Gives a reserved worker back to those that wait, when nothing was found to deliver it.
  virtual void ReturnReservedWorker(int worker) noexcept = 0;
  virtual void Deliver(int worker, TSubfolderTask task) noexcept = 0;
  // The listings each worker's walk may keep open.
  virtual std::size_t OpenListings() const = 0;
  // For a display: worker `worker`'s counts after each file, the folder after each step down.
  virtual void ShowCounts(std::size_t worker, const TDeleteCounters& counters) = 0;
  virtual void ShowFolder(const NativeString& path) = 0;
};

// The walk of worker `worker` of `pool`: of the whole tree from `root`, or of a sub-folder
// handed over.
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, const NativeString& root);
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TSubfolderTask task);
