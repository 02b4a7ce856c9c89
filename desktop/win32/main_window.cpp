#include "main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cassert>
#include <iterator>

#include "about_box.h"
#include "about_box_opening.h"
#include "dropped_files.h"
#include "menus.h"
#include "page_control.h"
#include "pictures.h"
#include "product.h"
#include "product_texts.h"
#include "queue_list.h"
#include "resource_ids.h"
#include "settings_page_window.h"
#include "single_instance.h"
#include "tray_icon.h"
#include "utf8_text.h"
#include "window_sizes.h"

namespace {

constexpr const wchar_t* kFormProperty = L"QuellixForm";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kHeaderHeight = 57;
constexpr int kPanel11Width = 185;
constexpr COLORREF kHeaderColour = RGB(36, 138, 204);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr UINT kMarqueeStepMs = 30;

// The form's own controls; the settings page numbers its controls from 990 on.
enum TControlId : int {
  // The numbers run from 100 to 114, clear of the settings page's range.
  idPanel1 = 100, idImage1, idLabel2, idPanel11, idLabel9, idPC1, idTabSheet1, idTabSheet2,
  idPanel2, idopnFld, idDelete, idbtnStop, idLv, idPanel3, idProgressBar1,
};

// The margins around PC1 (Panel6 above, Panel8 left, Panel9 right, Panel7 below), beside Lv
// (Panel4, Panel5), and Panel3's inner border with its two strips.
constexpr int kPageTop = 15, kPageLeft = 11, kPageRight = 10, kPageBottom = 12;
constexpr int kListLeft = 8, kListRight = 9;
// The bar thus runs from 14 to 52 - 14 = 38 in Panel3, which is the height of 24 it is created
// with.
constexpr int kPanel2Height = 62, kPanel3Height = 52, kBarInset = 8 + 6;

RECT CentredOnWorkArea(int width, int height) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = (work.left + work.right - width) / 2;
  const int top = (work.top + work.bottom - height) / 2;
  return RECT{left, top, left + width, top + height};
}

RECT Area(int left, int top, int right, int bottom) {
  // Keeps a width or height from going negative when the window is too small: left 11 and right 5
  // give right 11, an empty area.
  return RECT{left, top, std::max(left, right), std::max(top, bottom)};
}

}  // namespace

TForm1::TForm1(TPlatform& os, TDesktopServices services)
    : FServices(std::move(services)),
      FFormFont(PointFont(L"Tahoma", 8)),
      FBoldFont(PointFont(L"Tahoma", 8, fsBold)),
      FUnderlinedFont(PointFont(L"Tahoma", 8, fsUnderline)),
      FNameFont(PointFont(L"Tahoma", 14)) {
  CreateFormWindow();
  CreateControls();
  // This object is passed twice, as main view and as queue view. All controls must exist by now,
  // since the core may use them from here on, and WindowProc starts to deliver messages once FCore
  // is set.
  FCore = std::make_unique<TMainForm>(os, FServices, *this, *this, *FSettingsPage);
  // Comes before FormCreate, so that the page is already connected when the core loads the
  // settings.
  FSettingsPage->ConnectTo(FCore->Settings());
  FormCreate();
  // The box needs the window as its owner. Its actions look up FServices and FCore only when a
  // link is clicked.
  FFrmAbout = std::make_unique<TFrmAbout>(
      FHandle, WebAddress(),
      TFrmAbout::TActions{[this](const NativeString& address) { FServices.OpenWebAddress(address); },
                          [this] { FCore->OpenEula1Click(); }});
}

// No message reaches the core while the window takes itself apart.
TForm1::~TForm1() {
  KillTimer(FHandle, kTimer1);
  TrayIcon1->Hide();
  // The box goes before the window that owns it, while its own destructor still finds a live
  // handle.
  FFrmAbout.reset();
  // From here on WindowProc finds no form and leaves the messages of DestroyWindow to the system.
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  DestroyWindow(FHandle);
  // The popup menus belong to no window and must be destroyed by hand; MainMenu1 goes with the
  // window it is attached to.
  DestroyMenu(PopupMenu1);
  DestroyMenu(PopupMenu2);
}

