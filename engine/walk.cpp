#include "walk.h"

#include "ascii_text.h"
#include "delete_one_file.h"
#include "folders.h"

namespace {

bool IsDotOrEmpty(const NativeString& name) {
  return name.empty() || name == NTEXT(".") || name == NTEXT("..");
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

void WalkFolder(TWalkRun& run, const TEntryRef& folderRef);

void ConsoleSubfolder(TWalkRun& run, const TEntryRef& sub) {
  ++run.Counters.FoldersProcessed;
  run.Os.RemoveFolder(sub);  // goes only if already empty
  if (!run.Settings.Recurse) return;
  WalkFolder(run, sub);
  run.Os.RemoveFolder(sub);
}

void GuiSubfolder(TWalkRun& run, const TEntryRef& sub) {
  if (!run.Settings.Recurse) return;
  run.Host->SubfolderList().push_back(sub.Path);
  run.Os.RemoveFolder(sub);
  WalkFolder(run, sub);
  run.Os.RemoveFolder(sub);
  ++run.Counters.FoldersProcessed;
}

// Lists the folder once; returns whether a file entry was met.
bool WalkEntries(TWalkRun& run, TListing& listing, const NativeString& folder) {
  const bool gui = run.Settings.WalkStyle == wkGui;
  bool sawFile = false;
  for (TEntry entry; listing.Next(entry);) {
    if (gui) {
      run.Host->PumpMessages();
      if (run.Host->StopRequested()) {
        run.Host->MarkQueueStopped();
        return sawFile;
      }
      if (run.Settings.ReduceLoad) run.Os.Pause(10);
    }
    if (IsDotOrEmpty(entry.Name)) continue;
    const TEntryRef child{&listing, entry.Name, folder + entry.Name, !entry.IsFolder};
    if (entry.IsFolder) {
      gui ? GuiSubfolder(run, child) : ConsoleSubfolder(run, child);
    } else if (gui) {
      GuiFile(run, child, entry, folder);
    } else {
      sawFile = true;
      ++run.Counters.FilesProcessed;
      ProcessFoundFile(run, child, entry, folder);
    }
  }
  return sawFile;
}

void WalkFolder(TWalkRun& run, const TEntryRef& folderRef) {
  const NativeString folder = AddTrailingBackslash(folderRef.Path);
  bool sawFile = false;
  {
    std::unique_ptr<TListing> listing = run.Os.OpenListing(folderRef);
    if (!listing) return;  // gone or unreadable: nothing counted
    if (run.Settings.WalkStyle == wkGui) {
      sawFile = WalkEntries(run, *listing, folder);
    } else {
      try {
        sawFile = WalkEntries(run, *listing, folder);
      } catch (...) {  // ends this folder's walk silently; the level above goes on
      }
    }
  }
  // The console removes a file's folder once its last file has gone. Trying once, after the
  // listing, leaves exactly the folders that trying after every file would leave.
  if (sawFile) run.Os.RemoveFolder(folderRef);
}

}  // namespace

void ProcessFoundFile(TWalkRun& run, const TEntryRef& file, const TEntry& entry,
                      const NativeString& folder) {
  try {
    ProcessFoundFileSteps(run, file, entry, folder);
  } catch (...) {  // ends this file's handling; the walk goes on
  }
}

void DeleteFolderContents(TWalkRun& run, const NativeString& folder) {
  const NativeString path = AddTrailingBackslash(folder);
  WalkFolder(run, TEntryRef{nullptr, ExtractFileName(path), path});
}

bool IsFolderEmpty(TPlatform& os, const NativeString& folder) {
  const NativeString path = AddTrailingBackslash(folder);
  std::unique_ptr<TListing> listing = os.OpenListing(TEntryRef{nullptr, NativeString(), path});
  if (!listing) return false;
  for (TEntry entry; listing->Next(entry);)
    if (!IsDotOrEmpty(entry.Name)) return false;
  return true;
}
