// The walk: how one worker, or several, empty a folder tree.
//
// One worker's walk (TWalk) lists each folder once and goes down into its sub-folders without
// recursion: a stack of levels from the folder it started in down to the one it is in, each a
// folder's listing, beside one path that grows and shrinks with the depth. Every folder is opened
// relative to its parent's open handle, so no path is resolved again and a folder swapped for a
// link meanwhile is never followed. A few listings per worker lie open at once: going deeper
// parks the highest open level (its remaining entries read into memory, its handle closed), and
// coming back up resumes it through "..", checked to be the very folder it was. So neither the
// stack nor the open handles grow with the depth, and memory grows with folders, never files.
//
// Work for every idle worker. The pool (TPool) knows which workers wait. While one waits, a busy
// worker gives it work: a sub-folder it meets is opened and handed over (HandOver), its listing
// open, so the other worker resolves no path; and a worker below levels that still have entries
// reads on in the highest of them that lies open, handling its files and handing the first
// sub-folder there to the worker that waits (Donate). Each listing stays with the one worker that
// reads it. Where the files a worker deletes wait more than they use a processor, it also hands
// the next files of its folder, in batches, to a worker that waits (ShareFiles), which deletes
// them through the same listing; the folder's worker awaits them before it parks or closes that
// listing.
//
// Removing folders. A folder with sub-folders handed over waits for them (TWaitingFolder): a
// count of its own listing and each sub-folder handed over, whose names it keeps. Whoever brings
// the count to zero finishes the folder: it removes those sub-folders, has the folder itself
// removed, and goes on up if the folder above waited for it alone. An owner whose listing ends
// first parks it in the waiting folder and goes on up without it; the worker that ends the last
// sub-folder takes it over, coming up through "..". A parked folder found moved or replaced stops
// the climb: it and the folders above that waited for it are reported and left.
//
// The walk is over when every worker waits. The pool starts TWalkWorkers::Start workers; while
// all are busy yet use less than half of their processor time (they wait for a disk or a server),
// it adds half as many again up to Most, as long as the last ones made the walk faster
// (TPool::Grow). Each worker keeps records of its own (its counts, failures, files simulated),
// written by a visitor of the run's visitor's kind bound to them, and the pool adds them up into
// the run's visitor's records at the end; one walk on its own is the pool with one worker.
#include "walk.h"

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
#include <variant>
#include <vector>

#include "folders.h"
#include "walk_pool.h"

namespace {

bool IsDotOrEmpty(const NativeString& name) {
  return name.empty() || name == NTEXT(".") || name == NTEXT("..");
}

// A folder's path as reports show it: without the separator that ends it.
NativeString WithoutSeparator(const NativeString& path) {
  if (path.size() > 1 && path.back() == kPathSeparator) return path.substr(0, path.size() - 1);
  return path;
}

// Sub-folders deeper than this are emptied by the worker that meets them: handing one over costs
// a copy of its path, and a chain of single sub-folders would go back and forth level by level.
constexpr std::size_t kShareDepth = 64;

// The entries a worker reads from a level above its own for a worker that waits, before it gives
// that worker back: a level that has only files left is emptied in turns with its own.
constexpr int kDonationEntries = 64;

// Files handed out to other workers go in batches of this many; a worker samples every so many
// files of its own whether they wait (TWalk::SampleFiles).
constexpr std::size_t kBatchFiles = 64;
constexpr int kSampleFiles = 128;

// Below this share of their processor time, the busy workers are taken to wait (for a disk that
// discards freed blocks as it goes, for a server): then more workers gain.
constexpr double kWaitingShare = 0.5;

// A level's batches of files out with other workers. The walk awaits them before the level's
// listing, through which they are deleted, is parked or closed (so before a level is assigned
// over); a level that goes while an error leaves the walk awaits them as it is destroyed.
class TFilesHandedOut {
public:
  TFilesHandedOut() = default;
  TFilesHandedOut(TFilesHandedOut&&) noexcept = default;
  TFilesHandedOut& operator=(TFilesHandedOut&&) noexcept = default;
  ~TFilesHandedOut() { AwaitAll(); }

