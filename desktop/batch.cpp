#include "batch.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <future>

#include "control_names.h"
#include "folders.h"
#include "walk.h"
#include "power_off.h"
#include "product_texts.h"
#include "report_folders.h"
#include "secure_delete.h"
#include "utf8_text.h"

namespace {

// Asked of the folder the walk would be given, as the system reads the cell now.
bool QueuedFolderExists(TPlatform& os, const TQueue& queue, int row) {
  return FolderExists(os, FolderToWalk(os, queue.Cell(row, qcFolder)));
}

}  // namespace

TBatch::TBatch(TPlatform& os, const TBatchParts& parts, TBatchOwner& owner)
    : FOs(os),
      FOwner(owner),
      FQueue(parts.Queue),
      FCommands(parts.Commands),
      FSettings(parts.Settings),
      FPage(parts.Settings.State()),
      FView(parts.View),
      FServices(parts.Services) {}

int TBatch::FoldersToRun() const {
  if (FRunning) return 0;
  int folders = 0;
  for (int row = 0; row < FQueue.Count(); ++row) folders += QueuedFolderExists(FOs, FQueue, row);
  return folders;
}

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
  // What was scheduled for the restart counted as deleted: it must reach the disk.
  if (const TStatus scheduled = FOs.FlushScheduledDeletions(); !scheduled)
    ShowAfterLastStatus(NTEXT("The restart schedule cannot be written (error ") +
                        ErrorCodeText(scheduled.Code()) + NTEXT(")"));
  if (FPage.Checked(kWorkInBackgroundBox) && FView.HiddenToTray()) FView.BringBackFromTray();
  if (completed && !FStopRequested) CompletionEvents();
  ShowIdle();
  SaveReports();
  FRunning = false;
  SetClearCommandsEnabled(true);
}

void TBatch::PruneVanishedRows() {
  for (int row = FQueue.Count() - 1; row >= 0; --row)
    if (!QueuedFolderExists(FOs, FQueue, row)) FQueue.Remove(row);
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
  FSimulationOnly = FPage.Checked(kSimulateBox);
  FCounters = TDeleteCounters{};
  FRecords = TDesktopRecords{};
  FView.ShowMarquee(true);
  if (FPage.Checked(kWorkInBackgroundBox)) FView.HideToTray();
}

