/*
 * Wraps a tab control and keeps one panel per tab in the same order, so a tab's index also finds
 * its page in FPages. The tab control holds the selection, and ShowCurrentPage makes the panels
 * match it, both after Select and after a user's click.
 */
#include "page_control.h"

#include <commctrl.h>

TPageControl::TPageControl(HWND parent, int id, int tabHeight, HFONT font)
    : FHandle(NewControl(parent, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         TPlace{0, 0, 100, 100}, id, font, WS_EX_CONTROLPARENT)) {
  // The height is kept for every tab; the width (0) is used by fixed-width tabs only.
  SendMessageW(FHandle, TCM_SETITEMSIZE, 0, MAKELPARAM(0, Scaled(tabHeight)));
}

HWND TPageControl::AddPage(const wchar_t* caption, int id) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(caption);
  const auto index = static_cast<int>(FPages.size());
  SendMessageW(FHandle, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  const HWND page = NewPanel(FHandle, TPlace{0, 0, 10, 10}, id);
  if (index != 0) ShowWindow(page, SW_HIDE);
  FPages.push_back(page);
  return page;
}

int TPageControl::Current() const {
  return static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
}

bool TPageControl::Select(int index) {
  if (Current() == index) return false;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages have to be switched here.
  SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowCurrentPage();
  return true;
}

void TPageControl::ShowCurrentPage() {
  const int current = Current();
  for (std::size_t index = 0; index < FPages.size(); ++index)
    ShowWindow(FPages[index], static_cast<int>(index) == current ? SW_SHOW : SW_HIDE);
}

void TPageControl::Move(const RECT& area) {
  MoveTo(FHandle, area);
  // Pages are children of the tab control, so the rectangle starts at its corner: an area from
  // 10,20 to 310,220 gives 0,0 to 300,200, before TCM_ADJUSTRECT takes off the tabs and borders.
  RECT display{0, 0, area.right - area.left, area.bottom - area.top};
  SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (HWND page : FPages) MoveTo(page, display);
}