  const std::shared_ptr<TFilesOut>& Out() {
    if (FOut == nullptr) FOut = std::make_shared<TFilesOut>();
    return FOut;
  }
  void AwaitAll() {
    if (FOut != nullptr) FOut->AwaitAll();
  }

private:
  std::shared_ptr<TFilesOut> FOut;
};

// One folder being emptied, from the root down to the folder the walk is in.
struct TLevel {
  NativeString Name;             // as its parent listed it
  std::size_t FolderLength = 0;  // its path, separator included, starts the walk's path
  std::unique_ptr<TListing> Listing;
  bool SawFile = false;
  std::shared_ptr<TWaitingFolder> Waiting{};  // set once a sub-folder of it is handed over
  bool Listed = false;  // all its entries are handled: a folder finished by another worker
  bool Ended = false;   // its listing ended while a worker was given one of them
  TFilesHandedOut FilesOut{};  // after Listing: destroyed, and so awaited, before it
};

}  // namespace

struct TWaitingFolder {
  std::mutex Lock;
  int Pending = 1;  // its own listing, and each sub-folder handed over and not yet done
  std::vector<NativeString> HandedOver;    // the names of those sub-folders, removed at its end
  std::shared_ptr<TWaitingFolder> Parent;  // set when it waits, if its parent waits for it
  TLevel Parked;  // the folder, its listing done and parked, while it waits
};

namespace {

void AddHandedOver(TWaitingFolder& waiting, const NativeString& name) {
  const std::lock_guard<std::mutex> lock(waiting.Lock);
  ++waiting.Pending;
  waiting.HandedOver.push_back(name);
}

// Takes back the sub-folder counted last, which no other worker took.
void WithdrawHandedOver(TWaitingFolder& waiting) noexcept {
  const std::lock_guard<std::mutex> lock(waiting.Lock);
  --waiting.Pending;
  waiting.HandedOver.pop_back();
}

// True when this was the last thing the folder waited for: the caller finishes it.
bool HandedOverDone(TWaitingFolder& waiting) {
  const std::lock_guard<std::mutex> lock(waiting.Lock);
  return --waiting.Pending == 0;
}

// One worker's walk, from a root or from a sub-folder handed over.
class TWalk {
public:
  TWalk(TWalkRun& run, TWorkerPool& pool, std::size_t worker, const NativeString& root)
      : FRun(run), FVisitor(run.Visitor), FPool(pool), FWorker(worker), FPath(root),
        FOpenListings(pool.OpenListings()) {}

  TWalk(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TSubfolderTask task)
      : FRun(run), FVisitor(run.Visitor), FPool(pool), FWorker(worker),
        FPath(std::move(task.Path)), FWaitingParent(std::move(task.Parent)), FDepth(task.Depth),
        FOpenListings(pool.OpenListings()) {
    FLevels.push_back(TLevel{std::move(task.Name), FPath.size(), std::move(task.Listing)});
  }

  void Run() {
    if (FLevels.empty() && !OpenRoot()) return;
    FPool.ShowFolder(FPath);
    while (!FLevels.empty()) {
      TEntry entry;
      if (!Current().Listed && NextEntry(entry)) HandleEntryOrEndLevel(entry);
      else LeaveLevel();
      if (!FPool.HasIdleWorker()) continue;
      if (FLevels.size() > 1) Donate();
      if (FFilesWait && !FLevels.empty() && FPool.HasIdleWorker()) ShareFiles();
    }
  }

private:
  bool OpenRoot() {
    const TEntryRef root{nullptr, ExtractFileName(FPath), FPath};
    std::unique_ptr<TListing> listing = Open(root);
    if (!listing) return false;  // gone or unlistable (reported): nothing counted
    FLevels.push_back(TLevel{root.Name, FPath.size(), std::move(listing)});
    return true;
  }

  TLevel& Current() { return FLevels.back(); }

  // The next entry of the folder the walk is in; false at its end, after a failed read (reported)
  // or when the visitor ends the walk.
  bool NextEntry(TEntry& entry) {
    TListing& listing = *Current().Listing;
    if (Current().Ended || !listing.Next(entry)) {
      if (listing.ReadError() != 0)
        ReportFolder(FolderPath(FLevels.size() - 1), listing.ReadError());
      return false;
    }
    return FVisitor.GoOn();
  }