// False when an error ended the batch.
bool TBatch::RunRows() {
  const int rows = FQueue.Count();
  for (int row = 0; row < rows; ++row) {
    if (!QueuedFolderExists(FOs, FQueue, row)) continue;
    FFolderStartTick = FOs.TickCount();
    FCounters.FilesDeleted = 0;
    FCounters.FailedDeletions = 0;
    ShowCounts(row, 0, 0);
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
  const TDesktopWalk walk{FSimulationOnly || FPage.Checked(kSimulateBox), FPage.Checked(kReduceMemoryBox),
                          FSettings.Published(), FStopRequested};
  try {
    Walk(settings, walk);
    if (!FStopRequested) RemoveFolderIfEmpty(folder);
  } catch (const std::exception& error) {
    // In practice an invalid pattern: the batch ends as after a stop, the reason in the row.
    FinishRow(row, NativeFromUtf8(error.what()));
    return false;
  }
  if (!FStopRequested) {
    FinishRow(row, kDoneStatus);
    return true;
  }
  // However late the stop came (after the last entry, in an empty folder), the row says so.
  ShowCounts(row, FCounters.FilesDeleted, FCounters.FailedDeletions);
  MarkQueueStopped();
  return true;
}

// The workers walk while this thread shows their progress and pumps messages; what they raise
// is raised here once they are all done and what they recorded is the batch's. The row shows its
// new status before the first entry, and a Stop clicked then ends the walk before it. Reduce
// memory usage keeps to one worker, which pauses.
void TBatch::Walk(const TDeleteSettings& settings, const TDesktopWalk& walk) {
  TWalkRecords walked{FCounters};  // the batch's counts go on
  TDesktopVisitor visitor(FOs, settings, walk, walked);
  const TWalkWorkers workers = walk.ReduceLoad ? TWalkWorkers{1, 1}
                               : FServices.Workers != 0
                                   ? TWalkWorkers{FServices.Workers, FServices.Workers}
                                   : DefaultWalkWorkers(FOs, settings);
  TWalkMonitor monitor(workers.Most);
  FShownProgress = TWalkMonitor::TSnapshot{};
  TWalkRun run{FOs, settings, visitor};
  FView.PumpMessages();
  std::future<void> walking = std::async(std::launch::async, [&] {
    DeleteFolderContentsInParallel(run, settings.RootFolder, workers, &monitor);
  });
  // Timed from the start of the last pump, so the time a pump takes never adds to the gap.
  const std::chrono::milliseconds interval(std::max<std::uint32_t>(FServices.PumpIntervalMs, 1));
  std::chrono::steady_clock::time_point pumped = std::chrono::steady_clock::now();
  while (walking.wait_until(pumped + interval) != std::future_status::ready) {
    pumped = std::chrono::steady_clock::now();
    ShowProgress(monitor);
    FView.PumpMessages();
  }
  FCounters = walked.Counters;
  FRecords.Add(walked);
  walking.get();
}

TDeleteSettings TBatch::SettingsFromPage(const NativeString& folder) {
  TDeleteSettings settings;
  settings.RootFolder = folder;
  settings.Recurse = FPage.Checked(kRecurseBox);
  settings.SkipRoot = FPage.Checked(kSkipMainFolderBox);
  settings.Method =
      MethodFromPage(FPage.Checked(kDeleteAtRebootButton), FPage.Checked(kSecureDeletionButton));
  return settings;
}

// The walk has removed each sub-folder it emptied, through the handle of the folder that held
// it; the named folder itself goes here, by its path. Skip main folder is read from its box
// here, not from the settings the walk was given.
void TBatch::RemoveFolderIfEmpty(const NativeString& folder) {
  if (FPage.Checked(kSkipMainFolderBox)) return;
  if (!IsExistingFolder(FOs, folder) || !IsFolderEmpty(FOs, folder)) return;
  // A folder that stays is no failure of the batch: its files were counted.
  static_cast<void>(FOs.RemoveFolder(TEntryRef{nullptr, ExtractFileName(folder), folder}));
}

// The running row's Files Deleted cell, and the tray icon's hint with it.
void TBatch::ShowCounts(int row, std::uint32_t deleted, std::uint32_t failed) {
  const NativeString counts = CountsText(deleted, failed);
  FQueue.SetCell(row, qcFilesDeleted, counts);
  FView.SetTrayHint(TrayIconHint(counts));
}

void TBatch::FinishRow(int row, const NativeString& status) {
  ShowCounts(row, FCounters.FilesDeleted, FCounters.FailedDeletions);
  FQueue.SetCell(row, qcStatus, status);
}

void TBatch::CompletionEvents() {
  if (FPage.Checked(kExitWhenFinishedBox)) FOwner.ExitProgram();  // the program ends once this handler returns
  if (FPage.Checked(kBeepWhenFinishedBox)) FServices.Beep();
  if (FPage.Checked(kPowerOffBox)) PowerOffComputer(FOs, poGui);
}

void TBatch::ShowIdle() {
  FCommands.Set(cmDelete, true);
  FCommands.Set(cmStop, false);
  FCommands.Set(cmAddFolder, true);
  FView.ShowMarquee(false);
  FView.SetTrayHint(TrayIconHint());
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
  if (dataFolder.empty()) return;  // no home folder known: the folders would be relative
  if (FPage.Checked(kSaveFailureReportBox) && !FRecords.Failed.Empty()) {
    ShowReportFailure(SaveFailedFilesReport(FOs, FRecords.Failed, FailedReportsFolder(dataFolder)));
    if (FPage.Checked(kOpenFailureFolderBox)) FOwner.OpenReportsFolder(FailedReportsFolder(dataFolder));
  }
  if ((FSimulationOnly || FPage.Checked(kSimulateBox)) && !FRecords.Simulated.Empty()) {
    ShowReportFailure(
        SaveSimulationReport(FOs, FRecords.Simulated, SimulationReportsFolder(dataFolder)));
    if (FPage.Checked(kOpenSimulationFolderBox)) FOwner.OpenReportsFolder(SimulationReportsFolder(dataFolder));
  }
}

void TBatch::ShowReportFailure(const TReportFile& file) {
  if (!file.Written) ShowAfterLastStatus(CannotCreateText(NTEXT("report"), file.Path, file.Error));
}

// What went wrong after the rows (a report, the restart schedule) is said after the status of the
// row that ran last, the one the user looks at when the batch ends.
void TBatch::ShowAfterLastStatus(const NativeString& problem) {
  if (!FQueue.IsRow(FCurrentRow)) return;
  FQueue.SetCell(FCurrentRow, qcStatus,
                 FQueue.Cell(FCurrentRow, qcStatus) + NTEXT(" ") + problem + NTEXT("."));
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

void TBatch::MarkQueueStopped() {
  if (!FQueue.IsRow(FCurrentRow)) return;
  for (int row = FCurrentRow; row < FQueue.Count(); ++row) FQueue.SetCell(row, qcStatus, kStoppedStatus);
}

// A cell write costs the list view a layout of the row: it is made only when the counts moved.
void TBatch::ShowProgress(const TWalkMonitor& monitor) {
  const TWalkMonitor::TSnapshot now = monitor.Read();
  if (now.FilesDeleted == FShownProgress.FilesDeleted &&
      now.FailedDeletions == FShownProgress.FailedDeletions)
    return;
  FShownProgress = now;
  if (FQueue.IsRow(FCurrentRow))
    ShowCounts(FCurrentRow, static_cast<std::uint32_t>(now.FilesDeleted),
               static_cast<std::uint32_t>(now.FailedDeletions));
}
