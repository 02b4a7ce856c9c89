// What a user does to a Win32 window, as the tests do it: clicks, picks, typing, drops, menu
// items; and what the tests read back: the list's cells, boxes, menu states.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "main_window.h"
#include "menus.h"

// A click on a button, check box or radio button; nothing happens while it is disabled.
inline void Click(HWND control) { SendMessageW(control, BM_CLICK, 0, 0); }

// A left click on a label, and a right click, which a link ignores.
inline void ClickLabel(HWND label) {
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageW(label, WM_LBUTTONUP, 0, 0);
}
inline void RightClickLabel(HWND label) {
  SendMessageW(label, WM_RBUTTONDOWN, MK_RBUTTON, 0);
  SendMessageW(label, WM_RBUTTONUP, 0, 0);
}

inline bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

inline bool Enabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

// The user picks item `index` of a drop-down list: it is selected, and the list tells its
// window, as after a pick with the mouse.
inline void Pick(HWND combo, int index) {
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(combo), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The user selects entry `index` of a list box: it is selected, and the list tells its window.
inline void SelectEntry(HWND list, int index) {
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

// A list box's entries, top first.
inline std::vector<std::wstring> ListItems(HWND list) {
  std::vector<std::wstring> items;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Text typed into an edit box: the box tells its window of the change.
inline void Type(HWND edit, const std::wstring& text) { SetWindowTextW(edit, text.c_str()); }

// The command of a menu item reaches the window only while the item is enabled, as with a click.
inline bool MenuItemEnabled(HMENU menu, const char* name) {
  const UINT state = GetMenuState(menu, *MenuCommandNamed(name), MF_BYCOMMAND);
  return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}
inline void ClickMenuItem(TForm1& form, HMENU menu, const char* name) {
  ASSERT_TRUE(MenuItemEnabled(menu, name)) << name << " is disabled";
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(*MenuCommandNamed(name), 0), 0);
}

// The captions of a menu's items in order, "-" for a separator.
inline std::vector<std::wstring> MenuTexts(HMENU menu) {
  std::vector<std::wstring> texts;
  for (int item = 0; item < GetMenuItemCount(menu); ++item) {
    wchar_t text[100] = {};
    GetMenuStringW(menu, static_cast<UINT>(item), text, 100, MF_BYPOSITION);
    const bool separator = (GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    texts.push_back(separator ? L"-" : text);
  }
  return texts;
}

inline int RowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

inline std::wstring Cell(HWND list, int row, int column) {
  wchar_t text[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 1024;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

inline std::vector<std::wstring> Captions(HWND list) {
  std::vector<std::wstring> captions;
  for (int row = 0; row < RowCount(list); ++row) captions.push_back(Cell(list, row, qcFolder));
  return captions;
}

inline void SelectRow(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A drop of `names` from the shell: a DROPFILES block of wide names in moveable global memory, as
// DragQueryFileW reads it; the window releases it.
inline void Drop(HWND target, const std::vector<std::wstring>& names) {
  std::wstring list;
  for (const std::wstring& name : names) list += name + L'\0';
  list += L'\0';
  const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* files = static_cast<DROPFILES*>(GlobalLock(block));
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  CopyMemory(reinterpret_cast<char*>(files) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

// Actions for the next pump of a running batch: each posted as a window message, served there.
class TPumpedActions {
public:
  TPumpedActions() {
    static const bool registered = [] {
      WNDCLASSW actions{};
      actions.lpfnWndProc = Run;
      actions.hInstance = GetModuleHandleW(nullptr);
      actions.lpszClassName = L"QuellixTestActions";
      return RegisterClassW(&actions) != 0;
    }();
    (void)registered;
    FWindow = CreateWindowExW(0, L"QuellixTestActions", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TPumpedActions() { DestroyWindow(FWindow); }

  void InNextPump(std::function<void()> action) {
    FActions.push_back(std::move(action));
    PostMessageW(FWindow, WM_APP, 0, 0);
  }

private:
  static LRESULT CALLBACK Run(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TPumpedActions*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_APP || !self || self->FActions.empty())
      return DefWindowProcW(window, message, wParam, lParam);
    const std::function<void()> action = std::move(self->FActions.front());
    self->FActions.pop_front();
    action();
    return 0;
  }

  HWND FWindow = nullptr;
  std::deque<std::function<void()>> FActions;
};
