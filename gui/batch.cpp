#include "batch.h"

#include <exception>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "folders.h"
#include "gui_paths.h"
#include "main_window.h"
#include "power_off.h"
#include "queue.h"
#include "report_folders.h"
#include "secure_delete.h"
#include "settings_page.h"

namespace {

constexpr std::uint32_t kMsPerHour = 3600000;
constexpr std::uint32_t kMsPerMinute = 60000;
constexpr std::uint32_t kMsPerSecond = 1000;

}  // namespace

QString CountsText(std::uint32_t deleted, std::uint32_t failed) {
  return QStringLiteral("%1 (%2 Failed)")
      .arg(static_cast<std::int32_t>(deleted))
      .arg(static_cast<std::int32_t>(failed));
}

QString ElapsedTimeText(std::uint32_t startTick, std::uint32_t nowTick) {
  const std::uint32_t elapsed = nowTick - startTick;  // unsigned: wraps like the tick counter
  return QString::asprintf("%u:%u:%u", elapsed / kMsPerHour, elapsed % kMsPerHour / kMsPerMinute,
                           elapsed % kMsPerMinute / kMsPerSecond);
}

TDeleteMethod MethodFromPage(bool atRebootChecked, bool secureChecked) {
  if (atRebootChecked) return dmAtReboot;
  return secureChecked ? dmSecure : dmStandard;
}

bool TPumpGate::Due(std::uint32_t nowTick) {
  if (FLastTick && nowTick - *FLastTick < FIntervalMs) return false;  // unsigned: wrap-safe
  FLastTick = nowTick;
  return true;
}

TBatch::TBatch(TPlatform& os, TForm1& form, const TFormServices& services)
    : FOs(os),
      FForm(form),
      FServices(services),
      Lv(Control<QTreeWidget>("Lv")),
      Delete(Control<QPushButton>("Delete")),
      btnStop(Control<QPushButton>("btnStop")),
      opnFld(Control<QPushButton>("opnFld")),
      ProgressBar1(Control<QProgressBar>("ProgressBar1")),
      ClearSelected1(Control<QAction>("ClearSelected1")),
      ClearAll1(Control<QAction>("ClearAll1")),
      TabSheet2(Control<TSettingsPage>("TabSheet2")),
      FPumpGate(services.PumpIntervalMs) {}

template <typename TControl>
TControl* TBatch::Control(const char* name) const {
  TControl* control = FForm.findChild<TControl*>(QString::fromLatin1(name));
  Q_ASSERT(control);
  return control;
}

bool TBatch::Checked(const char* name) const {
  return Control<QAbstractButton>(name)->isChecked();
}

TFailedFiles& TBatch::FailedFiles() { return FForm.FailedFiles(); }
TSimulatedFiles& TBatch::SimulatedFiles() { return FForm.SimulatedFiles(); }
const TFilterOptions& TBatch::FilterOptions() const { return TabSheet2->FilterOptions(); }

void TBatch::DeleteClick() {
  // Stop gives Delete back before the batch has unwound; a click served then starts nothing.
  if (FRunning) return;
  if (Lv->topLevelItemCount() == 0) return;
  PruneVanishedRows();
  if (Lv->topLevelItemCount() == 0) return;
  FRunning = true;
  RequeueStoppedRows();
  StartBatch();
  const bool completed = RunRows();
  if (Checked("cbWorkBackg") && FForm.HiddenToTray()) FForm.BringBackFromTray();
  if (completed && !FStopRequested) CompletionEvents();
  ShowIdle();
  SaveReports();
  FRunning = false;
  SetClearCommandsEnabled(true);
}

void TBatch::PruneVanishedRows() {
  for (int row = Lv->topLevelItemCount() - 1; row >= 0; --row)
    if (!FolderExists(FOs, FolderOf(row))) delete Lv->takeTopLevelItem(row);
}

void TBatch::RequeueStoppedRows() {
  FFolderStartTick = 0;
  for (int row = 0; row < Lv->topLevelItemCount(); ++row) {
    if (Lv->topLevelItem(row)->text(qcStatus) != kStoppedStatus) continue;
    SetCell(row, qcStatus, kQueuedStatus);
    SetCell(row, qcElapsedTime, kRequeuedElapsedTime);
  }
}

void TBatch::StartBatch() {
  Delete->setEnabled(false);
  SetClearCommandsEnabled(false);
  FStopRequested = false;
  FCounters.FilesDeleted = 0;
  FCounters.FailedDeletions = 0;
  FCounters.FilesProcessed = 0;
  FailedFiles().Clear();
  SimulatedFiles().Clear();
  ProgressBar1->setRange(0, 0);  // the marquee
  FPumpGate.Reset();
  if (Checked("cbWorkBackg")) FForm.HideToTray();
}

// False when an error ended the batch.
bool TBatch::RunRows() {
  const int rows = Lv->topLevelItemCount();
  for (int row = 0; row < rows; ++row) {
    if (!FolderExists(FOs, FolderOf(row))) continue;
    FFolderStartTick = FOs.TickCount();
    FCounters.FilesDeleted = 0;
    FCounters.FailedDeletions = 0;
    SetCell(row, qcFilesDeleted, CountsText(0, 0));
    FCurrentRow = row;
    if (FStopRequested) break;
    if (!RunFolder(row)) return false;
  }
  return true;
}