  void HandleEntryOrEndLevel(const TEntry& entry) {
    if (!FVisitor.EndsFolderOnError()) return HandleEntry(entry);
    try {
      HandleEntry(entry);
    } catch (...) {  // ends this folder's walk silently; the level above goes on
      LeaveLevel();
    }
  }

  void HandleEntry(const TEntry& entry) {
    if (IsDotOrEmpty(entry.Name)) return;
    // Lends FPath, which stays the folder's path until the entry is done with: Enter changes it
    // only once it no longer uses `child`.
    const TEntryRef child =
        TEntryRef::InFolder(Current().Listing.get(), entry.Name, FPath, !entry.IsFolder);
    if (entry.IsFolder) {
      if (FVisitor.SubfolderMet(child)) Enter(child);
      return;
    }
    HandleFile(Current(), child, entry, FPath);
  }

  // A file of `level`, whose path is `folder`.
  void HandleFile(TLevel& level, const TEntryRef& file, const TEntry& entry,
                  const NativeString& folder) {
    level.SawFile = true;
    FVisitor.FileFound(file, entry, folder);
    FPool.ShowCounts(FWorker, FVisitor.Records().Counters);
    SampleFiles();
  }

  // Whether this worker's files wait more than they use a processor, from the process's processor
  // time shared among the busy workers: then workers that wait for work gain from deleting files
  // of the folder this one is in (ShareFiles). Empty files on a local disk take the folder's lock
  // for each name and are left to one worker. Sampled only while a worker waits for work.
  void SampleFiles() {
    if (++FFilesSinceSample < kSampleFiles) return;
    FFilesSinceSample = 0;
    if (!FPool.HasIdleWorker()) {
      FSampledSince.reset();
      return;
    }
    const TSample now{std::chrono::steady_clock::now(), FRun.Os.ProcessorMicroseconds()};
    if (FSampledSince) {
      const double wall =
          std::chrono::duration<double, std::micro>(now.At - FSampledSince->At).count() *
          static_cast<double>(std::max<std::size_t>(FPool.BusyWorkers(), 1));
      const double used = static_cast<double>(now.Used - FSampledSince->Used);
      FFilesWait = wall > 0 && used < wall * kWaitingShare;
    }
    FSampledSince = now;
  }

  // Hands a worker that waits the files that follow in the folder the walk is in, up to a batch,
  // while this one reads on. A sub-folder met on the way is handled as ever, once the batch is
  // out; so is each file, when no worker waits any more.
  void ShareFiles() {
    TLevel& level = Current();
    if (level.Listed || level.Ended) return;
    TFileBatch batch{level.Listing.get(), FPath, {}, nullptr};
    TEntry entry;
    bool subfolder = false;
    while (batch.Files.size() < kBatchFiles && FVisitor.GoOn()) {
      if (!level.Listing->Next(entry)) {
        level.Ended = true;  // its read error, if any, is reported in its own turn
        break;
      }
      if (IsDotOrEmpty(entry.Name)) continue;
      if (entry.IsFolder) {
        subfolder = true;
        break;
      }
      batch.Files.push_back(std::move(entry));
    }
    if (!batch.Files.empty()) HandOutFiles(level, std::move(batch));
    if (subfolder) HandleEntryOrEndLevel(entry);
  }

  // Whatever may fail is done before a worker is reserved, as for a sub-folder (HandOver).
  void HandOutFiles(TLevel& level, TFileBatch batch) {
    batch.Out = level.FilesOut.Out();
    const int worker = FPool.ReserveIdleWorker();
    if (worker < 0) {  // another worker's work came first: they are this one's
      for (const TEntry& file : batch.Files)
        HandleFile(level, TEntryRef::InFolder(level.Listing.get(), file.Name, FPath, true), file,
                   FPath);
      return;
    }
    level.SawFile = true;
    batch.Out->Add();
    FPool.DeliverFiles(worker, std::move(batch));
  }

