#include "main_form.h"

#include <utility>

#include "folders.h"
#include "desktop_report_folders.h"
#include "product_texts.h"

namespace {

TQuestion StopAndQuitQuestion() {
  TQuestion question;
  question.Instruction = NTEXT("A batch is running. Stop it and quit?");
  question.Details = NTEXT("Every worker stops at its next file; the files not reached are left as they are.");
  question.ConfirmCaption = NTEXT("Stop and Quit");
  question.CancelCaption = NTEXT("Keep Running");
  return question;
}

}  // namespace

TMainForm::TMainForm(TPlatform& os, TDesktopServices services, TMainView& view, TQueueView& queue,
                     TSettingsView& settings)
    : FOs(os),
      FServices(std::move(services)),
      FView(view),
      FCommands(view),
      FQueue(queue),
      FSettings(settings),
      FBatch(std::make_unique<TBatch>(
          os, TBatchParts{FQueue, FCommands, FSettings, FView, FServices},
          static_cast<TBatchOwner&>(*this))) {}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  // Without a settings file (no home folder known) the page starts from its defaults.
  if (!FServices.Paths.SettingsFile.empty()) {
    const TIniRead settings = ReadIniFile(FOs, FServices.Paths.SettingsFile);
    if (settings.Exists && settings.Read) {
      FSettings.Load(settings.File);
      FConfirmation.Load(settings.File);
    }
  }
  if (!FServices.Paths.DataFolder.empty()) CreateGuiReportFolders(FOs, FServices.Paths.DataFolder);
}

void TMainForm::FormShow() {
  if (!FFirstShow) return;
  FFirstShow = false;
  FSettings.UpdateWildcardEditor();
}

bool TMainForm::FormCloseQuery() {
  if (!FBatch->Running()) return true;
  if (FQuitting || !FView.Ask(StopAndQuitQuestion()).Confirmed) return false;
  FQuitting = true;
  FBatch->btnStopClick();
  ExitProgram();  // the program ends once the batch's handler has returned
  return false;
}

void TMainForm::FormClose() { SaveSettingsOnce(); }

// Checked on the string the batch will walk. A folder that cannot be checked now is queued: the
// batch checks each folder again when its turn comes, and never empties one it cannot check.
void TMainForm::QueueFolder(const NativeString& folder) {
  if (FOs.CheckFileSystemRoot(FolderToWalk(FOs, folder)) == rcRoot) {
    FServices.ShowMessage(FileSystemRootRefusal(folder));
    return;
  }
  FQueue.Add(folder);
}

bool TMainForm::AddDroppedFolders(const std::vector<TDroppedName>& names) {
  if (!DropAllowed()) return false;
  for (const TDroppedName& name : names)
    if (const std::optional<NativeString> candidate = DroppedFolderCandidate(FOs, name))
      QueueFolder(*candidate);
  return true;
}

bool TMainForm::QueueStartFolders(const std::vector<NativeString>& folders) {
  std::vector<TDroppedName> names;
  for (const NativeString& folder : folders)
    if (FolderExists(FOs, folder)) names.push_back(TDroppedName{folder, true});
  return names.empty() || AddDroppedFolders(names);
}

THandOverRead TMainForm::FoldersHandedOver(std::string_view message,
                                           const std::function<void(char)>& answer) {
  const TFolderHandOver handOver = ReadFolderHandOver(message);
  if (handOver.Read != hrComplete) return handOver.Read;
  FView.BringBackFromTray();
  answer(handOver.Folders.empty() || DropAllowed() ? kHandOverQueued : kHandOverRefused);
  QueueStartFolders(handOver.Folders);
  return hrComplete;
}

void TMainForm::opnFldClick() {
  if (!FCommands.Enabled(cmDelete)) return;
  NativeString folder;
  if (!FServices.BrowseForFolder(NTEXT("Select a directory..."), folder)) return;
  QueueFolder(FolderCell(FOs, folder));
}

void TMainForm::DeleteClick() {
  if (FConfirmation.Confirmed(FView, FSettings, FBatch->FoldersToRun())) FBatch->DeleteClick();
}

void TMainForm::SelectDirectory1Click() {
  // The click handler itself, which tests Delete on its own, not a click on the button.
  opnFldClick();
  FView.ShowMainPage();
}

void TMainForm::PopupMenu2Popup() {
  const bool idle = !FBatch->Running();
  FCommands.Set(cmClearSelected, idle && FQueue.IsRow(FQueue.SelectedRow()));
  FCommands.Set(cmClearAll, idle && FQueue.Count() > 0);
}

// Refused while a batch runs: the batch addresses its rows by position.
void TMainForm::ClearSelected1Click() {
  if (FBatch->Running()) return;
  if (const int row = FQueue.SelectedRow(); FQueue.IsRow(row)) FQueue.Remove(row);
}

void TMainForm::ClearAll1Click() {
  if (!FBatch->Running()) FQueue.Clear();
}

void TMainForm::TabSheet1Show() {
  FCommands.Set(cmStop, !FCommands.Enabled(cmDelete));
  FCommands.Set(cmAddFolder, FCommands.Enabled(cmDelete));
}

void TMainForm::Exit1Click() {
  if (FormCloseQuery()) ExitProgram();
}

void TMainForm::ExitProgram() {
  SaveSettingsOnce();
  FServices.EndProgram();
}

void TMainForm::ShowWindow1Click() {
  if (FView.HiddenToTray()) {
    FView.BringBackFromTray();
  } else {
    FView.HideToTray();
  }
}

void TMainForm::OpenHomepage() { FServices.OpenWebAddress(WebAddress()); }

void TMainForm::OpenEula1Click() { OpenDocument(NTEXT("Eula.txt")); }
void TMainForm::OpenChangelog1Click() { OpenDocument(NTEXT("Changelog.txt")); }

void TMainForm::OpenDocument(const NativeString& fileName) {
  const NativeString path = FindDocument(FOs, FServices.Paths, fileName);
  if (!path.empty()) FServices.OpenPath(path);
}

void TMainForm::btnOpenFailedDeletionsFolderClick() {
  OpenReportsFolder(FailedReportsFolder(FServices.Paths.DataFolder));
}

void TMainForm::btnOpenSimulationFolderClick() {
  OpenReportsFolder(SimulationReportsFolder(FServices.Paths.DataFolder));
}

void TMainForm::OpenReportsFolder(const NativeString& folder) {
  if (FolderExists(FOs, folder)) FServices.OpenPath(folder);
}

// One write of the whole file; a file that exists but cannot be read is never written over, and
// a failed save is ignored.
void TMainForm::SaveSettingsOnce() {
  if (FSettingsSaved) return;
  FSettingsSaved = true;
  const NativeString& path = FServices.Paths.SettingsFile;
  if (path.empty()) return;
  // A folder that cannot be made fails the save below, which is ignored.
  static_cast<void>(ForceFolder(FOs, ExtractFilePath(path)));
  TIniRead settings = ReadIniFile(FOs, path);
  if (!settings.Read) return;
  FSettings.Save(settings.File);
  FConfirmation.Save(settings.File);
  WriteIniFile(FOs, path, settings.File);
}