void TForm1::CreateFormWindow() {
  RegisterWindowClass(kClassName, WindowProc, GetSysColorBrush(COLOR_BTNFACE), ProgramIcon(false),
                      ProgramIcon(true));
  MainMenu1 = CreateMainMenu1();
  RECT frame{0, 0, Scaled(kMainWindowClientWidth), Scaled(kMainWindowClientHeight)};
  // TRUE makes room for the menu bar, so that the client area keeps its intended size.
  AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
  const RECT place = CentredOnWorkArea(frame.right - frame.left, frame.bottom - frame.top);
  const std::wstring caption = MainWindowCaption();
  // The result isn't needed: WindowProc receives `this` with WM_NCCREATE and stores the handle in
  // FHandle before the call returns.
  CreateWindowExW(0, kClassName, caption.c_str(), kStyle, place.left, place.top, place.right - place.left,
                  place.bottom - place.top, nullptr, MainMenu1, GetModuleHandleW(nullptr), this);
  assert(FHandle);
  FHints = NewHintWindow(FHandle);
}

HWND TForm1::Named(const char* name, HWND control) {
  // A name that is already present keeps its first handle, as emplace doesn't overwrite.
  FControls.emplace(name, control);
  return control;
}

void TForm1::CreateControls() {
  CreateHeader();
  PC1 = std::make_unique<TPageControl>(FHandle, idPC1, 23, FFormFont.Get());
  Named("PC1", PC1->Handle());
  TabSheet1 = Named("TabSheet1", PC1->AddPage(L"  Main  ", idTabSheet1));
  CreateMainPage();
  TabSheet2 = Named("TabSheet2", PC1->AddPage(L"  Settings  ", idTabSheet2));
  // The settings page is built on TabSheet2 and adds to the shared hint window, so both must exist
  // before it.
  FSettingsPage = std::make_unique<TSettingsPageWindow>(
      TabSheet2, TSettingsPageFonts{FFormFont.Get(), FBoldFont.Get(), FUnderlinedFont.Get()}, FHints);
  PopupMenu1 = CreatePopupMenu1();
  PopupMenu2 = CreatePopupMenu2();
  TrayIcon1 = std::make_unique<TTrayIcon>(FHandle, kTrayIconMessage, ProgramIcon(true));
  // Always running; it writes only while a folder runs.
  SetTimer(FHandle, kTimer1, kTimer1IntervalMs, nullptr);
  // Called directly, because the WM_SIZE messages of creation get only default handling while
  // there is no core. It touches every page, so it must follow all the controls above.
  Layout();
}

void TForm1::CreateHeader() {
  Panel1 = Named("Panel1",
                 NewPanel(FHandle, {0, 0, kMainWindowClientWidth, kHeaderHeight}, idPanel1, kHeaderColour));
  Named("Image1", NewPictureLabel(Panel1, IDI_LOGO_HEADER, 12, 0, 107, 65, idImage1));
  const std::wstring product = NativeFromUtf8(kProductName);
  const HWND label2 = Named("Label2", NewControl(Panel1, L"STATIC", product.c_str(), SS_LEFT | SS_NOPREFIX,
                                                 {131, 18, 200, 30}, idLabel2, FNameFont.Get()));
  SetTextColour(label2, kWhite);
  FitToText(label2);
  // Panel11 lies inside Panel1 so that Layout can move it to the right edge. Clicks on Label9
  // within it still reach this window, as panels pass commands straight to the top.
  const HWND panel11 = Named(
      "Panel11", NewPanel(Panel1, {0, 0, kPanel11Width, kHeaderHeight}, idPanel11, kHeaderColour));
  const std::wstring address = WebAddressText(WebAddress());
  Label9 = Named("Label9", NewControl(panel11, L"STATIC", address.c_str(), SS_LEFT | SS_NOPREFIX,
                                      {0, 0, kPanel11Width, 16}, idLabel9, FBoldFont.Get()));
  SetTextColour(Label9, kWhite);
  MakeLink(Label9);
  // Layout reads the label's size to align it to the right, so it must already fit its text.
  FitToText(Label9);
}

