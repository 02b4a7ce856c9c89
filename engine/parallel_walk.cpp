#include "parallel_walk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "walk_share.h"

namespace {

// How often the pool looks whether its workers wait, below which share of their processor time
// they are taken to (then another worker would find a processor free), and how much faster the
// walk must have become since the last worker was added for one more to be tried: a disk that
// does all it can already only slows down with more.
constexpr std::chrono::milliseconds kGrowthTick(50);
constexpr double kWaitingShare = 0.5;
constexpr double kGain = 1.05;

// What else a program holds open beside its walk: the standard streams, a pattern, report or
// schedule file, and the desktop toolkit's own connections.
constexpr std::uint64_t kDescriptorsBesideTheWalk = 16;

// The listings open at once stay those of one walk, shared out; each worker keeps two, so that
// it can come up from a parked level.
std::size_t ListingsPerWorker(unsigned threads) {
  return std::max<std::size_t>(2, kOpenListings / std::max(threads, 1u));
}

// At most: each worker's listings, and the one file it may have open (an overwrite, the times
// read, the flags lifted for a delete).
std::uint64_t WalkDescriptors(unsigned threads) {
  return std::uint64_t{threads} * (ListingsPerWorker(threads) + 1);
}

class TPool;

// One worker: a visitor of its own (its counters and records), and the sub-folder handed to it.
class TWorker : public TWalkShare {
public:
  // Without a visitor of its own, the worker walks with the run's.
  TWorker(TPool& pool, std::size_t index, TWalkRun& run, std::unique_ptr<TWalkVisitor> visitor);

  bool HasIdleWorker() const noexcept override;
  int ReserveIdleWorker() noexcept override;
  void ReturnReservedWorker(int worker) noexcept override;
  void Deliver(int worker, TSubfolderTask task) noexcept override;
  std::size_t OpenListings() const override;
  void ShowCounts(const TDeleteCounters& counters) override;
  void ShowFolder(const NativeString& path) override;

  std::unique_ptr<TWalkVisitor> OwnVisitor;
  TWalkRun Run;
  std::optional<TSubfolderTask> Task;  // guarded by the pool's lock
  std::condition_variable Wake;
  // The files this worker has handled, in a cache line of its own: the pool reads the sum to see
  // whether another worker made the walk faster.
  alignas(64) std::atomic<std::uint64_t> FilesHandled{0};

private:
  TPool& FPool;
  std::size_t FIndex;
};

// The workers and who of them waits for work. The walk is over when all of them wait.
class TPool {
public:
  TPool(TWalkRun& run, TWalkWorkers workers, TWalkMonitor* monitor);

  void Walk(const NativeString& root);

  bool HasIdleWorker() const noexcept {
    return FIdleCount.load(std::memory_order_relaxed) != 0;
  }
  int ReserveIdleWorker() noexcept;
  void ReturnReservedWorker(std::size_t worker) noexcept;
  void Deliver(std::size_t worker, TSubfolderTask task) noexcept;
  std::size_t OpenListings() const { return FOpenListings; }
  TWalkMonitor* Monitor() const { return FMonitor; }

private:
  void StartThreads(unsigned count);
  bool StartWorker(std::size_t index);
  void Grow();
  std::uint64_t FilesHandled() const;
  void WalkOn(std::size_t index, auto&& what);
  void Serve(std::size_t index);
  std::optional<TSubfolderTask> NextTask(std::size_t index, bool registered);
  void Merge();

