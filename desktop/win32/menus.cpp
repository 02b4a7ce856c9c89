#include "menus.h"

#include <array>
#include <initializer_list>

namespace {

struct TMenuItem {
  std::string_view Name;
  TMenuCommand Command;
  const wchar_t* Caption;
};

constexpr std::array kItems = {
    TMenuItem{"SelectDirectory1", mcSelectDirectory1, L"Select Directory..."},
    TMenuItem{"OpenChangelog1", mcOpenChangelog1, L"Open Changelog"},
    TMenuItem{"OpenEula1", mcOpenEula1, L"Open EULA"},
    TMenuItem{"Exit1", mcExit1, L"Exit"},
    TMenuItem{"Homepage1", mcHomepage1, L"Homepage"},
    TMenuItem{"About1", mcAbout1, L"About"},
    TMenuItem{"ShowWindow1", mcShowWindow1, L"Show/Hide Window"},
    TMenuItem{"Stop1", mcStop1, L"Stop"},
    TMenuItem{"Homepage2", mcHomepage2, L"Homepage"},
    TMenuItem{"About2", mcAbout2, L"About"},
    TMenuItem{"Exit2", mcExit2, L"Exit"},
    TMenuItem{"ClearSelected1", mcClearSelected1, L"Clear Selected"},
    TMenuItem{"ClearAll1", mcClearAll1, L"Clear All"},
};

// Zero is free for this, since the command ids start at 200.
constexpr UINT kSeparator = 0;

const wchar_t* CaptionOf(TMenuCommand command) {
  for (const TMenuItem& item : kItems)
    if (item.Command == command) return item.Caption;
  // A command with no row in kItems would still get a menu item, but a blank one, so a new command
  // needs a row as well as its enum value.
  return L"";
}

// `commands` in order; kSeparator draws a line.
HMENU NewPopup(std::initializer_list<UINT> commands) {
  const HMENU menu = CreatePopupMenu();
  for (UINT command : commands) {
    if (command == kSeparator) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    else AppendMenuW(menu, MF_STRING, command, CaptionOf(static_cast<TMenuCommand>(command)));
  }
  return menu;
}

}  // namespace

HMENU CreateMainMenu1() {
  const HMENU bar = CreateMenu();
  // With MF_POPUP the third argument is a submenu handle, not a command id; destroying the bar
  // then destroys the submenu too.
  AppendMenuW(bar, MF_POPUP,
              reinterpret_cast<UINT_PTR>(NewPopup({mcSelectDirectory1, kSeparator, mcOpenChangelog1,
                                                   mcOpenEula1, kSeparator, mcExit1})),
              L"File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(NewPopup({mcHomepage1, mcAbout1})), L"Help");
  return bar;
}

HMENU CreatePopupMenu1() {
  return NewPopup({mcShowWindow1, mcStop1, kSeparator, mcHomepage2, mcAbout2, kSeparator, mcExit2});
}

HMENU CreatePopupMenu2() { return NewPopup({mcClearSelected1, kSeparator, mcClearAll1}); }

std::optional<TMenuCommand> MenuCommandNamed(std::string_view name) {
  for (const TMenuItem& item : kItems)
    if (item.Name == name) return item.Command;
  return std::nullopt;
}

void ShowPopupMenu(HMENU menu, HWND owner, POINT place) {
  // A menu of a window in the background closes only when its window is in front.
  SetForegroundWindow(owner);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, place.x, place.y, 0, owner, nullptr);
  // This empty message makes the owner handle its queue once more after the menu closes; without
  // it a tray menu opened again may vanish at once.
  PostMessageW(owner, WM_NULL, 0, 0);
}
