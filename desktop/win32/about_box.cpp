/*
 * Builds the About box as a popup window owned by the main window, created hidden once and
 * afterwards only shown and hidden. The constructor makes the window and its controls and keeps
 * the handles that are needed later by name in FControls. A click arrives as WM_COMMAND in
 * HandleMessage, and Clicked compares the sender's handle with those names to choose one of the
 * actions handed in. Both Show methods place the window and then enter ShowModal, whose loop runs
 * while FShowing is true; Escape and WM_CLOSE end it by clearing that flag.
 */
#include "about_box.h"

#include <cassert>

#include "pictures.h"
#include "product_texts.h"
#include "resource_ids.h"
#include "window_sizes.h"

namespace {

constexpr const wchar_t* kClassName = L"TFrmAbout";
constexpr int kTextLeft = 42;
constexpr int kBandHeight = 53;
constexpr COLORREF kNavy = RGB(0, 0, 128);
// Without WS_VISIBLE the window starts hidden, until ShowModal shows it.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

TFrmAbout::TFrmAbout(HWND owner, const NativeString& webAddress, TActions actions)
    : FWebAddress(webAddress),
      FActions(std::move(actions)),
      FTextFont(PixelFont(L"Tahoma", 11)),
      FBoldFont(PixelFont(L"Tahoma", 11, fsBold)),
      FTitleFont(PixelFont(L"Tahoma", 13, fsBold)),
      FLinkFont(PixelFont(L"Tahoma", 11, fsBold | fsUnderline)) {
  RegisterWindowClass(kClassName, WindowProc, GetSysColorBrush(COLOR_BTNFACE));
  // The wanted size is that of the client area; AdjustWindowRectEx grows it by border and caption,
  // which makes left and top negative, so the size is taken as differences.
  RECT frame{0, 0, Scaled(kAboutBoxClientWidth), Scaled(kAboutBoxClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  FHandle = CreateWindowExW(kExStyle, kClassName, L"About", kStyle, 0, 0, frame.right - frame.left,
                            frame.bottom - frame.top, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Set only after creation, so messages sent during CreateWindowExW find no box in WindowProc and
  // get the default handling.
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  FHints = NewHintWindow(FHandle);
  CreateControls();
}

TFrmAbout::~TFrmAbout() {
  // Windows destroys an owned window together with its owner, so the handle may already be gone.
  // Otherwise the pointer is cleared first, and the messages of DestroyWindow no longer reach this
  // object.
  if (!IsWindow(FHandle)) return;
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  DestroyWindow(FHandle);
}

void TFrmAbout::CreateControls() {
  NewControl(FHandle, L"STATIC", L"", SS_ETCHEDHORZ, {0, 0, kAboutBoxClientWidth, 2}, 0, nullptr);
  const HWND band = NewPanel(FHandle, {0, 2, kAboutBoxClientWidth, kBandHeight}, 0, RGB(255, 255, 255));
  // The picture is centred in the band: (53 - 44) / 2 gives a top of 4 after integer division.
  FControls.emplace("Image1", NewPictureLabel(band, IDI_LOGO_ABOUT, kTextLeft - 2,
                                              (kBandHeight - 44) / 2, 112, 44, 0));
  NewControl(FHandle, L"STATIC", L"", SS_ETCHEDHORZ, {0, 2 + kBandHeight, kAboutBoxClientWidth, 2}, 0,
             nullptr);

  NewLabel("Label1", AboutBoxProductName(), 86, FTitleFont.Get());
  NewLabel("Label2", AboutBoxVersion(), 108, FBoldFont.Get());
  for (HWND link : {NewLabel("Label3", WebAddressText(FWebAddress), 146, FLinkFont.Get()),
                    NewLabel("Label4", L"End User License Agreement", 168, FLinkFont.Get())}) {
    SetTextColour(link, kNavy);
    MakeLink(link);
  }
  const HWND like = NewPictureLabel(FHandle, IDI_LIKE, kTextLeft, 212, 36, 33, 0);
  const HWND share = NewPictureLabel(FHandle, IDI_SHARE, kTextLeft + 36 + 8, 212, 36, 33, 0);
  FControls.emplace("imgFacebookLike", like);
  FControls.emplace("imgTweet", share);
  MakeLink(like);
  MakeLink(share);
  AddHint(FHints, like, L"Like");
  AddHint(FHints, share, L"Share");
}

HWND TFrmAbout::NewLabel(const char* name, const std::wstring& text, int top, HFONT font) {
  const HWND label = NewControl(FHandle, L"STATIC", text.c_str(), SS_LEFT | SS_NOPREFIX,
                                {kTextLeft, top, kAboutBoxClientWidth - kTextLeft, 20}, 0, font);
  // The label is created as wide as the box allows, then shrunk, so that only the text itself
  // reacts to the mouse.
  FitToText(label);
  FControls.emplace(name, label);
  return label;
}

HWND TFrmAbout::Control(std::string_view name) const {
  const auto found = FControls.find(name);
  assert(found != FControls.end());
  return found->second;
}

NativeString TFrmAbout::LikePageUrl() const { return LikePageAddress(FWebAddress); }
NativeString TFrmAbout::SharePageUrl() const { return SharePageAddress(FWebAddress); }

LRESULT CALLBACK TFrmAbout::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<TFrmAbout*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!box) return DefWindowProcW(window, message, wParam, lParam);
  return box->HandleMessage(message, wParam, lParam);
}

LRESULT TFrmAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // IsDialogMessageW in ShowModal turns the Escape key into this command.
      if (LOWORD(wParam) == IDCANCEL) FShowing = false;  // Escape
      else if (HIWORD(wParam) == STN_CLICKED) Clicked(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CLOSE:
      // Not passed on to DefWindowProcW, which would destroy the window that the next showing
      // needs.
      FShowing = false;
      return 0;
    case WM_SETCURSOR:
      if (SetLinkCursor(wParam)) return TRUE;
      break;
    case WM_CTLCOLORSTATIC:
      return LabelColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                          GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  }
  return DefWindowProcW(FHandle, message, wParam, lParam);
}

void TFrmAbout::Clicked(HWND control) {
  if (control == Control("Label3")) FActions.OpenWebAddress(HomepageUrl());
  else if (control == Control("Label4")) FActions.OpenEula();
  else if (control == Control("imgFacebookLike")) FActions.OpenWebAddress(LikePageUrl());
  else if (control == Control("imgTweet")) FActions.OpenWebAddress(SharePageUrl());
}

void TFrmAbout::ShowCentredOnOwner() {
  RECT area;
  GetWindowRect(GetWindow(FHandle, GW_OWNER), &area);
  MoveCentredIn(area);
  ShowModal();
}

void TFrmAbout::ShowInOwnPlace() {
  // ShowModal sets the flag whichever method showed the box, so after ShowCentredOnOwner this
  // method leaves it where it stands.
  if (!FShownBefore) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(GetWindow(FHandle, GW_OWNER), MONITOR_DEFAULTTOPRIMARY), &monitor);
    MoveCentredIn(monitor.rcWork);
  }
  ShowModal();
}

