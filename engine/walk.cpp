#include "walk.h"

#include "ascii_text.h"
#include "delete_one_file.h"
#include "folders.h"

namespace {

bool IsDotOrEmpty(const NativeString& name) {
  return name.empty() || name == NTEXT(".") || name == NTEXT("..");
}

// A folder's path as reports show it: without the separator that ends it.
NativeString WithoutSeparator(const NativeString& path) {
  if (path.size() > 1 && path.back() == kPathSeparator) return path.substr(0, path.size() - 1);
  return path;
}

std::uint64_t EntrySize(TPlatform& os, const TEntry& entry, const TEntryRef& file) {
  std::uint64_t size = entry.Size;
  if (!entry.SizeKnown && !os.FileSize(file, size)) size = 0;
  return size;
}

// One delete attempt of the console: counted by DeleteOneFile, logged unless deleted.
void ConsoleAttempt(TWalkRun& run, const TEntryRef& file) {
  if (DeleteOneFile(run.Os, file, run.Settings, run.Counters) != drDeleted && run.FailureLog)
    LogFailedFile(run.Os, run.Settings, *run.FailureLog, file.Path);
}

// Each active filter that passes makes its own attempt, in a fixed order; the wildcard list
// counts only when no filter is on.
void ProcessFoundFileSteps(TWalkRun& run, const TEntryRef& file, const TEntry& entry,
                           const NativeString& folder) {
  const TDeleteSettings& s = run.Settings;
  if (!file.ListedAsFile && !run.Os.FileExists(file)) return;
  if (IsExcluded(s, file.Path)) return;
  if (s.SkipRoot && SameTextAscii(folder, s.RootFolder)) return;
  const bool anyFilter = s.SizeFilter || s.AgeDaysFilter || s.AgeHoursFilter || s.UnmodifiedFilter;
  if (s.SizeFilter && PassesSizeTest(s, EntrySize(run.Os, entry, file))) ConsoleAttempt(run, file);
  if (s.AgeDaysFilter && PassesAgeDaysTest(run.Os, s, file)) ConsoleAttempt(run, file);
  if (s.AgeHoursFilter && PassesHoursTest(run.Os, s, file)) ConsoleAttempt(run, file);
  if (s.UnmodifiedFilter && PassesUnmodifiedTest(run.Os, s, file)) ConsoleAttempt(run, file);
  if (anyFilter) return;
  if (!s.WildcardMode || MatchesWildcards(s, file.Path)) ConsoleAttempt(run, file);
}

void GuiFile(TWalkRun& run, const TEntryRef& file, const TEntry& entry,
             const NativeString& folder) {
  TWalkHost& host = *run.Host;
  const TDeleteSettings& s = run.Settings;
  host.PumpMessages();
  const bool skipped = s.SkipRoot && SameTextAscii(folder, s.RootFolder);
  if (!skipped) {
    const TFilterOptions& options = host.FilterOptions();
    const bool needsSize = options.FilterKind() == fkLargerThan || options.FilterKind() == fkSmallerThan;
    const std::uint64_t size = needsSize ? EntrySize(run.Os, entry, file) : 0;
    if (PassesFilters(run.Os, options, file, size)) {
      if (s.Simulate) {
        AddSimulatedFile(host.SimulatedFiles(), file.Path);
      } else if (DeleteOneFile(run.Os, file, s, run.Counters) == drDeleted) {
        ++run.Counters.FilesDeleted;
      } else if (run.Os.FileExists(file)) {
        AddFailedFile(run.Os, host.FailedFiles(), file.Path);
        ++run.Counters.FailedDeletions;
      }
    }
  }
  ++run.Counters.FilesProcessed;
}

// Listings open at once, however deep the tree: a level further up is parked (its remaining
// entries read into memory, its handle given back) and resumed when the walk returns to it.
constexpr std::size_t kOpenListings = 16;

// One folder being emptied, from the root down to the folder the walk is in.
struct TLevel {
  NativeString Name;                  // as its parent listed it
  std::size_t FolderLength = 0;       // its path, separator included, starts the walk's path
  std::unique_ptr<TListing> Listing;
  bool SawFile = false;
};

// Lists each folder once and goes down into sub-folders without recursion, so neither the stack
// nor the number of open handles grows with the depth of the tree. Only the names of the levels
// on the way down are kept, beside one path that grows and shrinks with the depth.
class TWalk {
public:
  TWalk(TWalkRun& run, const NativeString& root) : FRun(run), FPath(root) {}