  // What follows a sub-folder's walk, in the folder that holds it, through that folder's listing;
  // true when the sub-folder was removed.
  bool SubfolderDone(const TEntryRef& sub) {
    const bool removed = FVisitor.RemoveEmptyFolder(sub);
    FVisitor.SubfolderDone(sub);
    return removed;
  }

  void Enter(const TEntryRef& sub) {
    if (FLevels.size() - FFirstOpen >= FOpenListings) {
      FLevels[FFirstOpen].FilesOut.AwaitAll();
      FLevels[FFirstOpen++].Listing->Park();
    }
    std::unique_ptr<TListing> listing = OpenSubfolder(sub);
    if (!listing) return;
    if (HandOver(sub, listing)) return;
    FPath += sub.Name;
    FPath += kPathSeparator;
    FLevels.push_back(TLevel{sub.Name, FPath.size(), std::move(listing)});
    FPool.ShowFolder(FPath);
  }

  // Gives the opened sub-folder to a worker that waits for work, if there is one. Whatever may
  // fail is done before a worker is reserved: a reserved worker that got nothing would wait for
  // ever, and the walk with it.
  bool HandOver(const TEntryRef& sub, std::unique_ptr<TListing>& listing) {
    const std::size_t depth = FDepth + FLevels.size();
    if (depth > kShareDepth || !FPool.HasIdleWorker()) return false;
    TSubfolderTask task = TaskFor(Current(), FPath, sub.Name, depth);
    const int worker = FPool.ReserveIdleWorker();
    if (worker < 0) {  // another worker's sub-folder came first
      WithdrawHandedOver(*task.Parent);
      return false;
    }
    task.Listing = std::move(listing);
    FPool.Deliver(worker, std::move(task));
    return true;
  }

  // The sub-folder `name` of `level` (whose path is `folder`), to go to another worker: the level
  // waits for it from now on. Its listing is the caller's to add.
  static TSubfolderTask TaskFor(TLevel& level, const NativeString& folder, const NativeString& name,
                                std::size_t depth) {
    TSubfolderTask task{nullptr, folder + name + kPathSeparator, name, WaitingFolderOf(level),
                        depth};
    AddHandedOver(*task.Parent, name);
    return task;
  }

  // A worker waits while this one is below levels that still have entries: it gets a sub-folder
  // from the highest of them that lies open, where most of the tree is likely to wait.
  void Donate() {
    for (std::size_t index = FFirstOpen; index + 1 < FLevels.size(); ++index) {
      const TLevel& level = FLevels[index];
      if (level.Listed || level.Ended || FDepth + index + 1 > kShareDepth) continue;
      const int worker = FPool.ReserveIdleWorker();
      if (worker < 0) return;  // another worker's sub-folder came first
      if (DonateFrom(index, worker)) return;
      FPool.ReturnReservedWorker(worker);
      if (!FPool.HasIdleWorker()) return;
    }
  }

  // Reads on in level `index` for the reserved `worker`: its files are handled here, its first
  // sub-folder to be walked goes to the worker. False, the worker still to be given back, when
  // none came within a few entries or the level ended. An error in an entry ends the level as it
  // would in the level's own turn (the console), or leaves the walk (the desktop).
  bool DonateFrom(std::size_t index, int worker) {
    TLevel& level = FLevels[index];
    const NativeString folder = FPath.substr(0, level.FolderLength);
    try {
      for (int read = 0; read < kDonationEntries; ++read) {
        TEntry entry;
        if (!FVisitor.GoOn()) return false;
        if (!level.Listing->Next(entry)) {
          level.Ended = true;  // its read error, if any, is reported in its own turn
          return false;
        }
        if (IsDotOrEmpty(entry.Name)) continue;
        const TEntryRef child =
            TEntryRef::InFolder(level.Listing.get(), entry.Name, folder, !entry.IsFolder);
        if (!entry.IsFolder) {
          HandleFile(level, child, entry, folder);
          continue;
        }
        if (!FVisitor.SubfolderMet(child)) continue;
        std::unique_ptr<TListing> listing = OpenSubfolder(child);
        if (!listing) continue;
        TSubfolderTask task = TaskFor(level, folder, child.Name, FDepth + index + 1);
        task.Listing = std::move(listing);
        FPool.Deliver(worker, std::move(task));
        return true;
      }
    } catch (...) {
      if (!FVisitor.EndsFolderOnError()) {
        FPool.ReturnReservedWorker(worker);
        throw;
      }
      level.Ended = true;
    }
    return false;
  }