void TFrmAbout::BringForward() {
  SetForegroundWindow(FHandle);
  SetActiveWindow(FHandle);
}

void TFrmAbout::MoveCentredIn(const RECT& area) {
  RECT frame;
  GetWindowRect(FHandle, &frame);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  // In an area from 0 to 1920 a box 400 wide gets left (0 + 1920 - 400) / 2 = 760.
  SetWindowPos(FHandle, nullptr, (area.left + area.right - width) / 2,
               (area.top + area.bottom - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Its own message loop until the box is closed, its owner disabled meanwhile.
void TFrmAbout::ShowModal() {
  FShownBefore = true;
  FShowing = true;
  const HWND owner = GetWindow(FHandle, GW_OWNER);
  // Remembered so that an owner that was already disabled stays disabled after the box closes.
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  ShowWindow(FHandle, SW_SHOW);
  SetForegroundWindow(FHandle);
  MSG message;
  // FShowing is tested first, so once the box is closed the loop doesn't wait for another message.
  // GetMessageW gives 0 for WM_QUIT and -1 on failure, and both end the loop.
  while (FShowing && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(FHandle, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  FShowing = false;
  // The owner first, so that it becomes the active window again.
  if (ownerEnabled) EnableWindow(owner, TRUE);
  ShowWindow(FHandle, SW_HIDE);
}
