#include "batch.h"

#include <exception>

#include "control_names.h"
#include "folders.h"
#include "power_off.h"
#include "report_folders.h"
#include "secure_delete.h"
#include "utf8_text.h"

TBatch::TBatch(TPlatform& os, const TBatchParts& parts, TBatchOwner& owner)
    : FOs(os),
      FOwner(owner),
      FQueue(parts.Queue),
      FCommands(parts.Commands),
      FSettings(parts.Settings),
      FView(parts.View),
      FServices(parts.Services),
      FPumpGate(parts.Services.PumpIntervalMs) {}

bool TBatch::Checked(std::string_view name) const { return FSettings.Checked(name); }

const TFilterOptions& TBatch::FilterOptions() const { return FSettings.Values(); }

void TBatch::DeleteClick() {
  // Stop gives Delete back before the batch has unwound; a click served then starts nothing.
  if (FRunning) return;
  if (FQueue.Count() == 0) return;
  PruneVanishedRows();
  if (FQueue.Count() == 0) return;
  FRunning = true;
  RequeueStoppedRows();
  StartBatch();
  const bool completed = RunRows();
  if (Checked(kWorkInBackgroundBox) && FView.HiddenToTray()) FView.BringBackFromTray();
  if (completed && !FStopRequested) CompletionEvents();
  ShowIdle();
  SaveReports();
  FRunning = false;
  SetClearCommandsEnabled(true);
}

void TBatch::PruneVanishedRows() {
  for (int row = FQueue.Count() - 1; row >= 0; --row)
    if (!FolderExists(FOs, FQueue.Cell(row, qcFolder))) FQueue.Remove(row);
}

void TBatch::RequeueStoppedRows() {
  FFolderStartTick = 0;
  for (int row = 0; row < FQueue.Count(); ++row) {
    if (FQueue.Cell(row, qcStatus) != kStoppedStatus) continue;
    FQueue.SetCell(row, qcStatus, kQueuedStatus);
    FQueue.SetCell(row, qcElapsedTime, kRequeuedElapsedTime);
  }
}

void TBatch::StartBatch() {
  FCommands.Set(cmDelete, false);
  SetClearCommandsEnabled(false);
  FStopRequested = false;
  FCounters.FilesDeleted = 0;
  FCounters.FailedDeletions = 0;
  FCounters.FilesProcessed = 0;
  FFailedFiles.Clear();
  FSimulatedFiles.Clear();
  FView.ShowMarquee(true);
  FPumpGate.Reset();
  if (Checked(kWorkInBackgroundBox)) FView.HideToTray();
}

// False when an error ended the batch.
bool TBatch::RunRows() {
  const int rows = FQueue.Count();
  for (int row = 0; row < rows; ++row) {
    if (!FolderExists(FOs, FQueue.Cell(row, qcFolder))) continue;
    FFolderStartTick = FOs.TickCount();
    FCounters.FilesDeleted = 0;
    FCounters.FailedDeletions = 0;
    FQueue.SetCell(row, qcFilesDeleted, CountsText(0, 0));
    FCurrentRow = row;
    if (FStopRequested) break;
    if (!RunFolder(row)) return false;
  }
  return true;
}

bool TBatch::RunFolder(int row) {
  // Checked again now, on the very string the walk is given: the folder may have been replaced
  // by a link since it was queued, and a bare "C:" means drive C's current folder now.
  const NativeString folder = FolderToWalk(FOs, FQueue.Cell(row, qcFolder));
  if (const TRootCheck check = FOs.CheckFileSystemRoot(folder); check != rcOther) {
    FinishRow(row, check == rcRoot ? kRootRefusedStatus : kUncheckedStatus);
    return true;
  }
  FQueue.SetCell(row, qcStatus, kProcessingStatus);
  FCommands.Set(cmStop, true);
  FCommands.Set(cmAddFolder, false);
  FStopRequested = false;
  FCounters.FoldersProcessed = 1;
  const TDeleteSettings settings = SettingsFromPage(folder);
  FSubfolderList.clear();
  try {
    TDesktopVisitor visitor(FOs, settings, FCounters, *this);
    TWalkRun run{FOs, settings, visitor};
    DeleteFolderContents(run, folder);
    if (!FStopRequested) CleanUp(folder);
  } catch (const std::exception& error) {
    // In practice an invalid pattern: the batch ends as after a stop, the reason in the row.
    FSubfolderList.clear();
    FlushProgress();
    FinishRow(row, NativeFromUtf8(error.what()));
    return false;
  }
  FSubfolderList.clear();
  FlushProgress();
  if (!FStopRequested) FinishRow(row, kDoneStatus);
  return true;
}

TDeleteSettings TBatch::SettingsFromPage(const NativeString& folder) {
  TDeleteSettings settings;
  settings.RootFolder = folder;
  settings.WalkStyle = wkGui;
  settings.Recurse = Checked(kRecurseBox);
  settings.SkipRoot = Checked(kSkipMainFolderBox);
  settings.Method = MethodFromPage(Checked(kDeleteAtRebootButton), Checked(kSecureDeletionButton));
  settings.ReduceLoad = Checked(kReduceMemoryBox);
  settings.Simulate = Checked(kSimulateBox);
  const TPageFilterValues& page = FSettings.Values();
  settings.Passes = PassesForLevel(page.WipeLevel() + 1);
  settings.Hooks.PumpMessages = [this] { PumpMessages(); };
  settings.Hooks.ReadPasses = [&page] { return PassesForLevel(page.WipeLevel() + 1); };
  settings.Hooks.AttemptMade = [this] { RefreshProgress(); };
  return settings;
}