  static const std::shared_ptr<TWaitingFolder>& WaitingFolderOf(TLevel& level) {
    if (level.Waiting == nullptr) level.Waiting = std::make_shared<TWaitingFolder>();
    return level.Waiting;
  }

  std::unique_ptr<TListing> Open(const TEntryRef& folder) {
    TListingOutcome outcome;
    std::unique_ptr<TListing> listing = FRun.Os.OpenListing(folder, outcome);
    if (outcome.Result == loFailed)
      ReportFolder(WithoutSeparator(folder.Path()), outcome.Status.Code());
    return listing;
  }

  // A sub-folder to walk, opened; else it is done with at once. An empty one goes as its walk
  // ends, so none is tried before: that try fails for every folder that holds anything. One that
  // cannot be listed may still be empty and removable (write access without read access): it
  // goes then, unreported. A mount point stays, as if in use.
  std::unique_ptr<TListing> OpenSubfolder(const TEntryRef& sub) {
    TListingOutcome outcome;
    std::unique_ptr<TListing> listing = FRun.Os.OpenListing(sub, outcome);
    if (listing) return listing;
    if (!SubfolderDone(sub) && outcome.Result == loFailed)
      ReportFolder(WithoutSeparator(sub.Path()), outcome.Status.Code());
    return nullptr;
  }

  // Ends the folder the walk is in and goes back up to the one that holds it.
  void LeaveLevel() {
    Current().FilesOut.AwaitAll();  // its files are all done with before it is
    const std::size_t index = FLevels.size() - 1;
    if (index > 0 && index == FFirstOpen) {
      if (const TStatus resumed = Resume(index - 1); !resumed) return Abandon(resumed.Code());
    }
    if (!ReleaseOwnListing()) return;
    RemoveHandedOverSubfolders();
    if (index == 0 && FWaitingParent != nullptr) return FinishWaitingParent();
    TLevel left = std::move(FLevels.back());
    FLevels.pop_back();
    left.Listing.reset();
    FPath.resize(index > 0 ? FLevels.back().FolderLength : left.FolderLength);
    if (index == 0) {
      FVisitor.FolderListed(TEntryRef(nullptr, left.Name, FPath), left.SawFile);
      return;
    }
    const TEntryRef self = TEntryRef::InFolder(FLevels.back().Listing.get(), left.Name, FPath);
    // One the visitor removed as it ended is not tried again: on a share each try is a round trip.
    if (!FVisitor.FolderListed(self, left.SawFile)) FVisitor.RemoveEmptyFolder(self);
    FVisitor.SubfolderDone(self);
  }

  // Gives the parked level `index` its handle back through the level below it.
  TStatus Resume(std::size_t index) {
    const TStatus resumed = FRun.Os.Unpark(*FLevels[index].Listing, *FLevels[index + 1].Listing);
    if (resumed) FFirstOpen = index;
    return resumed;
  }

  // True when nothing of the folder the walk is in is emptied elsewhere any more. Else the folder
  // waits in its record, its listing parked, and the walk goes on up without it.
  bool ReleaseOwnListing() {
    const std::shared_ptr<TWaitingFolder> waiting = Current().Waiting;
    if (waiting == nullptr || Current().Listed) return true;
    const std::lock_guard<std::mutex> lock(waiting->Lock);
    if (waiting->Pending == 1) {
      waiting->Pending = 0;
      return true;
    }
    const std::size_t index = FLevels.size() - 1;
    waiting->Parent = index > 0 ? WaitingFolderOf(FLevels[index - 1]) : FWaitingParent;
    if (index > 0) AddHandedOver(*waiting->Parent, Current().Name);
    // Its handle goes; the worker that finishes it comes up through "..".
    Current().Listing->Park();
    waiting->Parked = std::move(Current());
    waiting->Parked.Waiting.reset();  // no folder waits in itself
    FLevels.pop_back();
    FPath.resize(index > 0 ? FLevels.back().FolderLength : 0);
    --waiting->Pending;
    return false;
  }

