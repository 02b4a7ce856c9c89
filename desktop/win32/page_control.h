// A page control (PC1, PageControl1, PageControl2): a tab control whose pages are panels over its
// display area, the selected one shown.
#pragma once

#include <windows.h>

#include <vector>

#include "controls.h"

class TPageControl {
public:
  TPageControl(HWND parent, int id, int tabHeight, HFONT font);

  HWND Handle() const { return FHandle; }
  // A new page at the end; the first page added is shown.
  HWND AddPage(const wchar_t* caption, int id);
  HWND Page(int index) const { return FPages[static_cast<std::size_t>(index)]; }
  int Current() const;
  // Turns to `index` as code does (no notification); false when it was there already.
  bool Select(int index);
  // After the user picked a tab (TCN_SELCHANGE): shows its page alone.
  void ShowCurrentPage();
  // Places the control at `area` of its parent, its pages filling the display area.
  void Move(const RECT& area);

private:
  HWND FHandle;
  std::vector<HWND> FPages;
};
