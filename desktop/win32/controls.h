// The building blocks of the Win32 face: places at 96 dots per inch scaled to the screen, fonts,
// child controls with their ids, plain panels that host them, link labels and hints.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

// A length at 96 dots per inch, in pixels of the screen.
int Scaled(int pixels);

// Registers a window class of this program once; later calls for the same name change nothing.
void RegisterWindowClass(const wchar_t* name, WNDPROC windowProc, HBRUSH background = nullptr,
                         HICON icon = nullptr, HICON smallIcon = nullptr);

// A place in the parent's client area, at 96 dots per inch.
struct TPlace {
  int Left;
  int Top;
  int Width;
  int Height;
};

// A font owned by its holder.
class TFont {
public:
  TFont() = default;
  explicit TFont(HFONT font) : FFont(font) {}
  TFont(TFont&& other) noexcept : FFont(std::exchange(other.FFont, nullptr)) {}
  TFont& operator=(TFont&& other) noexcept {
    std::swap(FFont, other.FFont);
    return *this;
  }
  ~TFont() {
    if (FFont) DeleteObject(FFont);
  }
  HFONT Get() const { return FFont; }

private:
  HFONT FFont = nullptr;
};

enum TFontStyle { fsPlain = 0, fsBold = 1, fsUnderline = 2 };

TFont PointFont(const wchar_t* face, int points, int styles = fsPlain);
TFont PixelFont(const wchar_t* face, int pixels, int styles = fsPlain);

// A child window with its id and font at `place`.
HWND NewControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                const TPlace& place, int id, HFONT font, DWORD exStyle = 0);

// A flat panel without caption, filled with `colour` (CLR_INVALID: the dialog colour). The
// commands and notifications of its controls go on to its top-level window, which handles every
// control of the window by id.
HWND NewPanel(HWND parent, const TPlace& place, int id, COLORREF colour = CLR_INVALID);

// Moves a window to `area` in its parent's client pixels.
void MoveTo(HWND window, const RECT& area);

// The text colour of a label (a static control) on a panel.
void SetTextColour(HWND label, COLORREF colour);

// Makes a label act on a left click (STN_CLICKED) and show a hand cursor.
void MakeLink(HWND label);
// For a window proc's WM_SETCURSOR: true when the cursor is over a link and now a hand.
bool SetLinkCursor(WPARAM window);

// A label's text colour and its parent's background, for WM_CTLCOLORSTATIC.
LRESULT LabelColours(HDC dc, HWND label, HBRUSH background, COLORREF backgroundColour);

// A tooltip window of `owner` that shows each control's hint.
HWND NewHintWindow(HWND owner);
void AddHint(HWND hints, HWND control, const wchar_t* text);

// Sizes a label to its one line of text, keeping its top left corner.
void FitToText(HWND label);

// The text of a window.
std::wstring WindowText(HWND window);
