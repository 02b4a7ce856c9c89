// The main window TForm1 in Qt: the header, the "  Main  " page with the folder queue, the
// "  Settings  " page, the main menu, the tray icon with its menu, and the About box. It draws
// what the core decides, and each user action runs the core's handler.
#pragma once

#include <functional>
#include <memory>

#include <QIcon>
#include <QMainWindow>

#include "main_form.h"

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
class TFrmAbout;
class TLinkLabel;
class TSettingsPageWidget;

// What the window reaches outside itself: the core's services, and whether the desktop shows
// tray icons (asked each time the window would go to the tray).
struct TFormServices {
  TDesktopServices Core;
  std::function<bool()> TrayAvailable;
};

TFormServices DefaultFormServices(TPlatform& os);

// The program's icon, also the window's and the tray icon's.
QIcon ProgramIcon();

class TForm1 : public QMainWindow, public TMainView, public TQueueView {
  Q_OBJECT

public:
  TForm1(TPlatform& os, TFormServices services, QWidget* parent = nullptr);
  ~TForm1() override;

  TMainForm& Core() { return *FCore; }

  // TMainView
  void SetCommandEnabled(TCommand command, bool enabled) override;
  void ShowMarquee(bool moving) override;
  void ShowMainPage() override;
  void PumpMessages() override;
  TWindowShowing WindowShowing() const override;
  void ShowWindowAs(TWindowShowing showing) override;
  bool ShowTrayIcon() override;
  void HideTrayIcon() override;
  bool TrayIconVisible() const override;
  void SetTrayHint(const NativeString& hint) override;
  TAnswer Ask(const TQuestion& question) override;

  // TQueueView
  void AppendRow(const TQueueRow& cells) override;
  void SetCell(int row, TQueueColumn column, const NativeString& text) override;
  void DeleteRow(int row) override;
  void DeleteAllRows() override;
  int SelectedRow() const override;

protected:
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery, then FormClose
  void showEvent(QShowEvent* event) override;    // FormShow
  // Stands in for the list view's replaced window procedure: drops on Lv, its width, and Del.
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
  // Queues the folders that dropped names stand for. False, and nothing queued, while a batch
  // runs (`Delete` disabled).
  bool AddDroppedFolders(const QList<QUrl>& urls);
  void LvDeleteKey();
  bool ListViewDragEvent(QEvent* event);
  void FitFolderColumn();

  TFormServices FServices;
  QIcon FFolderIcon;

  QWidget* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QWidget* Panel11 = nullptr;
  TLinkLabel* Label9 = nullptr;
  QTabWidget* PC1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  TSettingsPageWidget* TabSheet2 = nullptr;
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
  QAction* Stop1 = nullptr;
  QAction* Homepage2 = nullptr;
  QAction* About2 = nullptr;
  QAction* Exit2 = nullptr;

  TFrmAbout* FrmAbout = nullptr;
  std::unique_ptr<TMainForm> FCore;
};
