#include "console_visitor.h"

#include "ascii_text.h"
#include "delete_one_file.h"

TConsoleVisitor::TConsoleVisitor(TPlatform& os, const TDeleteSettings& settings,
                                 const TConsoleFilters& filters, TDeleteCounters& counters,
                                 TFailureLog* log, const std::atomic<bool>* stop,
                                 TConsoleSimulation* simulation)
    : FOs(os), FSettings(settings), FFilters(filters),
      FWay{settings.Method, settings.Passes, stop}, FCounters(&counters), FLog(log),
      FSimulation(simulation) {}

TConsoleVisitor::TConsoleVisitor(const TConsoleVisitor& run, TForWorker)
    : FOs(run.FOs), FSettings(run.FSettings), FFilters(run.FFilters), FWay(run.FWay),
      FCounters(&FOwnCounters), FLog(run.FLog != nullptr ? &FOwnLog : nullptr),
      FSimulation(run.FSimulation) {
  FOwnCounters.FoldersProcessed = 0;  // the root is counted once, by the run's counters
}

std::unique_ptr<TWalkVisitor> TConsoleVisitor::ForWorker() {
  return std::unique_ptr<TWalkVisitor>(new TConsoleVisitor(*this, TForWorker{}));
}

void TConsoleVisitor::Merge(TWalkVisitor& worker) {
  auto& from = static_cast<TConsoleVisitor&>(worker);
  *FCounters += from.FOwnCounters;
  if (FLog != nullptr) FLog->insert(FLog->end(), from.FOwnLog.begin(), from.FOwnLog.end());
}

bool TConsoleVisitor::GoOn() {
  return FWay.Stop == nullptr || !FWay.Stop->load(std::memory_order_relaxed);
}

// Errors end this file's handling only; the walk goes on. The file was not dealt with as asked:
// it counts as a failure, unlogged (memory running out is the likely error).
void TConsoleVisitor::FileFound(const TEntryRef& file, const TEntry& entry,
                                const NativeString& folder) {
  ++FCounters->FilesProcessed;
  try {
    FileSteps(file, entry, folder);
  } catch (...) {
    ++FCounters->FailedDeletions;
  }
}

// Each active filter that passes makes its own attempt, in a fixed order; the wildcard list
// counts only when no filter is on.
void TConsoleVisitor::FileSteps(const TEntryRef& file, const TEntry& entry,
                                const NativeString& folder) {
  const TConsoleFilters& f = FFilters;
  if (!file.ListedAsFile && !FOs.FileExists(file)) return;
  if (!f.Exclusions.empty() && IsExcluded(f, file.Path())) return;
  if (FSettings.SkipRoot && SameTextAscii(folder, FSettings.RootFolder)) return;
  const bool anyFilter = f.SizeFilter || f.AgeDaysFilter || f.AgeHoursFilter || f.UnmodifiedFilter;
  if (f.SizeFilter && PassesSizeTest(f, ListedFileSize(FOs, entry, file)) && Select(file)) return;
  if (f.AgeDaysFilter && PassesAgeDaysTest(FOs, f, file) && Select(file)) return;
  if (f.AgeHoursFilter && PassesHoursTest(FOs, f, file) && Select(file)) return;
  if (f.UnmodifiedFilter && PassesUnmodifiedTest(FOs, f, file)) Select(file);
  if (anyFilter) return;
  if (!f.WildcardMode || MatchesWildcards(f, file.Path())) Select(file);
}

// True when the file is done with: a simulation lists it once, at the first step that selects
// it, where a real run attempts it at each.
bool TConsoleVisitor::Select(const TEntryRef& file) {
  if (FSimulation == nullptr) {
    Attempt(file);
    return false;
  }
  ++FCounters->FilesDeleted;
  FSimulation->Add(file.Path());
  return true;
}

// Logged unless deleted; a file that was gone by then is not counted. One whose overwrite an
// interrupt ended is back under its name, neither deleted nor failed. One deleted without its
// overwrite is logged with what prevented it, and counted apart. Each is logged before it is
// counted, so that a log that runs out of memory leaves it counted once, as failed.
void TConsoleVisitor::Attempt(const TEntryRef& file) {
  const TDeleteOutcome outcome = DeleteOneFile(FOs, file, FWay);
  switch (outcome.Result) {
    case drStopped:
      return;
    case drDeleted:
      ++FCounters->FilesDeleted;
      return;
    case drDeletedPlainly:
      if (FLog != nullptr) LogFailedFile(FOs, *FLog, file.Path(), outcome.Reason.Code());
      ++FCounters->DeletedWithoutOverwriting;
      return;
    case drFailed:
    case drNotFound:
      break;
  }
  if (FLog != nullptr) LogFailedFile(FOs, *FLog, file.Path(), outcome.Reason.Code());
  if (outcome.Result == drFailed) ++FCounters->FailedDeletions;
}

// Counted as met, walked or not. Without recursion one that is empty goes; with it, the walk
// removes it as its listing ends.
bool TConsoleVisitor::SubfolderMet(const TEntryRef& sub) {
  ++FCounters->FoldersProcessed;
  if (!FSettings.Recurse) RemoveEmptyFolder(sub);
  return FSettings.Recurse;
}

void TConsoleVisitor::SubfolderDone(const TEntryRef&) {}

// A file's folder goes once its last file has gone. Trying once, after the listing, leaves
// exactly the folders that trying after every file would leave.
bool TConsoleVisitor::FolderListed(const TEntryRef& folder, bool sawFile) {
  return sawFile && RemoveEmptyFolder(folder);
}

// After an interrupt no folder goes, not even one the run emptied: on a share each is a round
// trip, and the run is to end at once.
bool TConsoleVisitor::RemoveEmptyFolder(const TEntryRef& folder) {
  return FSimulation == nullptr && GoOn() && FOs.RemoveFolder(folder).IsOk();
}

void TConsoleVisitor::FolderUnlistable(const NativeString& path, std::uint32_t error) {
  ++FCounters->FailedFolders;
  if (FLog != nullptr) LogFailedFile(FOs, *FLog, path, error);
}