void TForm1::CreateMainPage() {
  // The position and the width of 100 are provisional; Layout sets the real ones, for Panel3 and
  // the progress bar too.
  Panel2 = Named("Panel2", NewPanel(TabSheet1, {0, 0, 100, kPanel2Height}, idPanel2));
  opnFld = Named("opnFld", NewControl(Panel2, L"BUTTON", L"Add Folder...", BS_PUSHBUTTON | WS_TABSTOP,
                                      {7, 21, 130, 25}, idopnFld, FFormFont.Get()));
  AddHint(FHints, opnFld, L"Browse...");
  Delete = Named("Delete", NewControl(Panel2, L"BUTTON", L"Delete", BS_PUSHBUTTON | WS_TABSTOP,
                                      {143, 21, 105, 25}, idDelete, FBoldFont.Get()));
  // Stop starts disabled and stays so until the core enables cmStop.
  btnStop = Named("btnStop", NewControl(Panel2, L"BUTTON", L"Stop", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
                                        {254, 21, 105, 25}, idbtnStop, FFormFont.Get()));
  Lv = Named("Lv", NewQueueList(TabSheet1, idLv, FFormFont.Get()));
  Panel3 = Named("Panel3", NewPanel(TabSheet1, {0, 0, 100, kPanel3Height}, idPanel3));
  ProgressBar1 = Named("ProgressBar1", NewControl(Panel3, PROGRESS_CLASSW, L"", 0, {8, kBarInset, 84, 24},
                                                  idProgressBar1, nullptr));
}

// The start-up steps, in the product's order; the core loads the settings and makes the report
// folders.
void TForm1::FormCreate() {
  PC1->Select(0);
  TrayIcon1->SetHint(NativeFromUtf8(kProductName));
  AdmitDropsFromLowerRights();
  FCore->FormCreate();
  // The property must be in place before the procedure is replaced, because ListViewWindowProc
  // uses it from its first message without a check for null.
  SetPropW(Lv, kFormProperty, this);
  FOrgListViewWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Lv, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListViewWindowProc)));
  // Drops are accepted last, when the core has started and the list's new procedure is there to
  // receive them.
  DragAcceptFiles(Lv, TRUE);
  AddHint(FHints, Lv, L"Drag & Drop");
}

void TForm1::Layout() {
  RECT client;
  GetClientRect(FHandle, &client);
  MoveWindow(Panel1, 0, 0, client.right, Scaled(kHeaderHeight), TRUE);
  // In a window narrower than the panel the left edge stays at 0 instead of going negative.
  MoveWindow(Control("Panel11"), std::max(0, static_cast<int>(client.right) - Scaled(kPanel11Width)), 0,
             Scaled(kPanel11Width), Scaled(kHeaderHeight), TRUE);
  RECT link;
  GetWindowRect(Label9, &link);
  const int linkWidth = link.right - link.left;
  const int linkHeight = link.bottom - link.top;
  // Right-aligned, 8 from the panel's edge: at 96 dots per inch a link 100 wide starts at 185 - 8
  // - 100 = 77.
  MoveWindow(Label9, Scaled(kPanel11Width - 8) - linkWidth, (Scaled(kHeaderHeight) - linkHeight) / 2,
             linkWidth, linkHeight, TRUE);
  PC1->Move(Area(Scaled(kPageLeft), Scaled(kHeaderHeight + kPageTop), client.right - Scaled(kPageRight),
                 client.bottom - Scaled(kPageBottom)));

  RECT page;
  // Read only after PC1 has moved, since the page's size follows from it.
  GetClientRect(TabSheet1, &page);
  MoveTo(Panel2, Area(0, 0, page.right, Scaled(kPanel2Height)));
  // The list takes what the two panels leave: on a page 400 high at 96 dots per inch it runs from
  // 62 to 400 - 52 = 348.
  MoveTo(Lv, Area(Scaled(kListLeft), Scaled(kPanel2Height), page.right - Scaled(kListRight),
                  page.bottom - Scaled(kPanel3Height)));
  MoveTo(Panel3, Area(0, page.bottom - Scaled(kPanel3Height), page.right, page.bottom));
  MoveTo(ProgressBar1, Area(Scaled(8), Scaled(kBarInset), page.right - Scaled(8),
                            Scaled(kPanel3Height - kBarInset)));
  // Must follow the list's move, because the Folder column takes the width the other columns
  // leave.
  FitFolderColumn(Lv);
  FSettingsPage->Layout();
}

