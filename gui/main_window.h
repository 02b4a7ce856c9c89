// The main window TForm1: the header, the "  Main  " page with the folder queue, the
// "  Settings  " page, the main menu, the tray icon with its menu, and the About box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QIcon>
#include <QMainWindow>

#include "gui_paths.h"
#include "report_lists.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QUrl;
class TBatch;
class TFrmAbout;
class TLinkLabel;
class TSettingsPage;

// What the window reaches outside itself; tests replace each part.
struct TFormServices {
  TGuiPaths Paths;
  // The folder-browse dialog: true and the chosen folder, false when cancelled.
  std::function<bool(QWidget* owner, const QString& title, QString& folder)> BrowseForFolder;
  // Whether the desktop shows tray icons; asked each time the window would go to the tray.
  std::function<bool()> TrayAvailable;
  // Opens an address or a local file with the desktop's program for it; failures are ignored.
  std::function<void(const QUrl& url)> OpenUrl;
  // Ends the message loop once the running handler has returned, without closing the window.
  std::function<void()> EndProgram;
  // The system's default sound.
  std::function<void()> Beep;
  // Tells the user something and waits until it has been read.
  std::function<void(QWidget* owner, const QString& text)> ShowMessage;
  // A batch processes window messages at most once per this many milliseconds of the platform's
  // tick counter; tests pump at every point so that a click they queue is served where they
  // expect it.
  std::uint32_t PumpIntervalMs = 0;
};

TFormServices DefaultFormServices(TPlatform& os);

// The window is shown at start unless two or more parameters follow the program path.
bool MainWindowShownAtStart(const QStringList& arguments);

// The maker's web page, a setting of the build.
QString WebAddress();

// The program's icon, also the window's and the tray icon's.
QIcon ProgramIcon();

class TForm1 : public QMainWindow {
  Q_OBJECT

public:
  TForm1(TPlatform& os, TFormServices services, QWidget* parent = nullptr);
  ~TForm1() override;

  // Appends a row for `folder` unless the queue holds it already (letter case ignored). The root
  // of the file system is never queued: the user is told so instead.
  void QueueFolder(const QString& folder);
  // Queues the folders that dropped names stand for. False, and nothing queued, while a batch
  // runs (`Delete` disabled).
  bool AddDroppedFolders(const QList<QUrl>& urls);

  // Show/Hide Window, in its two halves. Where the desktop has no tray the window is minimised
  // instead of hidden, so the taskbar can always bring it back.
  void HideToTray();
  void BringBackFromTray();
  // True while the window is hidden to the tray, or minimised in its stead.
  bool HiddenToTray() const;

  TFailedFiles& FailedFiles() { return FFailedFiles; }
  TSimulatedFiles& SimulatedFiles() { return FSimulatedFiles; }

  void opnFldClick();
  // Runs the whole batch and returns when it has ended (gui/batch.h).
  void DeleteClick();
  void btnStopClick();
  void Timer1Timer();
  void SelectDirectory1Click();
  void PopupMenu2Popup();
  void ClearSelected1Click();
  void ClearAll1Click();
  void TabSheet1Show();
  void Exit1Click();
  void Exit2Click();
  void ShowWindow1Click();
  void TrayIcon1DblClick();
  void About1Click();
  void About2Click();
  void Homepage1Click();
  void Homepage2Click();
  void Label9Click();
  void OpenEula1Click();
  void OpenChangelog1Click();
  // The settings page's two "Open Logs Folder..." buttons; the window holds the report paths.
  void btnOpenFailedDeletionsFolderClick();
  void btnOpenSimulationFolderClick();

protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose
  void showEvent(QShowEvent* event) override;    // FormShow
  // Stands in for the list view's replaced window procedure: drops on Lv, and its width.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  void CreateHeader(QWidget* parent);
  QWidget* CreateMainPage();
  void CreateQueueList(QWidget* parent);
  void CreateMenus();
  void CreateTray();
  void ConnectHandlers();
  void FormCreate();

  void PC1Change(int index);
  bool ListViewDragEvent(QEvent* event);
  void FitFolderColumn();
  void OpenHomepage();
  void OpenDocument(const QString& fileName);
  void OpenReportsFolder(const NativeString& folder);
  void SaveSettingsOnce();

  TPlatform& FOs;
  TFormServices FServices;
  QIcon FFolderIcon;
  TFailedFiles FFailedFiles;
  TSimulatedFiles FSimulatedFiles;
  bool FFirstShow = true;
  bool FSettingsSaved = false;  // the program ends after its one save

  QWidget* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QWidget* Panel11 = nullptr;
  TLinkLabel* Label9 = nullptr;
  QTabWidget* PC1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  TSettingsPage* TabSheet2 = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* opnFld = nullptr;
  QPushButton* Delete = nullptr;
  QPushButton* btnStop = nullptr;
  QTreeWidget* Lv = nullptr;
  QWidget* Panel3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer* Timer1 = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QAction* SelectDirectory1 = nullptr;
  QAction* OpenChangelog1 = nullptr;
  QAction* OpenEula1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* Homepage1 = nullptr;
  QAction* About1 = nullptr;

  QMenu* PopupMenu2 = nullptr;
  QAction* ClearSelected1 = nullptr;
  QAction* ClearAll1 = nullptr;

  QSystemTrayIcon* TrayIcon1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* ShowWindow1 = nullptr;
  QAction* Homepage2 = nullptr;
  QAction* About2 = nullptr;
  QAction* Exit2 = nullptr;

  TFrmAbout* FrmAbout = nullptr;
  std::unique_ptr<TBatch> FBatch;
};
