#include "walk.h"

#include <mutex>

#include "folders.h"
#include "parallel_walk.h"
#include "walk_share.h"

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

// One folder being emptied, from the root down to the folder the walk is in.
struct TLevel {
  NativeString Name;                  // as its parent listed it
  std::size_t FolderLength = 0;       // its path, separator included, starts the walk's path
  std::unique_ptr<TListing> Listing;
  bool SawFile = false;
  std::shared_ptr<TFolderNode> Node{};  // set once a sub-folder of it is emptied elsewhere
  bool Listed = false;                // all its entries are handled: a folder finished elsewhere
  bool Ended = false;                 // its listing ended while a worker was given one of them
};

}  // namespace

struct TFolderNode {
  std::mutex Lock;
  int Pending = 1;                      // its own listing, and each sub-folder emptied elsewhere
  std::vector<NativeString> Elsewhere;  // the names of those sub-folders, removed at its end
  std::shared_ptr<TFolderNode> Parent;  // set when it waits, if its parent is to wait for it
  TLevel Waiting;                       // the folder, its listing done and parked, while it waits
};

namespace {

void AddElsewhere(TFolderNode& node, const NativeString& name) {
  const std::lock_guard<std::mutex> lock(node.Lock);
  ++node.Pending;
  node.Elsewhere.push_back(name);
}

// Takes back the sub-folder counted last, which no other worker took.
void WithdrawElsewhere(TFolderNode& node) noexcept {
  const std::lock_guard<std::mutex> lock(node.Lock);
  --node.Pending;
  node.Elsewhere.pop_back();
}

// True when this was the last thing the folder waited for: the caller finishes it.
bool ElsewhereDone(TFolderNode& node) {
  const std::lock_guard<std::mutex> lock(node.Lock);
  return --node.Pending == 0;
}

// Lists each folder once and goes down into sub-folders without recursion, so neither the stack
// nor the number of open handles grows with the depth of the tree. Only the names of the levels
// on the way down are kept, beside one path that grows and shrinks with the depth.
//
// Every walk is a worker of a parallel walk, if the only one: a sub-folder is handed to an idle
// worker instead of entered.
// The folder it lies in then waits for it: a count per folder, and whichever worker brings the
// count to zero removes the folder's sub-folders and goes on up (`FAbove`, through "..").
// A worker that went down into a big sub-folder while the levels above it still have entries
// reads on in those levels whenever a worker waits, and hands it the first sub-folder it finds
// there: so no worker waits while a sub-folder that has been met waits too. Each listing stays
// with the one worker that opened it.
class TWalk {
public:
  TWalk(TWalkRun& run, TWalkShare& share, const NativeString& root)
      : FRun(run), FVisitor(run.Visitor), FShare(share), FPath(root),
        FOpenListings(share.OpenListings()) {}

  TWalk(TWalkRun& run, TWalkShare& share, TSubfolderTask task)
      : FRun(run), FVisitor(run.Visitor), FShare(share), FPath(std::move(task.Path)),
        FAbove(std::move(task.Above)), FDepth(task.Depth), FOpenListings(share.OpenListings()) {
    FLevels.push_back(TLevel{std::move(task.Name), FPath.size(), std::move(task.Listing)});
  }