HWND TForm1::Control(std::string_view name) const {
  const auto found = FControls.find(name);
  // The form's own names are searched first, and any other name is left to the settings page.
  return found != FControls.end() ? found->second : FSettingsPage->Control(name);
}

HMENU TForm1::Menu(std::string_view name) const {
  if (name == "MainMenu1") return MainMenu1;
  if (name == "PopupMenu1") return PopupMenu1;
  assert(name == "PopupMenu2");
  return PopupMenu2;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Stored here because creation sends more messages before CreateWindowExW returns. WM_NCCREATE
    // itself then goes on to the default handling, which must accept it for creation to continue.
    form->FHandle = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until the core exists, and once the window goes, the window is the system's.
  if (!form || !form->FCore) return DefWindowProcW(window, message, wParam, lParam);
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      if (Notify(*reinterpret_cast<const NMHDR*>(lParam))) return 0;
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != Lv) break;
      PopupMenu2Popup(lParam);
      return 0;
    case WM_TIMER:
      if (wParam != kTimer1) break;
      FCore->Batch().Timer1Timer();
      return 0;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) FCore->FormShow();
      break;
    case WM_CLOSE:
      FormClose();
      return 0;
    case kTrayIconMessage:
      TrayIcon1Event(LOWORD(lParam));
      return 0;
    case WM_COPYDATA:
      if (FoldersHandedOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam))) return TRUE;
      break;
  }
  if (message == TTrayIcon::TaskbarCreatedMessage()) TrayIcon1->TaskbarCreated();
  return DefWindowProcW(FHandle, message, wParam, lParam);
}

// Lv's replacement window procedure: drops are the window's, the rest the list's own.
LRESULT CALLBACK TForm1::ListViewWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = static_cast<TForm1*>(GetPropW(list, kFormProperty));
  const WNDPROC original = form->FOrgListViewWndProc;
  if (message == WM_DROPFILES) {
    form->AddDroppedFolders(reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  // This is the list's last message. The form and the original procedure were read above, so the
  // call below still works without the property.
  if (message == WM_NCDESTROY) RemovePropW(list, kFormProperty);
  return CallWindowProcW(original, list, message, wParam, lParam);
}

// Names are read only while drops are taken; the drop is released either way.
void TForm1::AddDroppedFolders(HDROP drop) {
  if (FCore->DropAllowed()) FCore->AddDroppedFolders(DroppedNames(drop));
  DragFinish(drop);
}

// The later start is answered through ReplyMessage before the folders are queued; its data was
// read whole before that, while the message still holds it.
bool TForm1::FoldersHandedOver(const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOverCopyData) return false;
  const std::string_view message(static_cast<const char*>(data.lpData), data.lpData ? data.cbData : 0);
  FCore->FoldersHandedOver(message, [](char answer) { ReplyMessage(static_cast<LRESULT>(answer)); });
  return true;
}

void TForm1::Command(UINT id, UINT code, HWND control) {
  if (!control) {
    MenuCommand(id);
    return;
  }
  if (code == BN_CLICKED && control == opnFld) FCore->opnFldClick();
  else if (code == BN_CLICKED && control == Delete) FCore->DeleteClick();
  else if (code == BN_CLICKED && control == btnStop) FCore->Batch().btnStopClick();
  else if (code == STN_CLICKED && control == Label9) FCore->OpenHomepage();
  else if (code == BN_CLICKED && control == Control("btnOpenFailedDeletionsFolder"))
    FCore->btnOpenFailedDeletionsFolderClick();
  else if (code == BN_CLICKED && control == Control("btnOpenSimulationFolder"))
    FCore->btnOpenSimulationFolderClick();
  else FSettingsPage->Command(control, static_cast<int>(code));
}

void TForm1::MenuCommand(UINT id) {
  switch (id) {
    case mcSelectDirectory1: FCore->SelectDirectory1Click(); break;
    case mcOpenChangelog1: FCore->OpenChangelog1Click(); break;
    case mcOpenEula1: FCore->OpenEula1Click(); break;
    case mcExit1: FCore->Exit1Click(); break;
    case mcExit2: MenuCommand(mcExit1); break;  // Exit2 clicks Exit1
    case mcHomepage1:
    case mcHomepage2: FCore->OpenHomepage(); break;
    case mcAbout1: About1Click(); break;
    case mcAbout2: About2Click(); break;
    case mcShowWindow1: FCore->ShowWindow1Click(); break;
    case mcStop1: FCore->Batch().btnStopClick(); break;
    case mcClearSelected1: FCore->ClearSelected1Click(); break;
    case mcClearAll1: FCore->ClearAll1Click(); break;
  }
}

