#include "console_visitor.h"

#include "ascii_text.h"
#include "delete_one_file.h"

TConsoleVisitor::TConsoleVisitor(TPlatform& os, const TDeleteSettings& settings,
                                 const TConsoleFilters& filters, TWalkRecords& records,
                                 bool logFailures, const std::atomic<bool>* stop,
                                 TConsoleSimulation* simulation)
    : FOs(os), FSettings(settings), FFilters(filters), FRecords(records),
      FLogFailures(logFailures), FWay{settings.Method, settings.Passes, stop},
      FSimulation(simulation) {}

std::unique_ptr<TWalkVisitor> TConsoleVisitor::ForWorker(TWalkRecords& records) {
  return std::make_unique<TConsoleVisitor>(FOs, FSettings, FFilters, records, FLogFailures,
                                           FWay.Stop, FSimulation);
}

bool TConsoleVisitor::GoOn() {
  return FWay.Stop == nullptr || !FWay.Stop->load(std::memory_order_relaxed);
}

// Errors end this file's handling only; the walk goes on. The file was not dealt with as asked:
// it counts as a failure, unlogged (memory running out is the likely error).
void TConsoleVisitor::FileFound(const TEntryRef& file, const TEntry& entry,
                                const NativeString& folder) {
  ++FRecords.Counters.FilesProcessed;
  try {
    FileSteps(file, entry, folder);
  } catch (...) {
    ++FRecords.Counters.FailedDeletions;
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
  ++FRecords.Counters.FilesDeleted;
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
      ++FRecords.Counters.FilesDeleted;
      return;
    case drDeletedPlainly:
      LogFailure(file.Path(), outcome.Reason.Code());
      ++FRecords.Counters.DeletedWithoutOverwriting;
      return;
    case drFailed:
    case drNotFound:
      break;
  }
  LogFailure(file.Path(), outcome.Reason.Code());
  if (outcome.Result == drFailed) ++FRecords.Counters.FailedDeletions;
}

// Counted as met, walked or not. Without recursion one that is empty goes; with it, the walk
// removes it as its listing ends.
bool TConsoleVisitor::SubfolderMet(const TEntryRef& sub) {
  ++FRecords.Counters.FoldersProcessed;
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
  ++FRecords.Counters.FailedFolders;
  LogFailure(path, error);
}

void TConsoleVisitor::LogFailure(const NativeString& path, std::uint32_t error) {
  if (FLogFailures) RecordFailure(FOs, FRecords, path, error);
}
