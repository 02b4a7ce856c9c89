// The main window TForm1's behaviour: the folder queue and its commands, the batch, the settings
// page, start-up, exit, the tray and the links. Each face builds the window, implements the views,
// and runs the handler of each user action: this window's own, or the batch's (Delete's Stop and
// Timer1) and the settings page's, which it hands out.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "batch.h"
#include "commands.h"
#include "delete_confirmation.h"
#include "desktop_services.h"
#include "folder_hand_over.h"
#include "queue.h"
#include "settings_page.h"
#include "views.h"

class TMainForm : private TBatchOwner {
public:
  TMainForm(TPlatform& os, TDesktopServices services, TMainView& view, TQueueView& queue,
            TSettingsView& settings);
  ~TMainForm();

  TPlatform& Os() { return FOs; }
  const TDesktopServices& Services() const { return FServices; }
  TMainView& View() { return FView; }
  TQueue& Queue() { return FQueue; }
  const TQueue& Queue() const { return FQueue; }
  TCommands& Commands() { return FCommands; }
  TSettingsPage& Settings() { return FSettings; }
  TBatch& Batch() { return *FBatch; }
  TDeleteConfirmation& Confirmation() { return FConfirmation; }

  // While the window is made: the settings file, the report folders.
  void FormCreate();
  // Each time the window is shown; only the first showing does anything.
  void FormShow();
  // The window is asked to close (its close button, the system) or Exit runs: true when it may
  // close now, as no batch runs. During a batch the user is asked first: Stop and Quit stops it as
  // Stop does, saves the settings and ends the program once the batch has unwound; Keep Running
  // changes nothing.
  bool FormCloseQuery();
  // The window closes: the settings are saved, once in the program's life.
  void FormClose();

  // Appends a row for `folder` unless the queue holds it already. The root of the file system is
  // never queued: the user is told so instead.
  void QueueFolder(const NativeString& folder);
  // Queues the folders that dropped names stand for. False, and nothing queued, while Delete is
  // disabled; a drag is offered the same answer.
  bool AddDroppedFolders(const std::vector<TDroppedName>& names);
  bool DropAllowed() const { return FCommands.Enabled(cmDelete); }
  // Folders named on the program's command line (StartFolders): queued as a drop of them would
  // be. A name that is no folder is ignored; unlike a dropped file, a file named here does not
  // stand for the folder that holds it, which the user never named. False, and nothing queued,
  // when there is a folder to queue while Delete is disabled.
  bool QueueStartFolders(const std::vector<NativeString>& folders);
  // A later start of the program hands its start folders over (folder_hand_over.h). Once the
  // message is complete the window comes to the front, back from the tray or restored, `answer`
  // is told whether the folders will be queued (kHandOverQueued) or a batch runs and they are
  // refused as a drop is (kHandOverRefused), and then they are queued as the window's own: the
  // later start is answered before a refusal of the root can keep this window busy.
  THandOverRead FoldersHandedOver(std::string_view message, const std::function<void(char)>& answer);

  void opnFldClick();
  // Asks before a batch that deletes; Cancel starts nothing and changes nothing.
  void DeleteClick();
  void SelectDirectory1Click();
  // The list's menu opens: its commands are derived again.
  void PopupMenu2Popup();
  void ClearSelected1Click();
  void ClearAll1Click();
  void TabSheet1Show();
  void Exit1Click();
  void ShowWindow1Click();
  // Homepage1, Homepage2 and Label9.
  void OpenHomepage();
  void OpenEula1Click();
  void OpenChangelog1Click();
  void btnOpenFailedDeletionsFolderClick();
  void btnOpenSimulationFolderClick();

private:
  // Also the completion event, which never asks: its batch has completed.
  void ExitProgram() override;
  void OpenReportsFolder(const NativeString& folder) override;
  void OpenDocument(const NativeString& fileName);
  void SaveSettingsOnce();

  TPlatform& FOs;
  TDesktopServices FServices;
  TMainView& FView;
  TCommands FCommands;
  TQueue FQueue;
  TSettingsPage FSettings;
  std::unique_ptr<TBatch> FBatch;
  TDeleteConfirmation FConfirmation;
  bool FQuitting = false;  // the user chose to stop the batch and quit
  bool FFirstShow = true;
  bool FSettingsSaved = false;  // the program ends after its one save
};
