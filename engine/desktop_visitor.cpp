#include "desktop_visitor.h"

#include "ascii_text.h"
#include "delete_one_file.h"

TDesktopVisitor::TDesktopVisitor(TPlatform& os, const TDeleteSettings& settings,
                                 const TDesktopWalk& walk, TDeleteCounters& counters,
                                 TDesktopRecords& records)
    : FOs(os), FSettings(settings), FWalk(walk), FOptions(walk.Options), FCounters(&counters),
      FRecords(&records), FRunFlags(&FOwnFlags) {}

TDesktopVisitor::TDesktopVisitor(TDesktopVisitor& run, TForWorker)
    : FOs(run.FOs), FSettings(run.FSettings), FWalk(run.FWalk), FOptions(run.FWalk.Options),
      FCounters(&FOwnCounters), FRecords(&FOwnRecords), FRunFlags(run.FRunFlags) {
  FOwnCounters.FoldersProcessed = 0;  // the root is counted once, by the run's counters
}

std::unique_ptr<TWalkVisitor> TDesktopVisitor::ForWorker() {
  return std::unique_ptr<TWalkVisitor>(new TDesktopVisitor(*this, TForWorker{}));
}

void TDesktopVisitor::Merge(TWalkVisitor& worker) {
  auto& from = static_cast<TDesktopVisitor&>(worker);
  *FCounters += from.FOwnCounters;
  for (const TFailedFile& failed : from.FOwnRecords.Failed.Entries())
    FRecords->Failed.Set(failed.Path, failed.TimeText);
  for (const NativeString& path : from.FOwnRecords.Simulated.Paths()) FRecords->Simulated.Add(path);
}

bool TDesktopVisitor::GoOn() {
  if (FRunFlags->Halted.load(std::memory_order_relaxed)) return false;
  if (FWalk.Stop.load(std::memory_order_relaxed)) {
    FRunFlags->Stopped.store(true, std::memory_order_relaxed);
    return false;
  }
  if (FWalk.ReduceLoad) FOs.Pause(10);
  return true;
}

// The options are taken once per file, so a change made meanwhile applies from the next one.
// Only a size filter needs the size, which the listing may not have given.
void TDesktopVisitor::FileFound(const TEntryRef& file, const TEntry& entry,
                                const NativeString& folder) {
  const TDesktopOptions& options = FOptions.Current();
  const bool skipped = FSettings.SkipRoot && SameTextAscii(folder, FSettings.RootFolder);
  try {
    const TFileFilterKind kind = options.FilterKind();
    const bool needsSize = kind == fkLargerThan || kind == fkSmallerThan;
    if (!skipped &&
        PassesFilters(FOs, options, file, needsSize ? ListedFileSize(FOs, entry, file) : 0)) {
      if (FWalk.Simulate) AddSimulatedFile(FRecords->Simulated, file.Path());
      else Delete(file, options.Passes());
    }
  } catch (...) {
    FRunFlags->Halted.store(true, std::memory_order_relaxed);
    throw;
  }
  ++FCounters->FilesProcessed;
}

// A failure counts only while the file is still there; an overwrite ended by Stop is neither. A
// file deleted without the overwrite asked for is a failure too, though it is gone.
void TDesktopVisitor::Delete(const TEntryRef& file, int passes) {
  switch (DeleteOneFile(FOs, file, TDeleteWay{FSettings.Method, passes, &FWalk.Stop}).Result) {
    case drDeleted:
      ++FCounters->FilesDeleted;
      return;
    case drStopped:
      FRunFlags->Stopped.store(true, std::memory_order_relaxed);
      return;
    case drDeletedPlainly:
      AddFailedFile(FOs, FRecords->Failed, file.Path());
      ++FCounters->FailedDeletions;
      return;
    case drFailed:
    case drNotFound:
      break;
  }
  if (!FOs.FileGone(file)) {
    AddFailedFile(FOs, FRecords->Failed, file.Path());
    ++FCounters->FailedDeletions;
  }
}

// After a stop no folder goes, not even one the walk emptied: on a share each is a round trip,
// and the batch is to stop at once.
bool TDesktopVisitor::RemoveEmptyFolder(const TEntryRef& folder) {
  if (FRunFlags->Halted.load(std::memory_order_relaxed)) return false;
  return !FWalk.Stop.load(std::memory_order_relaxed) && FOs.RemoveFolder(folder).IsOk();
}

// Passed over without recursion; with it, one that is empty goes as its listing ends.
bool TDesktopVisitor::SubfolderMet(const TEntryRef&) { return FSettings.Recurse; }

void TDesktopVisitor::SubfolderDone(const TEntryRef&) { ++FCounters->FoldersProcessed; }

void TDesktopVisitor::FolderUnlistable(const NativeString& path, std::uint32_t) {
  ++FCounters->FailedFolders;
  AddFailedFile(FOs, FRecords->Failed, path);
  ++FCounters->FailedDeletions;
}