  void Run() {
    if (FLevels.empty() && !OpenRoot()) return;
    FShare.ShowFolder(FPath);
    while (!FLevels.empty()) {
      TEntry entry;
      if (!Current().Listed && NextEntry(entry)) HandleEntryOrEndLevel(entry);
      else LeaveLevel();
      if (FLevels.size() > 1 && FShare.HasIdleWorker()) Donate();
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
      if (listing.ReadError() != 0) ReportFolder(FolderPath(FLevels.size() - 1), listing.ReadError());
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
    FShare.ShowCounts(FVisitor.Counters());
  }

  // What follows a sub-folder's walk, in the folder that holds it, through that folder's listing.
  void SubfolderDone(const TEntryRef& sub) {
    FVisitor.RemoveEmptyFolder(sub);
    FVisitor.SubfolderDone(sub);
  }

  void Enter(const TEntryRef& sub) {
    if (FLevels.size() - FFirstOpen >= FOpenListings) FLevels[FFirstOpen++].Listing->Park();
    std::unique_ptr<TListing> listing = OpenSubfolder(sub);
    if (!listing) return;
    if (HandOver(sub, listing)) return;
    FPath += sub.Name;
    FPath += kPathSeparator;
    FLevels.push_back(TLevel{sub.Name, FPath.size(), std::move(listing)});
    FShare.ShowFolder(FPath);
  }

  // Gives the opened sub-folder to a worker that waits for work, if there is one. Whatever may
  // fail is done before a worker is reserved: a reserved worker that got nothing would wait for
  // ever, and the walk with it.
  bool HandOver(const TEntryRef& sub, std::unique_ptr<TListing>& listing) {
    const std::size_t depth = FDepth + FLevels.size();
    if (depth > kShareDepth || !FShare.HasIdleWorker()) return false;
    TSubfolderTask task = TaskFor(Current(), FPath, sub.Name, depth);
    const int worker = FShare.ReserveIdleWorker();
    if (worker < 0) {  // another worker's sub-folder came first
      WithdrawElsewhere(*task.Above);
      return false;
    }
    task.Listing = std::move(listing);
    FShare.Deliver(worker, std::move(task));
    return true;
  }

  // The sub-folder `name` of `level` (whose path is `folder`), to go to another worker: the level
  // waits for it from now on. Its listing is the caller's to add.
  static TSubfolderTask TaskFor(TLevel& level, const NativeString& folder, const NativeString& name,
                                std::size_t depth) {
    TSubfolderTask task{nullptr, folder + name + kPathSeparator, name, NodeOf(level), depth};
    AddElsewhere(*task.Above, name);
    return task;
  }

  // A worker waits while this one is below levels that still have entries: it gets a sub-folder
  // from the highest of them that lies open, where most of the tree is likely to wait.
  void Donate() {
    for (std::size_t index = FFirstOpen; index + 1 < FLevels.size(); ++index) {
      const TLevel& level = FLevels[index];
      if (level.Listed || level.Ended || FDepth + index + 1 > kShareDepth) continue;
      const int worker = FShare.ReserveIdleWorker();
      if (worker < 0) return;  // another worker's sub-folder came first
      if (DonateFrom(index, worker)) return;
      FShare.ReturnReservedWorker(worker);
      if (!FShare.HasIdleWorker()) return;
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
        FShare.Deliver(worker, std::move(task));
        return true;
      }
    } catch (...) {
      if (!FVisitor.EndsFolderOnError()) {
        FShare.ReturnReservedWorker(worker);
        throw;
      }
      level.Ended = true;
    }
    return false;
  }

  static const std::shared_ptr<TFolderNode>& NodeOf(TLevel& level) {
    if (level.Node == nullptr) level.Node = std::make_shared<TFolderNode>();
    return level.Node;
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
    const bool removed = FVisitor.RemoveEmptyFolder(sub);
    if (outcome.Result == loFailed && !removed)
      ReportFolder(WithoutSeparator(sub.Path()), outcome.Status.Code());
    FVisitor.SubfolderDone(sub);
    return nullptr;
  }

