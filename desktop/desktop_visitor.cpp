#include "desktop_visitor.h"

#include "ascii_text.h"
#include "delete_one_file.h"

void TDesktopRecords::Add(const TWalkRecords& walked) {
  AddFailedFiles(Failed, walked.Failures);
  AddSimulatedFiles(Simulated, walked.Simulated);
}

TDesktopVisitor::TDesktopVisitor(TPlatform& os, const TDeleteSettings& settings,
                                 const TDesktopWalk& walk, TWalkRecords& records)
    : FOs(os), FSettings(settings), FWalk(walk), FOptions(walk.Options), FRecords(records) {}

std::unique_ptr<TWalkVisitor> TDesktopVisitor::ForWorker(TWalkRecords& records) {
  auto worker = std::make_unique<TDesktopVisitor>(FOs, FSettings, FWalk, records);
  worker->FRunFlags = FRunFlags;
  return worker;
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
      if (FWalk.Simulate) FRecords.Simulated.push_back(file.Path());
      else Delete(file, options.Passes());
    }
  } catch (...) {
    FRunFlags->Halted.store(true, std::memory_order_relaxed);
    throw;
  }
  ++FRecords.Counters.FilesProcessed;
}

// A failure counts only while the file is still there; an overwrite ended by Stop is neither. A
// file deleted without the overwrite asked for is a failure too, though it is gone.
void TDesktopVisitor::Delete(const TEntryRef& file, int passes) {
  const TDeleteOutcome outcome =
      DeleteOneFile(FOs, file, TDeleteWay{FSettings.Method, passes, &FWalk.Stop});
  switch (outcome.Result) {
    case drDeleted:
      ++FRecords.Counters.FilesDeleted;
      return;
    case drStopped:
      FRunFlags->Stopped.store(true, std::memory_order_relaxed);
      return;
    case drDeletedPlainly:
      RecordFailure(FOs, FRecords, file.Path(), outcome.Reason.Code());
      ++FRecords.Counters.FailedDeletions;
      return;
    case drFailed:
    case drNotFound:
      break;
  }
  if (!FOs.FileGone(file)) {
    RecordFailure(FOs, FRecords, file.Path(), outcome.Reason.Code());
    ++FRecords.Counters.FailedDeletions;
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

void TDesktopVisitor::SubfolderDone(const TEntryRef&) { ++FRecords.Counters.FoldersProcessed; }

void TDesktopVisitor::FolderUnlistable(const NativeString& path, std::uint32_t error) {
  ++FRecords.Counters.FailedFolders;
  RecordFailure(FOs, FRecords, path, error);
  ++FRecords.Counters.FailedDeletions;
}