  void Run() {
    const TEntryRef root{nullptr, ExtractFileName(FPath), FPath};
    TListingOpen result = loFailed;
    std::unique_ptr<TListing> listing = Open(root, result);
    if (!listing) return;  // gone or unlistable (reported): nothing counted
    FLevels.push_back(TLevel{root.Name, FPath.size(), std::move(listing)});
    while (!FLevels.empty()) {
      TEntry entry;
      if (NextEntry(entry)) HandleEntryOrEndLevel(entry);
      else LeaveLevel();
    }
  }

private:
  bool Gui() const { return FRun.Settings.WalkStyle == wkGui; }
  TLevel& Current() { return FLevels.back(); }

  // The next entry of the folder the walk is in; false at its end, after a failed read (reported)
  // or, in the GUI, when a stop was requested.
  bool NextEntry(TEntry& entry) {
    TListing& listing = *Current().Listing;
    if (!listing.Next(entry)) {
      if (listing.ReadError() != 0) ReportFolder(FolderPath(FLevels.size() - 1), listing.ReadError());
      return false;
    }
    if (!Gui()) return true;
    FRun.Host->PumpMessages();
    if (FRun.Host->StopRequested()) {
      FRun.Host->WalkStopped();
      return false;
    }
    if (FRun.Settings.ReduceLoad) FRun.Os.Pause(10);
    return true;
  }

  void HandleEntryOrEndLevel(const TEntry& entry) {
    if (Gui()) return HandleEntry(entry);
    try {
      HandleEntry(entry);
    } catch (...) {  // ends this folder's walk silently; the level above goes on
      LeaveLevel();
    }
  }

  void HandleEntry(const TEntry& entry) {
    if (IsDotOrEmpty(entry.Name)) return;
    const TEntryRef child{Current().Listing.get(), entry.Name, FPath + entry.Name, !entry.IsFolder};
    if (entry.IsFolder) {
      Gui() ? GuiSubfolder(child) : ConsoleSubfolder(child);
    } else if (Gui()) {
      GuiFile(FRun, child, entry, FPath);
    } else {
      Current().SawFile = true;
      ++FRun.Counters.FilesProcessed;
      ProcessFoundFile(FRun, child, entry, FPath);
    }
  }

  void ConsoleSubfolder(const TEntryRef& sub) {
    ++FRun.Counters.FoldersProcessed;
    FRun.Os.RemoveFolder(sub);  // goes only if already empty
    if (FRun.Settings.Recurse) Enter(sub);
  }

  void GuiSubfolder(const TEntryRef& sub) {
    if (!FRun.Settings.Recurse) return;
    FRun.Os.RemoveFolder(sub);
    Enter(sub);
  }

  // What follows a sub-folder's walk, in the folder that holds it. `gone`: it vanished before
  // it could be listed, so there is nothing left for the GUI's clean-up.
  void SubfolderDone(const TEntryRef& sub, bool gone = false) {
    const bool removed = FRun.Os.RemoveFolder(sub);
    if (!Gui()) return;
    if (!removed && !gone) FRun.Host->SubfolderList().push_back(sub.Path);
    ++FRun.Counters.FoldersProcessed;
  }

  void Enter(const TEntryRef& sub) {
    if (FLevels.size() - FFirstOpen >= kOpenListings) FLevels[FFirstOpen++].Listing->Park();
    TListingOpen result = loFailed;
    std::unique_ptr<TListing> listing = Open(sub, result);
    if (!listing) return SubfolderDone(sub, result == loGone);  // a mount point stays, as if in use
    FPath += sub.Name;
    FPath += kPathSeparator;
    FLevels.push_back(TLevel{sub.Name, FPath.size(), std::move(listing)});
  }