  TWalkRun& FRun;
  TWalkMonitor* FMonitor;
  std::size_t FOpenListings;
  std::vector<std::unique_ptr<TWorker>> FWorkers;
  std::vector<std::thread> FThreads;
  std::mutex FLock;
  std::vector<std::size_t> FIdle;        // workers waiting for a sub-folder
  std::atomic<std::size_t> FIdleCount{0};  // FIdle's size, read without the lock
  std::size_t FLive = 1;                 // workers with a thread: the caller's and those started
  unsigned FStart;                       // the workers the walk starts with; FWorkers holds the most
  std::condition_variable FGrowthWake;   // the walk is over
  bool FDone = false;
  std::exception_ptr FError;             // the first error that left a worker's walk
};

TWorker::TWorker(TPool& pool, std::size_t index, TWalkRun& run,
                 std::unique_ptr<TWalkVisitor> visitor)
    : OwnVisitor(std::move(visitor)),
      Run{run.Os, run.Settings, OwnVisitor != nullptr ? *OwnVisitor : run.Visitor},
      FPool(pool), FIndex(index) {}

bool TWorker::HasIdleWorker() const noexcept { return FPool.HasIdleWorker(); }

int TWorker::ReserveIdleWorker() noexcept { return FPool.ReserveIdleWorker(); }

void TWorker::ReturnReservedWorker(int worker) noexcept {
  FPool.ReturnReservedWorker(static_cast<std::size_t>(worker));
}

void TWorker::Deliver(int worker, TSubfolderTask task) noexcept {
  FPool.Deliver(static_cast<std::size_t>(worker), std::move(task));
}

std::size_t TWorker::OpenListings() const { return FPool.OpenListings(); }

void TWorker::ShowCounts(const TDeleteCounters& counters) {
  FilesHandled.store(counters.FilesProcessed, std::memory_order_relaxed);
  if (FPool.Monitor() != nullptr) FPool.Monitor()->PublishCounts(FIndex, counters);
}

void TWorker::ShowFolder(const NativeString& path) {
  if (FPool.Monitor() != nullptr) FPool.Monitor()->PublishFolder(path);
}

TPool::TPool(TWalkRun& run, TWalkWorkers workers, TWalkMonitor* monitor)
    : FRun(run), FMonitor(monitor),
      FOpenListings(ListingsPerWorker(std::max(workers.Most, workers.Start))),
      FStart(std::max(workers.Start, 1u)) {
  for (std::size_t index = 0; index < std::max(FStart, workers.Most); ++index) {
    std::unique_ptr<TWalkVisitor> visitor = run.Visitor.ForWorker();
    if (visitor == nullptr) break;  // a visitor that cannot be shared out walks alone
    FWorkers.push_back(std::make_unique<TWorker>(*this, index, run, std::move(visitor)));
  }
  if (FWorkers.empty()) FWorkers.push_back(std::make_unique<TWorker>(*this, 0, run, nullptr));
}

void TPool::Walk(const NativeString& root) {
  FThreads.reserve(FWorkers.size());  // only the system's refusal of a thread is left to fail
  FIdle.reserve(FWorkers.size());
  StartThreads(FStart);
  std::thread growth;
  if (FWorkers.size() > FLive) growth = std::thread([this] { Grow(); });
  WalkOn(0, root);
  Serve(0);
  if (growth.joinable()) growth.join();  // before the threads it may add to are joined
  for (std::thread& thread : FThreads) thread.join();
  Merge();
  if (FError) std::rethrow_exception(FError);
}

// Every other worker waits for work from the start, so the first sub-folders met go to them.
void TPool::StartThreads(unsigned count) {
  for (std::size_t index = 1; index < std::min<std::size_t>(count, FWorkers.size()); ++index) {
    const std::lock_guard<std::mutex> lock(FLock);
    if (!StartWorker(index)) break;  // the system gives no more: the walk makes do with those
  }
}

// Starts worker `index` waiting for work; the pool's lock is held.
bool TPool::StartWorker(std::size_t index) {
  try {
    FThreads.emplace_back([this, index] { Serve(index); });
  } catch (const std::system_error&) {
    return false;
  }
  FIdle.push_back(index);
  FIdleCount.store(FIdle.size(), std::memory_order_relaxed);
  ++FLive;
  return true;
}

// While every worker is busy and yet they use less than half of their processor time, they wait
// for the disk or a server: one more worker at a time is started, up to the most, as long as each
// made the walk faster. A worker that waits for work means that more would find none.
void TPool::Grow() {
  using std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(FLock);
  steady_clock::time_point since = steady_clock::now();
  std::uint64_t usedSince = FRun.Os.ProcessorMicroseconds();
  std::uint64_t handledSince = FilesHandled();
  bool added = false;
  double rateBeforeAdding = 0;  // files a second before the last worker was added
  while (!FGrowthWake.wait_for(lock, kGrowthTick, [this] { return FDone; })) {
    const steady_clock::time_point now = steady_clock::now();
    const std::uint64_t used = FRun.Os.ProcessorMicroseconds();
    const std::uint64_t handled = FilesHandled();
    const double seconds = std::chrono::duration<double>(now - since).count();
    const double busy = seconds * 1e6 * static_cast<double>(FLive);  // microseconds
    const double share = busy > 0 ? static_cast<double>(used - usedSince) / busy : 1.0;
    const double rate = seconds > 0 ? static_cast<double>(handled - handledSince) / seconds : 0;
    since = now;
    usedSince = used;
    handledSince = handled;
    if (!FIdle.empty() || share >= kWaitingShare) continue;
    if (added && rate < rateBeforeAdding * kGain) return;
    added = true;
    rateBeforeAdding = rate;
    if (!StartWorker(FLive) || FLive == FWorkers.size()) return;
  }
}

std::uint64_t TPool::FilesHandled() const {
  std::uint64_t sum = 0;
  for (const std::unique_ptr<TWorker>& worker : FWorkers)
    sum += worker->FilesHandled.load(std::memory_order_relaxed);
  return sum;
}

// The walk catches what a file or a folder raises; what leaves it anyway (out of memory) ends
// this worker's part and is raised again once every worker has stopped.
void TPool::WalkOn(std::size_t index, auto&& what) {
  try {
    WalkShared(FWorkers[index]->Run, *FWorkers[index], std::forward<decltype(what)>(what));
  } catch (...) {
    const std::lock_guard<std::mutex> lock(FLock);
    if (!FError) FError = std::current_exception();
  }
}

void TPool::Serve(std::size_t index) {
  bool registered = index != 0;
  while (std::optional<TSubfolderTask> task = NextTask(index, registered)) {
    WalkOn(index, std::move(*task));
    registered = false;
  }
}

// Waits for the next sub-folder handed to worker `index`; none when the walk is over.
std::optional<TSubfolderTask> TPool::NextTask(std::size_t index, bool registered) {
  std::unique_lock<std::mutex> lock(FLock);
  if (!registered) {
    FIdle.push_back(index);
    FIdleCount.store(FIdle.size(), std::memory_order_relaxed);
  }
  if (FIdle.size() == FLive) {
    FDone = true;
    for (const std::unique_ptr<TWorker>& worker : FWorkers) worker->Wake.notify_one();
    FGrowthWake.notify_one();
  }
  TWorker& worker = *FWorkers[index];
  worker.Wake.wait(lock, [&] { return FDone || worker.Task.has_value(); });
  std::optional<TSubfolderTask> task = std::move(worker.Task);
  worker.Task.reset();
  return task;
}

int TPool::ReserveIdleWorker() noexcept {
  const std::lock_guard<std::mutex> lock(FLock);
  if (FIdle.empty()) return -1;
  const std::size_t worker = FIdle.back();
  FIdle.pop_back();
  FIdleCount.store(FIdle.size(), std::memory_order_relaxed);
  return static_cast<int>(worker);
}

// The caller is busy, so the walk cannot have ended meanwhile: the worker just waits on.
void TPool::ReturnReservedWorker(std::size_t worker) noexcept {
  const std::lock_guard<std::mutex> lock(FLock);
  FIdle.push_back(worker);  // room for it: reserving took it out
  FIdleCount.store(FIdle.size(), std::memory_order_relaxed);
}

void TPool::Deliver(std::size_t worker, TSubfolderTask task) noexcept {
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FWorkers[worker]->Task = std::move(task);
  }
  FWorkers[worker]->Wake.notify_one();
}

