// The deletion batch behind the main page's Delete button: the queued folders, one after the
// other, through the GUI walk, on the GUI thread, with Stop, the elapsed-time timer, the clean-up
// of emptied sub-folders, the completion events and the reports.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "batch_cells.h"
#include "method_from_page.h"
#include "pump_gate.h"
#include "commands.h"
#include "desktop_services.h"
#include "queue.h"
#include "report_lists.h"
#include "settings_page.h"
#include "walk.h"

class TMainForm;

// One batch at a time. Its handlers run on the GUI thread, the Stop and timer handlers from
// inside the batch's own pumps.
class TBatch final : public TWalkHost {
public:
  TBatch(TPlatform& os, TMainForm& form);

  void DeleteClick();
  void btnStopClick();
  void Timer1Timer();
  // From the start of a batch (after the queue is pruned) to its very end, a stopped batch's
  // unwinding included.
  bool Running() const { return FRunning; }
  // Writes "Stopped." into the Status cell of the running row and every row after it.
  void MarkQueueStopped();

  void PumpMessages() override;
  bool StopRequested() const override { return FStopRequested; }
  void WalkStopped() override { MarkQueueStopped(); }
  std::vector<NativeString>& SubfolderList() override { return FSubfolderList; }
  TFailedFiles& FailedFiles() override { return FFailedFiles; }
  TSimulatedFiles& SimulatedFiles() override { return FSimulatedFiles; }
  const TFilterOptions& FilterOptions() const override;

private:
  bool Checked(std::string_view name) const;
  void PruneVanishedRows();
  void RequeueStoppedRows();
  void StartBatch();
  bool RunRows();
  bool RunFolder(int row);
  TDeleteSettings SettingsFromPage(const NativeString& folder);
  void CleanUp(const NativeString& folder);
  void RemoveFolderIfEmpty(const NativeString& folder);
  void FinishRow(int row, const NativeString& status);
  void CompletionEvents();
  void ShowIdle();
  void SetClearCommandsEnabled(bool enabled);
  void SaveReports();
  void RefreshProgress();
  void FlushProgress();

  TPlatform& FOs;
  TMainForm& FForm;
  TQueue& FQueue;
  TCommands& FCommands;
  const TSettingsPage& FSettings;

  bool FRunning = false;
  bool FStopRequested = false;
  int FCurrentRow = -1;
  std::uint32_t FFolderStartTick = 0;
  TDeleteCounters FCounters;
  std::vector<NativeString> FSubfolderList;
  TFailedFiles FFailedFiles;
  TSimulatedFiles FSimulatedFiles;
  struct TPendingProgress {
    std::uint32_t Deleted;
    std::uint32_t Failed;
  };
  std::optional<TPendingProgress> FPendingProgress;  // the progress refresh not yet written
  TPumpGate FPumpGate;
};