  std::unique_ptr<TListing> Open(const TEntryRef& folder, TListingOpen& result) {
    std::unique_ptr<TListing> listing = FRun.Os.OpenListing(folder, result);
    if (result == loFailed) ReportFolder(WithoutSeparator(folder.Path), FRun.Os.LastError());
    return listing;
  }

  // Ends the folder the walk is in and goes back up to the one that holds it.
  void LeaveLevel() {
    const std::size_t index = FLevels.size() - 1;
    if (index > 0 && index == FFirstOpen && !Resume(index - 1)) return Abandon();
    TLevel left = std::move(FLevels.back());
    FLevels.pop_back();
    left.Listing.reset();
    FPath.resize(index > 0 ? FLevels.back().FolderLength : left.FolderLength);
    const TListing* parent = index > 0 ? FLevels.back().Listing.get() : nullptr;
    const NativeString path = index > 0 ? FPath + left.Name : FPath;
    const TEntryRef self{parent, left.Name, path};
    // The console removes a file's folder once its last file has gone. Trying once, after the
    // listing, leaves exactly the folders that trying after every file would leave.
    if (!Gui() && left.SawFile) FRun.Os.RemoveFolder(self);
    if (index > 0) SubfolderDone(self);
  }

  // Gives the parked level `index` its handle back through the level below it.
  bool Resume(std::size_t index) {
    if (!FRun.Os.Unpark(*FLevels[index].Listing, *FLevels[index + 1].Listing)) return false;
    FFirstOpen = index;
    return true;
  }

  // A parked folder was moved or replaced while the walk was below it: nothing above can be
  // reached safely any more. Each folder not finished is reported.
  void Abandon() {
    const std::uint32_t error = FRun.Os.LastError();
    for (std::size_t index = FLevels.size() - 1; index-- > 0;) ReportFolder(FolderPath(index), error);
    FLevels.clear();
  }

  NativeString FolderPath(std::size_t index) const {
    return WithoutSeparator(FPath.substr(0, FLevels[index].FolderLength));
  }

  // A folder that is there but cannot be listed is a failure, never a silent skip.
  void ReportFolder(const NativeString& path, std::uint32_t error) {
    ++FRun.Counters.FailedFolders;
    if (Gui()) {
      AddFailedFile(FRun.Os, FRun.Host->FailedFiles(), path);
      ++FRun.Counters.FailedDeletions;
    } else if (FRun.FailureLog) {
      LogFailedFolder(FRun.Os, FRun.Settings, *FRun.FailureLog, path, error);
    }
  }

  TWalkRun& FRun;
  NativeString FPath;  // the folder the walk is in, ending in the separator
  std::vector<TLevel> FLevels;
  std::size_t FFirstOpen = 0;  // the levels above this one are parked
};

}  // namespace

void ProcessFoundFile(TWalkRun& run, const TEntryRef& file, const TEntry& entry,
                      const NativeString& folder) {
  try {
    ProcessFoundFileSteps(run, file, entry, folder);
  } catch (...) {  // ends this file's handling; the walk goes on
  }
}

void DeleteFolderContents(TWalkRun& run, const NativeString& folder) {
  TWalk(run, AddTrailingBackslash(folder)).Run();
}

bool IsFolderEmpty(TPlatform& os, const NativeString& folder) {
  const NativeString path = AddTrailingBackslash(folder);
  TListingOpen result = loFailed;
  std::unique_ptr<TListing> listing = os.OpenListing(TEntryRef{nullptr, NativeString(), path}, result);
  if (!listing) return false;
  for (TEntry entry; listing->Next(entry);)
    if (!IsDotOrEmpty(entry.Name)) return false;
  return listing->ReadError() == 0;
}
