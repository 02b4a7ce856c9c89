// The deletion batch behind the main page's Delete button: the queued folders, one after the
// other, through the GUI walk, on the GUI thread, with Stop, the elapsed-time timer, the clean-up
// of emptied sub-folders, the completion events and the reports.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "walk.h"

class QAbstractButton;
class QAction;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TForm1;
class TSettingsPage;
struct TFormServices;

inline const QString kProcessingStatus = QStringLiteral("Processing...");
inline const QString kDoneStatus = QStringLiteral("Done.");
inline const QString kStoppedStatus = QStringLiteral("Stopped.");
// The Elapsed Time of a "Stopped." row queued again.
inline const QString kRequeuedElapsedTime = QStringLiteral("0:0:0");

// "<deleted> (<failed> Failed)", each count as a signed 32-bit decimal.
QString CountsText(std::uint32_t deleted, std::uint32_t failed);
// "h:m:s" ("%u:%u:%u") of the milliseconds from `startTick` to `nowTick`, wrapping at 32 bits;
// hours are never carried into days.
QString ElapsedTimeText(std::uint32_t startTick, std::uint32_t nowTick);
// The deletion method the page's radio buttons pick; at reboot wins over secure.
TDeleteMethod MethodFromPage(bool atRebootChecked, bool secureChecked);

// Lets a message pump run only when `intervalMs` have passed since the last one that ran, so an
// idle pump (still a system call) is not paid per file. The first pump after Reset always runs.
class TPumpGate {
public:
  explicit TPumpGate(std::uint32_t intervalMs) : FIntervalMs(intervalMs) {}
  void Reset() { FLastTick.reset(); }
  // True when a pump at `nowTick` (the 32-bit millisecond tick counter, which wraps) should run;
  // it then counts as the last one.
  bool Due(std::uint32_t nowTick);

private:
  std::uint32_t FIntervalMs;
  std::optional<std::uint32_t> FLastTick;
};

// One batch at a time. Finds its controls among the window's children by name; its handlers run
// on the GUI thread, the Stop and timer handlers from inside the batch's own pumps.
class TBatch final : public TWalkHost {
public:
  TBatch(TPlatform& os, TForm1& form, const TFormServices& services);

  void DeleteClick();
  void btnStopClick();
  void Timer1Timer();
  // From the start of a batch (after the queue is pruned) to its very end, a stopped batch's
  // unwinding included.
  bool Running() const { return FRunning; }

  void PumpMessages() override;
  bool StopRequested() const override { return FStopRequested; }
  int CurrentRow() const override { return FCurrentRow; }
  void MarkQueueStopped() override;
  std::vector<NativeString>& SubfolderList() override { return FSubfolderList; }
  TFailedFiles& FailedFiles() override;
  TSimulatedFiles& SimulatedFiles() override;
  const TFilterOptions& FilterOptions() const override;

private:
  template <typename TControl>
  TControl* Control(const char* name) const;
  bool Checked(const char* name) const;

  void PruneVanishedRows();
  void RequeueStoppedRows();
  void StartBatch();
  bool RunRows();
  bool RunFolder(int row);
  TDeleteSettings SettingsFromPage(const NativeString& folder);
  void CleanUp(const NativeString& folder);
  void RemoveFolderIfEmpty(const NativeString& folder);
  void FinishRow(int row, const QString& status);
  void CompletionEvents();
  void ShowIdle();
  void SetClearCommandsEnabled(bool enabled);
  void SaveReports();
  void RefreshProgress();
  void FlushProgress();

  bool IsRow(int row) const;
  NativeString FolderOf(int row) const;
  void SetCell(int row, int column, const QString& text);

  TPlatform& FOs;
  TForm1& FForm;
  const TFormServices& FServices;
  QTreeWidget* Lv;
  QPushButton* Delete;
  QPushButton* btnStop;
  QPushButton* opnFld;
  QProgressBar* ProgressBar1;
  QAction* ClearSelected1;
  QAction* ClearAll1;
  const TSettingsPage* TabSheet2;

  bool FRunning = false;
  bool FStopRequested = false;
  int FCurrentRow = -1;
  std::uint32_t FFolderStartTick = 0;
  TDeleteCounters FCounters;
  std::vector<NativeString> FSubfolderList;
  struct TPendingProgress {
    std::uint32_t Deleted;
    std::uint32_t Failed;
  };
  std::optional<TPendingProgress> FPendingProgress;  // the progress refresh not yet written
  TPumpGate FPumpGate;
};