bool TForm1::Notify(const NMHDR& header) {
  if (header.hwndFrom == PC1->Handle() && header.code == TCN_SELCHANGE) {
    // The page is switched before the core hears of it, so its handlers find the new page showing.
    PC1->ShowCurrentPage();
    PC1Change();
    return true;
  }
  // A column of Lv resized by the user: the Folder column takes what is left.
  if (GetParent(header.hwndFrom) == Lv && header.code == HDN_ITEMCHANGEDW &&
      reinterpret_cast<const NMHEADERW&>(header).iItem != qcFolder) {
    // The test leaves out the Folder column, because fitting changes its width and the
    // notification for that would lead back here.
    FitFolderColumn(Lv);
    return false;
  }
  return FSettingsPage->Notify(header);
}

void TForm1::PC1Change() {
  if (PC1->Current() == 0) FCore->TabSheet1Show();
  else FCore->Settings().TabSheet2Show();
}

// From the keyboard the menu opens at the list's top left corner.
void TForm1::PopupMenu2Popup(LPARAM place) {
  // These macros keep the sign, which matters on a monitor left of or above the main one: an x of
  // -100 would otherwise read as 65436.
  POINT at{GET_X_LPARAM(place), GET_Y_LPARAM(place)};
  if (place == -1) {
    RECT list;
    GetWindowRect(Lv, &list);
    at = POINT{list.left + Scaled(8), list.top + Scaled(8)};
  }
  // Runs before the menu opens, so that any change it makes to the items is already visible.
  FCore->PopupMenu2Popup();
  ShowPopupMenu(PopupMenu2, FHandle, at);
}

void TForm1::TrayIcon1Event(UINT mouseMessage) {
  if (mouseMessage == WM_LBUTTONDBLCLK) {
    MenuCommand(mcShowWindow1);  // TrayIcon1DblClick clicks ShowWindow1
  } else if (mouseMessage == WM_RBUTTONUP) {
    POINT at;
    GetCursorPos(&at);
    ShowPopupMenu(PopupMenu1, FHandle, at);
  }
}

// The settings are saved, and the program ends once the running handler has returned. A batch
// that runs keeps the window until it has unwound.
void TForm1::FormClose() {
  if (!FCore->FormCloseQuery()) return;
  FCore->FormClose();
  ShowWindow(FHandle, SW_HIDE);
  TrayIcon1->Hide();
  FServices.EndProgram();
}

void TForm1::About1Click() { OpenAboutFromMainMenu(*FFrmAbout); }
void TForm1::About2Click() { OpenAboutFromTray(*FFrmAbout); }

