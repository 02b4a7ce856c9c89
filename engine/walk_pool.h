// What the walk of one worker asks of the pool of workers it belongs to (see walk.cpp): through
// this, tests drive one worker's walk step by step.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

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

// The batches of a folder's files that other workers delete: the folder's listing, through which
// they delete them, stays open until all are done.
class TFilesOut {
public:
  void Add() {
    const std::lock_guard<std::mutex> lock(FLock);
    ++FCount;
  }
  void Done() {
    const std::lock_guard<std::mutex> lock(FLock);
    if (--FCount == 0) FAllDone.notify_all();
  }
  void AwaitAll() {
    std::unique_lock<std::mutex> lock(FLock);
    FAllDone.wait(lock, [this] { return FCount == 0; });
  }

private:
  std::mutex FLock;
  std::condition_variable FAllDone;
  int FCount = 0;
};

// Files of one folder that another worker deletes while the folder's own worker reads on in it.
struct TFileBatch {
  const TListing* Listing = nullptr;  // the folder's, open until Out says all are done
  NativeString Folder;                // its path, ending in the separator
  std::vector<TEntry> Files;
  std::shared_ptr<TFilesOut> Out;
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
  virtual void DeliverFiles(int worker, TFileBatch batch) noexcept = 0;
  // The workers that do not wait for work; a hint, read without a lock.
  virtual std::size_t BusyWorkers() const noexcept = 0;
  // The listings each worker's walk may keep open.
  virtual std::size_t OpenListings() const = 0;
  // For a display: worker `worker`'s counts after each file, the folder after each step down.
  virtual void ShowCounts(std::size_t worker, const TDeleteCounters& counters) = 0;
  virtual void ShowFolder(const NativeString& path) = 0;
};

// The walk of worker `worker` of `pool`: of the whole tree from `root`, of a sub-folder handed
// over, or of a batch of files, which it ends by telling the batch's Out.
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, const NativeString& root);
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TSubfolderTask task);
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TFileBatch batch);
