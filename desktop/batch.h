// The deletion batch behind the main page's Delete button: the queued folders, one after the
// other, through the GUI walk on the engine's workers while the window's thread pumps messages
// and shows progress, with Stop, the elapsed-time timer, the removal of the emptied folder, the
// completion events and the reports.
#pragma once

#include <atomic>
#include <cstdint>

#include "batch_cells.h"
#include "method_from_page.h"
#include "commands.h"
#include "desktop_services.h"
#include "queue.h"
#include "report_lists.h"
#include "settings_page.h"
#include "views.h"
#include "desktop_visitor.h"
#include "walk.h"
#include "walk_monitor.h"

// What a batch asks of the window that owns it.
class TBatchOwner {
public:
  virtual ~TBatchOwner() = default;
  // The "Exit" completion event: the program ends once the batch's handler returns.
  virtual void ExitProgram() = 0;
  // Shows the folder that a report was just written into.
  virtual void OpenReportsFolder(const NativeString& folder) = 0;
};

// The parts of the window a batch works with.
struct TBatchParts {
  TQueue& Queue;
  TCommands& Commands;
  const TSettingsPage& Settings;
  TMainView& View;
  const TDesktopServices& Services;
};

// One batch at a time. Its handlers run on the GUI thread, the Stop and timer handlers from
// inside the batch's own pumps.
class TBatch final {
public:
  TBatch(TPlatform& os, const TBatchParts& parts, TBatchOwner& owner);

  void DeleteClick();
  void btnStopClick();
  void Timer1Timer();
  // From the start of a batch (after the queue is pruned) to its very end, a stopped batch's
  // unwinding included.
  bool Running() const { return FRunning; }
  // The queued folders that exist now, which the next Delete would run; none while a batch runs.
  int FoldersToRun() const;
  // Writes "Stopped." into the Status cell of the running row and every row after it.
  void MarkQueueStopped();

  // What the batch has gathered for its reports so far.
  const TFailedFiles& FailedFiles() const { return FRecords.Failed; }

private:
  void PruneVanishedRows();
  void RequeueStoppedRows();
  void StartBatch();
  bool RunRows();
  bool RunFolder(int row);
  TDeleteSettings SettingsFromPage(const NativeString& folder);
  void Walk(const TDeleteSettings& settings, const TDesktopWalk& walk);
  void ShowProgress(const TWalkMonitor& monitor);
  void RemoveFolderIfEmpty(const NativeString& folder);
  void ShowCounts(int row, std::uint32_t deleted, std::uint32_t failed);
  void FinishRow(int row, const NativeString& status);
  void CompletionEvents();
  void ShowIdle();
  void SetClearCommandsEnabled(bool enabled);
  void SaveReports();
  void ShowReportFailure(const TReportFile& file);
  void ShowAfterLastStatus(const NativeString& problem);

  TPlatform& FOs;
  TBatchOwner& FOwner;
  TQueue& FQueue;
  TCommands& FCommands;
  const TSettingsPage& FSettings;
  const TPageState& FPage;  // what the page's controls hold now
  TMainView& FView;
  const TDesktopServices& FServices;

  bool FRunning = false;
  // A batch that starts as a simulation was never confirmed: it simulates to its end.
  bool FSimulationOnly = false;
  std::atomic<bool> FStopRequested{false};  // read by the workers
  int FCurrentRow = -1;
  std::uint32_t FFolderStartTick = 0;
  TDeleteCounters FCounters;
  TDesktopRecords FRecords;  // the reports' lists for the batch
  TWalkMonitor::TSnapshot FShownProgress;  // what the running row's cell shows
};
