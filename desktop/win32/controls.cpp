/*
 * Supplies the scaled lengths, fonts, controls and panels that the program's windows are built
 * from. What a control can't hold itself, such as a link mark, a text colour or a panel's brush,
 * is attached to its window handle as a property. SetTextColour, MakeLink and NewPanel write these
 * properties; LabelColours, SetLinkCursor and PanelProc read them when Windows asks for colours or
 * a cursor. PanelProc also hands the commands of its controls to the top-level window, so nested
 * panels need no handlers of their own.
 */
#include "controls.h"

#include <commctrl.h>

namespace {

constexpr const wchar_t* kPanelClass = L"QuellixPanel";
constexpr const wchar_t* kLinkProperty = L"QuellixLink";
constexpr const wchar_t* kTextColourProperty = L"QuellixTextColour";
constexpr const wchar_t* kBrushProperty = L"QuellixBrush";
constexpr const wchar_t* kColourProperty = L"QuellixColour";

int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // Falls back to 96 dots per inch when the screen reports nothing usable.
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

TFont NewFont(const wchar_t* face, int height, int styles) {
  LOGFONTW font{};
  // Callers pass a negative height, which Windows takes as the height of the characters without
  // the internal leading.
  font.lfHeight = height;
  font.lfWeight = (styles & fsBold) != 0 ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = (styles & fsUnderline) != 0 ? TRUE : FALSE;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return TFont(CreateFontIndirectW(&font));
}

COLORREF PanelColour(HWND panel) {
  // A missing property reads as 0, which is also black, so callers check the panel's brush before
  // relying on this colour.
  return static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropW(panel, kColourProperty)));
}

bool IsForwarded(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_CONTEXTMENU ||
         message == WM_DRAWITEM;
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  // GA_ROOT skips all panels in between, so a control in a panel within a panel reaches the
  // top-level window in one step.
  if (IsForwarded(message)) return SendMessageW(GetAncestor(panel, GA_ROOT), message, wParam, lParam);
  const auto brush = static_cast<HBRUSH>(GetPropW(panel, kBrushProperty));
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(panel, &client);
      // The panel class is registered without a background brush, so the panel has to fill itself
      // here.
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      // Labels with a colour of their own, and every label on a coloured panel.
      const auto label = reinterpret_cast<HWND>(lParam);
      if (!brush && !GetPropW(label, kTextColourProperty)) break;
      const COLORREF colour = brush ? PanelColour(panel) : GetSysColor(COLOR_BTNFACE);
      return LabelColours(reinterpret_cast<HDC>(wParam), label,
                          brush ? brush : GetSysColorBrush(COLOR_BTNFACE), colour);
    }
    case WM_SETCURSOR:
      // A child window's default handling offers WM_SETCURSOR to its parent first, with the
      // child's handle in wParam, which is how a label's cursor is decided here.
      if (SetLinkCursor(wParam)) return TRUE;
      break;
    case WM_NCDESTROY:
      RemovePropW(panel, kColourProperty);
      // The panel owns its brush. WM_NCDESTROY comes after the child windows are gone, so no label
      // can still ask for it.
      if (brush) DeleteObject(RemovePropW(panel, kBrushProperty));
      break;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

}  // namespace

void RegisterWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background, HICON icon,
                         HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

int Scaled(int pixels) {
  // Read once and kept for the whole run. MulDiv rounds to the nearest pixel: 25 at 144 dots per
  // inch is 37.5 and becomes 38.
  static const int dpi = ScreenDpi();
  return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI);
}

TFont PointFont(const wchar_t* face, int points, int styles) {
  static const int dpi = ScreenDpi();
  // A point is 1/72 inch: 8 points at 96 dots per inch are 10.67 pixels, so the height passed on
  // is -11.
  return NewFont(face, -MulDiv(points, dpi, 72), styles);
}

TFont PixelFont(const wchar_t* face, int pixels, int styles) {
  return NewFont(face, -Scaled(pixels), styles);
}

HWND NewControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                const TPlace& place, int id, HFONT font, DWORD exStyle) {
  const HWND control = CreateWindowExW(
      exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Scaled(place.Left), Scaled(place.Top),
      Scaled(place.Width), Scaled(place.Height), parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // The control only borrows the font, so its TFont must outlive it. With a null font the control
  // keeps its default one.
  if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

HWND NewPanel(HWND parent, const TPlace& place, int id, COLORREF colour) {
  RegisterWindowClass(kPanelClass, PanelProc);
  // No WS_CLIPCHILDREN: a group box paints only its frame and caption, so its parent must
  // paint what lies inside it.
  const HWND panel = NewControl(parent, kPanelClass, L"", WS_CLIPSIBLINGS, place,
                                id, nullptr, WS_EX_CONTROLPARENT);
  // Only a coloured panel gets the two properties; PanelProc takes a missing brush to mean the
  // dialog colour.
  if (panel && colour != CLR_INVALID) {
    SetPropW(panel, kBrushProperty, CreateSolidBrush(colour));
    SetPropW(panel, kColourProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour)));
  }
  return panel;
}

void MoveTo(HWND window, const RECT& area) {
  MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

// Stored one above the colour, so that black is not taken for "none".
void SetTextColour(HWND label, COLORREF colour) {
  // Black, 0, is stored as 1, and LabelColours takes the one off again.
  SetPropW(label, kTextColourProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour) + 1));
}

void MakeLink(HWND label) {
  // A static control reports clicks to its parent only with SS_NOTIFY.
  SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | SS_NOTIFY);
  SetPropW(label, kLinkProperty, reinterpret_cast<HANDLE>(1));
}

bool SetLinkCursor(WPARAM window) {
  if (!GetPropW(reinterpret_cast<HWND>(window), kLinkProperty)) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

LRESULT LabelColours(HDC dc, HWND label, HBRUSH background, COLORREF backgroundColour) {
  const auto stored = reinterpret_cast<UINT_PTR>(GetPropW(label, kTextColourProperty));
  SetTextColor(dc, stored != 0 ? static_cast<COLORREF>(stored - 1) : GetSysColor(COLOR_WINDOWTEXT));
  // Windows paints this colour behind the letters and the returned brush around them, so the two
  // must match or the text stands in a box.
  SetBkColor(dc, backgroundColour);
  return reinterpret_cast<LRESULT>(background);
}

HWND NewHintWindow(HWND owner) {
  // TTS_NOPREFIX keeps an ampersand in a hint, as in "Drag & Drop".
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void AddHint(HWND hints, HWND control, const wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tool is named by its window handle, and the tooltip watches that window's mouse messages
  // itself, so no message loop has to relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring WindowText(HWND window) {
  // One character more for the terminating null, which the resize below cuts off again.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void FitToText(HWND label) {
  const std::wstring text = WindowText(label);
  const HDC dc = GetDC(label);
  // A fresh device context has the system font selected, so the label's own font must be selected
  // for the measured size to fit.
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  // The size is already in screen pixels and must not go through Scaled.
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