bool TBatch::RunFolder(int row) {
  const NativeString folder = AddTrailingBackslash(FolderOf(row));
  SetCell(row, qcStatus, kProcessingStatus);
  btnStop->setEnabled(true);
  opnFld->setEnabled(false);
  FStopRequested = false;
  FCounters.FoldersProcessed = 1;
  const TDeleteSettings settings = SettingsFromPage(folder);
  FSubfolderList.clear();
  try {
    TWalkRun run{FOs, settings, FCounters, nullptr, this};
    DeleteFolderContents(run, folder);
    if (!FStopRequested) CleanUp(folder);
  } catch (const std::exception& error) {
    // In practice an invalid pattern: the batch ends as after a stop, the reason in the row.
    FSubfolderList.clear();
    FlushProgress();
    FinishRow(row, QString::fromUtf8(error.what()));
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
  settings.Recurse = Checked("cbRecurse");
  settings.SkipRoot = Checked("cbSkipMain");
  settings.Method = MethodFromPage(Checked("RadioButton3"), Checked("RadioButton2"));
  settings.ReduceLoad = Checked("cbReduceMem");
  settings.Simulate = Checked("cbxSimulateDeletion");
  const QComboBox* level = Control<QComboBox>("cb");
  settings.Passes = PassesForLevel(level->currentIndex() + 1);
  settings.Hooks.PumpMessages = [this] { PumpMessages(); };
  settings.Hooks.ReadPasses = [level] { return PassesForLevel(level->currentIndex() + 1); };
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
  if (Checked("cbSkipMain")) return;
  if (!IsExistingFolder(FOs, folder) || !IsFolderEmpty(FOs, folder)) return;
  FOs.RemoveFolder(TEntryRef{nullptr, ExtractFileName(folder), folder});
}

void TBatch::FinishRow(int row, const QString& status) {
  SetCell(row, qcFilesDeleted, CountsText(FCounters.FilesDeleted, FCounters.FailedDeletions));
  SetCell(row, qcStatus, status);
}

void TBatch::CompletionEvents() {
  if (Checked("cbExit")) FForm.Exit1Click();  // the program ends once this handler returns
  if (Checked("cbBeep")) FServices.Beep();
  if (Checked("CheckBox1")) PowerOffComputer(FOs, poGui);
}

void TBatch::ShowIdle() {
  Delete->setEnabled(true);
  btnStop->setEnabled(false);
  opnFld->setEnabled(true);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
}

// Rows never go while a batch runs: it, the walk and the timer address them by position. The
// list's menu derives the commands again whenever it opens.
void TBatch::SetClearCommandsEnabled(bool enabled) {
  ClearSelected1->setEnabled(enabled);
  ClearAll1->setEnabled(enabled);
}

// Also after a stop, so what was gathered until then is reported. A folder is opened only when
// its list had entries, even if the file could not be written.
void TBatch::SaveReports() {
  const NativeString& dataFolder = FServices.Paths.DataFolder;
  if (Checked("CbSaveReport") && !FailedFiles().Empty()) {
    SaveFailedFilesReport(FOs, FailedFiles(), FailedReportsFolder(dataFolder));
    if (Checked("cbxAutoOpenFailedDeletionsFolder")) FForm.btnOpenFailedDeletionsFolderClick();
  }
  if (Checked("cbxSimulateDeletion") && !SimulatedFiles().Empty()) {
    SaveSimulationReport(FOs, SimulatedFiles(), SimulationReportsFolder(dataFolder));
    if (Checked("cbxAutoOpenSimulationFolder")) FForm.btnOpenSimulationFolderClick();
  }
}

void TBatch::btnStopClick() {
  FStopRequested = true;
  Delete->setEnabled(true);
  btnStop->setEnabled(false);
  opnFld->setEnabled(true);
}

void TBatch::Timer1Timer() {
  if (Delete->isEnabled() || FFolderStartTick == 0 || !IsRow(FCurrentRow)) return;
  SetCell(FCurrentRow, qcElapsedTime, ElapsedTimeText(FFolderStartTick, FOs.TickCount()));
}

// The walk reads the stop request right after this returns.
void TBatch::PumpMessages() {
  if (!FPumpGate.Due(FOs.TickCount())) return;
  FlushProgress();
  QCoreApplication::processEvents();
}

void TBatch::MarkQueueStopped() {
  if (!IsRow(FCurrentRow)) return;
  for (int row = FCurrentRow; row < Lv->topLevelItemCount(); ++row)
    SetCell(row, qcStatus, kStoppedStatus);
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
  if (IsRow(FCurrentRow))
    SetCell(FCurrentRow, qcFilesDeleted,
            CountsText(FPendingProgress->Deleted, FPendingProgress->Failed));
  FPendingProgress.reset();
}

bool TBatch::IsRow(int row) const { return row >= 0 && row < Lv->topLevelItemCount(); }

NativeString TBatch::FolderOf(int row) const {
  return ToNativePath(Lv->topLevelItem(row)->text(qcFolder));
}

void TBatch::SetCell(int row, int column, const QString& text) {
  Lv->topLevelItem(row)->setText(column, text);
}