  // The sub-folders emptied elsewhere are all done: each is done with here, as if this walk had
  // emptied it. Nothing changes in them any more, so removing them now leaves what removing each
  // at its end would.
  void RemoveHandedOverSubfolders() {
    TLevel& level = Current();
    if (level.Waiting == nullptr) return;
    for (const NativeString& name : level.Waiting->HandedOver)
      SubfolderDone(TEntryRef::InFolder(level.Listing.get(), name, FPath));
  }

  // A sub-folder handed over is done; the folder it lies in removes it at its own end. If that
  // folder waited for it alone, this walk finishes that folder too, reached through "..".
  void FinishWaitingParent() {
    const std::shared_ptr<TWaitingFolder> parent = std::move(FWaitingParent);
    if (!HandedOverDone(*parent)) return FLevels.clear();
    TLevel& level = FLevels.front();
    const std::size_t parentLength = level.FolderLength - level.Name.size() - 1;
    if (const TStatus resumed = FRun.Os.Unpark(*parent->Parked.Listing, *level.Listing); !resumed)
      return AbandonWaitingParents(parent, parentLength, resumed.Code());
    FPath.resize(parentLength);
    FWaitingParent = parent->Parent;
    level = std::move(parent->Parked);
    level.Waiting = parent;
    level.Listed = true;
  }

  // A parked folder was moved or replaced while the walk was below it: nothing above can be
  // reached safely any more. Each folder not finished is reported with `error`, why not.
  void Abandon(std::uint32_t error) {
    for (std::size_t index = FLevels.size() - 1; index-- > 0;)
      ReportFolder(FolderPath(index), error);
    const TLevel& top = FLevels.front();
    if (FWaitingParent != nullptr && HandedOverDone(*FWaitingParent))
      return AbandonWaitingParents(FWaitingParent, top.FolderLength - top.Name.size() - 1, error);
    FLevels.clear();
  }

  // `waiting`, whose folder's path is FPath's first `length` units, waited for a sub-folder that
  // cannot finish it: it stays, reported, and so does each folder above that waited for it alone.
  void AbandonWaitingParents(std::shared_ptr<TWaitingFolder> waiting, std::size_t length,
                             std::uint32_t error) {
    FLevels.clear();
    for (;;) {
      ReportFolder(WithoutSeparator(FPath.substr(0, length)), error);
      if (waiting->Parent == nullptr || !HandedOverDone(*waiting->Parent)) return;
      length -= waiting->Parked.Name.size() + 1;
      waiting = waiting->Parent;
    }
  }

  NativeString FolderPath(std::size_t index) const {
    return WithoutSeparator(FPath.substr(0, FLevels[index].FolderLength));
  }

  // A folder that is there but cannot be listed is a failure, never a silent skip.
  void ReportFolder(const NativeString& path, std::uint32_t error) {
    FVisitor.FolderUnlistable(path, error);
  }

  TWalkRun& FRun;
  TWalkVisitor& FVisitor;
  TWorkerPool& FPool;  // the other workers of the walk
  std::size_t FWorker;  // this one's index there
  NativeString FPath;  // the folder the walk is in, ending in the separator
  // A walk of a sub-folder handed over: the folder that sub-folder lies in, which waits for it.
  std::shared_ptr<TWaitingFolder> FWaitingParent;
  std::size_t FDepth = 0;               // the levels between the root and the first level
  std::size_t FOpenListings;
  std::vector<TLevel> FLevels;
  std::size_t FFirstOpen = 0;  // the levels above this one are parked
  struct TSample {
    std::chrono::steady_clock::time_point At;
    std::uint64_t Used = 0;  // processor microseconds
  };
  int FFilesSinceSample = 0;
  std::optional<TSample> FSampledSince;
  bool FFilesWait = false;  // the last sample found the files waiting (SampleFiles)
};

// How often the pool looks whether its workers wait, below which share of their processor time
// they are taken to (then another worker would find a processor free), and how much faster the
// walk must have become since the last workers were added for more to be tried: a disk that does
// all it can already only slows down with more.
constexpr std::chrono::milliseconds kGrowthTick(20);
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

// What a worker is handed: a sub-folder, or files of a folder.
using TWorkerTask = std::variant<TSubfolderTask, TFileBatch>;

// One worker: its records, the run's visitor's kind bound to them, and the work handed to it.
struct TWorker {
  explicit TWorker(TWalkRun& run)
      : Visitor(run.Visitor.ForWorker(Records)), Run{run.Os, run.Settings, *Visitor} {}