  // Ends the folder the walk is in and goes back up to the one that holds it.
  void LeaveLevel() {
    const std::size_t index = FLevels.size() - 1;
    if (index > 0 && index == FFirstOpen) {
      if (const TStatus resumed = Resume(index - 1); !resumed) return Abandon(resumed.Code());
    }
    if (!ReleaseOwnListing()) return;
    SubfoldersDoneElsewhere();
    if (index == 0 && FAbove != nullptr) return FinishIntoAbove();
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
  // waits in its node, its listing parked, and the walk goes on up without it.
  bool ReleaseOwnListing() {
    const std::shared_ptr<TFolderNode> node = Current().Node;
    if (node == nullptr || Current().Listed) return true;
    const std::lock_guard<std::mutex> lock(node->Lock);
    if (node->Pending == 1) {
      node->Pending = 0;
      return true;
    }
    const std::size_t index = FLevels.size() - 1;
    node->Parent = index > 0 ? NodeOf(FLevels[index - 1]) : FAbove;
    if (index > 0) AddElsewhere(*node->Parent, Current().Name);
    Current().Listing->Park();  // its handle goes; the worker that finishes it comes up through ".."
    node->Waiting = std::move(Current());
    node->Waiting.Node.reset();  // no node owns itself
    FLevels.pop_back();
    FPath.resize(index > 0 ? FLevels.back().FolderLength : 0);
    --node->Pending;
    return false;
  }

  // The sub-folders emptied elsewhere are all done: each is done with here, as if this walk had
  // emptied it. Nothing changes in them any more, so removing them now leaves what removing each
  // at its end would.
  void SubfoldersDoneElsewhere() {
    TLevel& level = Current();
    if (level.Node == nullptr) return;
    for (const NativeString& name : level.Node->Elsewhere)
      SubfolderDone(TEntryRef::InFolder(level.Listing.get(), name, FPath));
  }

  // A sub-folder handed over is done; the folder it lies in removes it at its own end. If that
  // folder waited for it alone, this walk finishes that folder too, reached through "..".
  void FinishIntoAbove() {
    const std::shared_ptr<TFolderNode> above = std::move(FAbove);
    if (!ElsewhereDone(*above)) return FLevels.clear();
    TLevel& level = FLevels.front();
    const std::size_t aboveLength = level.FolderLength - level.Name.size() - 1;
    if (const TStatus resumed = FRun.Os.Unpark(*above->Waiting.Listing, *level.Listing); !resumed)
      return AbandonAbove(above, aboveLength, resumed.Code());
    FPath.resize(aboveLength);
    FAbove = above->Parent;
    level = std::move(above->Waiting);
    level.Node = above;
    level.Listed = true;
  }

  // A parked folder was moved or replaced while the walk was below it: nothing above can be
  // reached safely any more. Each folder not finished is reported with `error`, why not.
  void Abandon(std::uint32_t error) {
    for (std::size_t index = FLevels.size() - 1; index-- > 0;) ReportFolder(FolderPath(index), error);
    const TLevel& top = FLevels.front();
    if (FAbove != nullptr && ElsewhereDone(*FAbove))
      return AbandonAbove(FAbove, top.FolderLength - top.Name.size() - 1, error);
    FLevels.clear();
  }

  // `node`, whose folder's path is FPath's first `length` units, waited for a sub-folder that
  // cannot finish it: it stays, reported, and so does each folder above that waited for it alone.
  void AbandonAbove(std::shared_ptr<TFolderNode> node, std::size_t length, std::uint32_t error) {
    FLevels.clear();
    for (;;) {
      ReportFolder(WithoutSeparator(FPath.substr(0, length)), error);
      if (node->Parent == nullptr || !ElsewhereDone(*node->Parent)) return;
      length -= node->Waiting.Name.size() + 1;
      node = node->Parent;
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
  TWalkShare& FShare;  // the other workers of the walk
  NativeString FPath;  // the folder the walk is in, ending in the separator
  std::shared_ptr<TFolderNode> FAbove;  // a handed-over walk: the folder its first level lies in
  std::size_t FDepth = 0;               // the levels between the root and the first level
  std::size_t FOpenListings;
  std::vector<TLevel> FLevels;
  std::size_t FFirstOpen = 0;  // the levels above this one are parked
};

}  // namespace

// The walk the programs take, with one worker.
void DeleteFolderContents(TWalkRun& run, const NativeString& folder) {
  DeleteFolderContentsInParallel(run, folder, 1);
}

void WalkShared(TWalkRun& run, TWalkShare& share, const NativeString& root) {
  TWalk(run, share, AddTrailingBackslash(root)).Run();
}

void WalkShared(TWalkRun& run, TWalkShare& share, TSubfolderTask task) {
  TWalk(run, share, std::move(task)).Run();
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