// Removes what the walk left empty, children before their parents. Skip main folder is read from
// its box here, not from the settings the walk was given.
void TBatch::CleanUp(const NativeString& folder) {
  RemoveFolderIfEmpty(folder);
  if (FolderExists(FOs, folder) && !FSubfolderList.empty()) {
    for (const NativeString& sub : FSubfolderList) {  // children before their parents
      PumpMessages();
      if (FolderExists(FOs, sub) && IsFolderEmpty(FOs, sub)) ShellDeleteFolder(FOs, sub);
    }
  }
  RemoveFolderIfEmpty(folder);
}

void TBatch::RemoveFolderIfEmpty(const NativeString& folder) {
  if (Checked(kSkipMainFolderBox)) return;
  if (!IsExistingFolder(FOs, folder) || !IsFolderEmpty(FOs, folder)) return;
  FOs.RemoveFolder(TEntryRef{nullptr, ExtractFileName(folder), folder});
}

void TBatch::FinishRow(int row, const NativeString& status) {
  FQueue.SetCell(row, qcFilesDeleted, CountsText(FCounters.FilesDeleted, FCounters.FailedDeletions));
  FQueue.SetCell(row, qcStatus, status);
}

void TBatch::CompletionEvents() {
  if (Checked(kExitWhenFinishedBox)) FOwner.ExitProgram();  // the program ends once this handler returns
  if (Checked(kBeepWhenFinishedBox)) FServices.Beep();
  if (Checked(kPowerOffBox)) PowerOffComputer(FOs, poGui);
}

void TBatch::ShowIdle() {
  FCommands.Set(cmDelete, true);
  FCommands.Set(cmStop, false);
  FCommands.Set(cmAddFolder, true);
  FView.ShowMarquee(false);
}

// Rows never go while a batch runs: it, the walk and the timer address them by position. The
// list's menu derives the commands again whenever it opens.
void TBatch::SetClearCommandsEnabled(bool enabled) {
  FCommands.Set(cmClearSelected, enabled);
  FCommands.Set(cmClearAll, enabled);
}

// Also after a stop, so what was gathered until then is reported. A folder is opened only when
// its list had entries, even if the file could not be written.
void TBatch::SaveReports() {
  const NativeString& dataFolder = FServices.Paths.DataFolder;
  if (Checked(kSaveFailureReportBox) && !FFailedFiles.Empty()) {
    SaveFailedFilesReport(FOs, FFailedFiles, FailedReportsFolder(dataFolder));
    if (Checked(kOpenFailureFolderBox)) FOwner.OpenReportsFolder(FailedReportsFolder(dataFolder));
  }
  if (Checked(kSimulateBox) && !FSimulatedFiles.Empty()) {
    SaveSimulationReport(FOs, FSimulatedFiles, SimulationReportsFolder(dataFolder));
    if (Checked(kOpenSimulationFolderBox)) FOwner.OpenReportsFolder(SimulationReportsFolder(dataFolder));
  }
}

void TBatch::btnStopClick() {
  FStopRequested = true;
  FCommands.Set(cmDelete, true);
  FCommands.Set(cmStop, false);
  FCommands.Set(cmAddFolder, true);
}

void TBatch::Timer1Timer() {
  if (FCommands.Enabled(cmDelete) || FFolderStartTick == 0 || !FQueue.IsRow(FCurrentRow)) return;
  FQueue.SetCell(FCurrentRow, qcElapsedTime, ElapsedTimeText(FFolderStartTick, FOs.TickCount()));
}

// The walk reads the stop request right after this returns.
void TBatch::PumpMessages() {
  if (!FPumpGate.Due(FOs.TickCount())) return;
  FlushProgress();
  FView.PumpMessages();
}

void TBatch::MarkQueueStopped() {
  if (!FQueue.IsRow(FCurrentRow)) return;
  for (int row = FCurrentRow; row < FQueue.Count(); ++row) FQueue.SetCell(row, qcStatus, kStoppedStatus);
}

// After each attempt on a file that existed; the walk counts the attempt only afterwards, so the
// cell shows the counts as they stood before the last file.
void TBatch::RefreshProgress() {
  FPendingProgress = TPendingProgress{FCounters.FilesDeleted, FCounters.FailedDeletions};
}

// A cell write costs the list view a layout of the row: far more than deleting a small file. No
// one sees the cell between two pumps, so the last refresh is written when the next pump runs.
void TBatch::FlushProgress() {
  if (!FPendingProgress) return;
  if (FQueue.IsRow(FCurrentRow))
    FQueue.SetCell(FCurrentRow, qcFilesDeleted,
                   CountsText(FPendingProgress->Deleted, FPendingProgress->Failed));
  FPendingProgress.reset();
}