  // Nothing counted yet, not even the root, which the run's records count once.
  TWalkRecords Records{TDeleteCounters{.FoldersProcessed = 0}};
  std::unique_ptr<TWalkVisitor> Visitor;
  TWalkRun Run;
  std::optional<TWorkerTask> Task;  // guarded by the pool's lock
  std::condition_variable Wake;
  // The files this worker has handled, in a cache line of its own: the pool reads the sum to see
  // whether another worker made the walk faster.
  alignas(64) std::atomic<std::uint64_t> FilesHandled{0};
};

// The workers and who of them waits for work. The walk is over when all of them wait.
class TPool final : public TWorkerPool {
public:
  TPool(TWalkRun& run, TWalkWorkers workers, TWalkMonitor* monitor);

  void Walk(const NativeString& root);

  bool HasIdleWorker() const noexcept override {
    return FIdleCount.load(std::memory_order_relaxed) != 0;
  }
  int ReserveIdleWorker() noexcept override;
  void ReturnReservedWorker(int worker) noexcept override;
  void Deliver(int worker, TSubfolderTask task) noexcept override;
  void DeliverFiles(int worker, TFileBatch batch) noexcept override;
  std::size_t BusyWorkers() const noexcept override {
    return FLive.load(std::memory_order_relaxed) - FIdleCount.load(std::memory_order_relaxed);
  }
  std::size_t OpenListings() const override { return FOpenListings; }
  void ShowCounts(std::size_t worker, const TDeleteCounters& counters) override;
  void ShowFolder(const NativeString& path) override;

private:
  void StartThreads(unsigned count);
  bool StartWorker(std::size_t index);
  void Grow();
  std::uint64_t FilesHandled() const;
  void WalkOn(std::size_t index, auto&& what);
  void Serve(std::size_t index);
  void Hand(int worker, TWorkerTask task) noexcept;
  std::optional<TWorkerTask> NextTask(std::size_t index, bool registered);
  void AddUpRecords();