void TPool::Merge() {
  for (const std::unique_ptr<TWorker>& worker : FWorkers)
    if (worker->OwnVisitor != nullptr) FRun.Visitor.Merge(*worker->OwnVisitor);
}

}  // namespace

unsigned DefaultWalkThreads(TPlatform& os, const TDeleteSettings& settings) {
  if (settings.Method == dmAtReboot) return 1;
  const unsigned processors = std::clamp(os.UsableProcessors(), 1u, kMostWalkThreads);
  // On a share workers wait for round trips: never fewer than the processors.
  if (os.IsRemoteFolder(settings.RootFolder))
    return WalkThreadsWithinFileLimit(os, std::max(kShareWalkThreads, processors));
  return WalkThreadsWithinFileLimit(os, processors);
}

// Fewer workers need fewer descriptors, though not always: each keeps at least two listings.
unsigned WalkThreadsWithinFileLimit(TPlatform& os, unsigned threads) {
  const std::uint64_t limit = os.OpenFileLimit();
  if (limit == kNoOpenFileLimit) return threads;
  for (; threads > 1; --threads)
    if (WalkDescriptors(threads) + kDescriptorsBesideTheWalk <= limit) return threads;
  return 1;
}

TWalkWorkers DefaultWalkWorkers(TPlatform& os, const TDeleteSettings& settings) {
  const unsigned start = DefaultWalkThreads(os, settings);
  if (settings.Method == dmAtReboot) return {start, start};
  return {start, std::max(start, WalkThreadsWithinFileLimit(os, kMostWalkThreads))};
}

void DeleteFolderContentsInParallel(TWalkRun& run, const NativeString& folder, unsigned threads,
                                    TWalkMonitor* monitor) {
  DeleteFolderContentsInParallel(run, folder, TWalkWorkers{threads, threads}, monitor);
}

void DeleteFolderContentsInParallel(TWalkRun& run, const NativeString& folder,
                                    TWalkWorkers workers, TWalkMonitor* monitor) {
  TPool(run, workers, monitor).Walk(folder);
}