void TForm1::DispatchWindowMessage(MSG& message) {
  // Enter is offered to the settings page first, because IsDialogMessageW would use up the key
  // itself.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && FSettingsPage->EnterKey(message.hwnd))
    return;
  // True means the message has been handled in full, Tab between controls for example, and it must
  // not be dispatched again.
  if (IsDialogMessageW(FHandle, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TForm1::PumpMessages() {
  // Handlers run from here while the caller is still in the middle of its own work, so its state
  // must be consistent before the call.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchWindowMessage(message);
}

void TForm1::SetCommandEnabled(TCommand command, bool enabled) {
  switch (command) {
    case cmDelete: EnableWindow(Delete, enabled); break;
    case cmStop:
      EnableWindow(btnStop, enabled);
      EnableMenuItem(PopupMenu1, mcStop1, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
      break;
    case cmAddFolder: EnableWindow(opnFld, enabled); break;
    case cmClearSelected:
    case cmClearAll:
      EnableMenuItem(PopupMenu2, command == cmClearSelected ? mcClearSelected1 : mcClearAll1,
                     MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
      break;
    case kCommands: break;
  }
}

void TForm1::ShowMarquee(bool moving) {
  const LONG_PTR style = GetWindowLongPtrW(ProgressBar1, GWL_STYLE);
  if (moving) {
    // The bar needs the marquee style before the message that starts the movement; stopping goes
    // the other way round.
    SetWindowLongPtrW(ProgressBar1, GWL_STYLE, style | PBS_MARQUEE);
    SendMessageW(ProgressBar1, PBM_SETMARQUEE, TRUE, kMarqueeStepMs);
    return;
  }
  SendMessageW(ProgressBar1, PBM_SETMARQUEE, FALSE, 0);
  SetWindowLongPtrW(ProgressBar1, GWL_STYLE, style & ~LONG_PTR{PBS_MARQUEE});
  SendMessageW(ProgressBar1, PBM_SETPOS, 0, 0);
  // Neither a style change nor a position already 0 repaints the bar: under wine the marquee's
  // last block stayed on the screen.
  RedrawWindow(ProgressBar1, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

TWindowShowing TForm1::WindowShowing() const {
  // Tested first, because ShowWindowAs also minimises a window it hides, and IsIconic alone would
  // report that one as wsMinimised.
  if (!IsWindowVisible(FHandle)) return wsHidden;
  return IsIconic(FHandle) ? wsMinimised : wsNormal;
}

void TForm1::ShowWindowAs(TWindowShowing showing) {
  switch (showing) {
    case wsNormal:
      // SW_RESTORE both shows a hidden window and undoes minimising, so one call serves for either
      // state.
      ShowWindow(FHandle, SW_RESTORE);
      SetForegroundWindow(FHandle);
      break;
    case wsMinimised:
      ShowWindow(FHandle, SW_MINIMIZE);
      break;
    case wsHidden:
      // Hiding must come last: minimising a hidden window would make it visible again on the task
      // bar.
      ShowWindow(FHandle, SW_MINIMIZE);
      ShowWindow(FHandle, SW_HIDE);
      break;
  }
}

bool TForm1::ShowTrayIcon() { return TrayIcon1->Show(); }

void TForm1::HideTrayIcon() { TrayIcon1->Hide(); }

bool TForm1::TrayIconVisible() const { return TrayIcon1->Visible(); }

void TForm1::SetTrayHint(const NativeString& hint) { TrayIcon1->SetHint(hint); }

std::wstring TForm1::TrayHint() const { return TrayIcon1->Hint(); }

TAnswer TForm1::Ask(const TQuestion& question) {
  constexpr int kConfirmButton = 100;
  const std::wstring product = NativeFromUtf8(kProductName);
  const TASKDIALOG_BUTTON buttons[] = {{kConfirmButton, question.ConfirmCaption.c_str()},
                                       {IDCANCEL, question.CancelCaption.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = FHandle;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;  // Escape and the close box answer Cancel
  config.pszWindowTitle = product.c_str();
  config.pszMainIcon = TD_WARNING_ICON;
  config.pszMainInstruction = question.Instruction.c_str();
  config.pszContent = question.Details.c_str();
  config.cButtons = static_cast<UINT>(std::size(buttons));
  config.pButtons = buttons;
  config.nDefaultButton = IDCANCEL;
  if (!question.CheckBoxCaption.empty()) config.pszVerificationText = question.CheckBoxCaption.c_str();
  int pressed = IDCANCEL;
  BOOL checked = FALSE;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, &checked))) return TAnswer{};
  return TAnswer{pressed == kConfirmButton, checked != FALSE};
}

void TForm1::ShowMainPage() {
  // A tab control sends no TCN_SELCHANGE for a selection made by the program, so the core is told
  // here, and only when Select reports true.
  if (PC1->Select(0)) PC1Change();
}

void TForm1::AppendRow(const TQueueRow& cells) { AppendQueueRow(Lv, cells); }

void TForm1::SetCell(int row, TQueueColumn column, const NativeString& text) {
  SetQueueCell(Lv, row, column, text);
}

// The rows below move up by one, so row numbers held by the caller must follow.
void TForm1::DeleteRow(int row) { SendMessageW(Lv, LVM_DELETEITEM, static_cast<WPARAM>(row), 0); }

void TForm1::DeleteAllRows() { SendMessageW(Lv, LVM_DELETEALLITEMS, 0, 0); }

int TForm1::SelectedRow() const { return SelectedQueueRow(Lv); }