  TWalkRun& FRun;
  TWalkMonitor* FMonitor;
  std::size_t FOpenListings;
  std::vector<std::unique_ptr<TWorker>> FWorkers;
  std::vector<std::thread> FThreads;
  std::mutex FLock;
  std::vector<std::size_t> FIdle;        // workers waiting for work
  std::atomic<std::size_t> FIdleCount{0};  // FIdle's size, read without the lock
  std::atomic<std::size_t> FLive{1};     // workers with a thread: the caller's and those started
  unsigned FStart;  // the workers the walk starts with; FWorkers holds the most
  std::condition_variable FGrowthWake;   // the walk is over
  bool FDone = false;
  std::exception_ptr FError;             // the first error that left a worker's walk
};

TPool::TPool(TWalkRun& run, TWalkWorkers workers, TWalkMonitor* monitor)
    : FRun(run), FMonitor(monitor),
      FOpenListings(ListingsPerWorker(std::max(workers.Most, workers.Start))),
      FStart(std::max(workers.Start, 1u)) {
  for (std::size_t index = 0; index < std::max(FStart, workers.Most); ++index)
    FWorkers.push_back(std::make_unique<TWorker>(run));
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
  AddUpRecords();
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
// for the disk or a server: half as many again are started, up to the most, as long as the last
// ones made the walk faster. Half again, not one, so that a share reaches the workers that pay
// within a few ticks, in a run that may last a fraction of a second. A worker that waits for work
// means that more would find none.
void TPool::Grow() {
  using std::chrono::steady_clock;
  std::unique_lock<std::mutex> lock(FLock);
  steady_clock::time_point since = steady_clock::now();
  std::uint64_t usedSince = FRun.Os.ProcessorMicroseconds();
  std::uint64_t handledSince = FilesHandled();
  bool added = false;
  double rateBeforeAdding = 0;  // files a second before the last workers were added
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
    for (std::size_t more = std::max<std::size_t>(1, FLive / 2); more > 0; --more)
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
    WalkAsWorker(FWorkers[index]->Run, *this, index, std::forward<decltype(what)>(what));
  } catch (...) {
    const std::lock_guard<std::mutex> lock(FLock);
    if (!FError) FError = std::current_exception();
  }
}

void TPool::Serve(std::size_t index) {
  bool registered = index != 0;
  while (std::optional<TWorkerTask> task = NextTask(index, registered)) {
    std::visit([&](auto& what) { WalkOn(index, std::move(what)); }, *task);
    registered = false;
  }
}

// Waits for the next work handed to worker `index`; none when the walk is over.
std::optional<TWorkerTask> TPool::NextTask(std::size_t index, bool registered) {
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
  std::optional<TWorkerTask> task = std::move(worker.Task);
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
void TPool::ReturnReservedWorker(int worker) noexcept {
  const std::lock_guard<std::mutex> lock(FLock);
  FIdle.push_back(static_cast<std::size_t>(worker));  // room for it: reserving took it out
  FIdleCount.store(FIdle.size(), std::memory_order_relaxed);
}

void TPool::Deliver(int worker, TSubfolderTask task) noexcept { Hand(worker, std::move(task)); }

void TPool::DeliverFiles(int worker, TFileBatch batch) noexcept { Hand(worker, std::move(batch)); }

void TPool::Hand(int worker, TWorkerTask task) noexcept {
  TWorker& to = *FWorkers[static_cast<std::size_t>(worker)];
  {
    const std::lock_guard<std::mutex> lock(FLock);
    to.Task = std::move(task);
  }
  to.Wake.notify_one();
}

void TPool::ShowCounts(std::size_t worker, const TDeleteCounters& counters) {
  FWorkers[worker]->FilesHandled.store(counters.FilesProcessed, std::memory_order_relaxed);
  if (FMonitor != nullptr) FMonitor->PublishCounts(worker, counters);
}

void TPool::ShowFolder(const NativeString& path) {
  if (FMonitor != nullptr) FMonitor->PublishFolder(path);
}

// In the workers' order, so that one worker's failures stay in the order they happened.
void TPool::AddUpRecords() {
  for (const std::unique_ptr<TWorker>& worker : FWorkers)
    FRun.Visitor.Records() += std::move(worker->Records);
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

// The walk the programs take, with one worker.
void DeleteFolderContents(TWalkRun& run, const NativeString& folder) {
  DeleteFolderContentsInParallel(run, folder, 1);
}

void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, const NativeString& root) {
  TWalk(run, pool, worker, AddTrailingBackslash(root)).Run();
}

void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TSubfolderTask task) {
  TWalk(run, pool, worker, std::move(task)).Run();
}

// Each file as its folder's own worker would handle it, though the folder's removal stays with
// that worker.
void WalkAsWorker(TWalkRun& run, TWorkerPool& pool, std::size_t worker, TFileBatch batch) {
  struct TDoneAtEnd {
    TFilesOut& Out;
    ~TDoneAtEnd() { Out.Done(); }
  } done{*batch.Out};
  for (const TEntry& file : batch.Files) {
    if (!run.Visitor.GoOn()) return;
    run.Visitor.FileFound(TEntryRef::InFolder(batch.Listing, file.Name, batch.Folder, true), file,
                          batch.Folder);
    pool.ShowCounts(worker, run.Visitor.Records().Counters);
  }
}

bool IsFolderEmpty(TPlatform& os, const NativeString& folder) {
  const NativeString path = AddTrailingBackslash(folder);
  TListingOutcome outcome;
  std::unique_ptr<TListing> listing =
      os.OpenListing(TEntryRef{nullptr, NativeString(), path}, outcome);
  if (!listing) return false;
  for (TEntry entry; listing->Next(entry);)
    if (!IsDotOrEmpty(entry.Name)) return false;
  return listing->ReadError() == 0;
}
