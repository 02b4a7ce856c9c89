// The main window TForm1 in Win32 common controls: the header, the "  Main  " page with the
// folder queue, the "  Settings  " page, the main menu, the tray icon with its menu, and the
// About box. It draws what the core decides, and each user action runs the core's handler.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "controls.h"
#include "main_form.h"

class TFrmAbout;
class TPageControl;
class TSettingsPageWindow;
class TTrayIcon;

class TForm1 : public TMainView, public TQueueView {
public:
  // The main window's class, by which a later start finds it.
  static constexpr const wchar_t* kClassName = L"TForm1";
  // Timer1, which writes the running folder's elapsed time.
  static constexpr UINT_PTR kTimer1 = 1;
  static constexpr UINT kTimer1IntervalMs = 100;
  // TrayIcon1's mouse events.
  static constexpr UINT kTrayIconMessage = WM_APP + 1;

  // Makes the window, hidden: its controls, then the core, then the start-up steps.
  TForm1(TPlatform& os, TDesktopServices services);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return FHandle; }
  TMainForm& Core() { return *FCore; }
  TFrmAbout& FrmAbout() { return *FFrmAbout; }

  // The window's controls by their names, the settings page's too.
  HWND Control(std::string_view name) const;
  // "MainMenu1", "PopupMenu1" (the tray's) or "PopupMenu2" (the queue list's).
  HMENU Menu(std::string_view name) const;

  // Hands a message of the thread's queue to its window; Enter in a pattern editor first.
  void DispatchWindowMessage(MSG& message);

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
  // The common controls' task dialog, with the check box as its verification box.
  TAnswer Ask(const TQuestion& question) override;
  std::wstring TrayHint() const;

  // TQueueView
  void AppendRow(const TQueueRow& cells) override;
  void SetCell(int row, TQueueColumn column, const NativeString& text) override;
  void DeleteRow(int row) override;
  void DeleteAllRows() override;
  int SelectedRow() const override;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ListViewWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateFormWindow();
  void CreateControls();
  void CreateHeader();
  void CreateMainPage();
  void FormCreate();
  void Layout();
  HWND Named(const char* name, HWND control);

  void Command(UINT id, UINT code, HWND control);
  void MenuCommand(UINT id);
  bool Notify(const NMHDR& header);
  void PC1Change();
  void PopupMenu2Popup(LPARAM place);
  void TrayIcon1Event(UINT mouseMessage);
  void AddDroppedFolders(HDROP drop);
  bool FoldersHandedOver(const COPYDATASTRUCT& data);
  void FormClose();
  void About1Click();
  void About2Click();

  TDesktopServices FServices;
  HWND FHandle = nullptr;
  TFont FFormFont;
  TFont FBoldFont;
  TFont FUnderlinedFont;
  TFont FNameFont;
  HWND FHints = nullptr;
  std::map<std::string, HWND, std::less<>> FControls;

  HWND Panel1 = nullptr;
  HWND Label9 = nullptr;
  std::unique_ptr<TPageControl> PC1;
  HWND TabSheet1 = nullptr;
  HWND TabSheet2 = nullptr;
  HWND Panel2 = nullptr;
  HWND opnFld = nullptr;
  HWND Delete = nullptr;
  HWND btnStop = nullptr;
  HWND Lv = nullptr;
  HWND Panel3 = nullptr;
  HWND ProgressBar1 = nullptr;
  HMENU MainMenu1 = nullptr;
  HMENU PopupMenu1 = nullptr;
  HMENU PopupMenu2 = nullptr;
  WNDPROC FOrgListViewWndProc = nullptr;  // Lv's own window procedure

  std::unique_ptr<TSettingsPageWindow> FSettingsPage;
  std::unique_ptr<TTrayIcon> TrayIcon1;
  std::unique_ptr<TFrmAbout> FFrmAbout;
  std::unique_ptr<TMainForm> FCore;
};
