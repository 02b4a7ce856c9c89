#include "desktop_visitor.h"

#include "ascii_text.h"
#include "delete_one_file.h"

TDesktopVisitor::TDesktopVisitor(TPlatform& os, const TDeleteSettings& settings,
                                 TDeleteCounters& counters, TWalkHost& host)
    : FOs(os), FSettings(settings), FCounters(counters), FHost(host) {}

bool TDesktopVisitor::GoOn() {
  FHost.PumpMessages();
  if (FHost.StopRequested()) {
    FHost.WalkStopped();
    return false;
  }
  if (FSettings.ReduceLoad) FOs.Pause(10);
  return true;
}

void TDesktopVisitor::FileFound(const TEntryRef& file, const TEntry& entry,
                                const NativeString& folder) {
  FHost.PumpMessages();
  const bool skipped = FSettings.SkipRoot && SameTextAscii(folder, FSettings.RootFolder);
  if (!skipped && Passes(file, entry)) {
    if (FSettings.Simulate) {
      AddSimulatedFile(FHost.SimulatedFiles(), file.Path);
    } else {
      Delete(file);
    }
  }
  ++FCounters.FilesProcessed;
}

// Only a size filter needs the size, which the listing may not have given.
bool TDesktopVisitor::Passes(const TEntryRef& file, const TEntry& entry) {
  const TFilterOptions& options = FHost.FilterOptions();
  const bool needsSize = options.FilterKind() == fkLargerThan || options.FilterKind() == fkSmallerThan;
  return PassesFilters(FOs, options, file, needsSize ? ListedFileSize(FOs, entry, file) : 0);
}

// A failure counts only while the file is still there.
void TDesktopVisitor::Delete(const TEntryRef& file) {
  if (DeleteOneFile(FOs, file, FSettings, FCounters) == drDeleted) {
    ++FCounters.FilesDeleted;
  } else if (FOs.FileExists(file)) {
    AddFailedFile(FOs, FHost.FailedFiles(), file.Path);
    ++FCounters.FailedDeletions;
  }
}

bool TDesktopVisitor::SubfolderMet(const TEntryRef& sub) {
  if (!FSettings.Recurse) return false;
  FOs.RemoveFolder(sub);
  return true;
}

// One that vanished before it could be listed leaves nothing for the clean-up.
void TDesktopVisitor::SubfolderDone(const TEntryRef& sub, bool removed, bool gone) {
  if (!removed && !gone) FHost.SubfolderList().push_back(sub.Path);
  ++FCounters.FoldersProcessed;
}

void TDesktopVisitor::FolderUnlistable(const NativeString& path, std::uint32_t) {
  ++FCounters.FailedFolders;
  AddFailedFile(FOs, FHost.FailedFiles(), path);
  ++FCounters.FailedDeletions;
}
