// The main window's menus: the main menu MainMenu1, the tray menu PopupMenu1 and the queue list's
// menu PopupMenu2. Each item's command id stands for it in WM_COMMAND.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

enum TMenuCommand : UINT {
  mcSelectDirectory1 = 200,
  mcOpenChangelog1,
  mcOpenEula1,
  mcExit1,
  mcHomepage1,
  mcAbout1,
  mcShowWindow1,
  mcHomepage2,
  mcAbout2,
  mcExit2,
  mcClearSelected1,
  mcClearAll1,
  mcStop1,
};

// File (Select Directory..., Open Changelog, Open EULA, Exit) and Help (Homepage, About).
HMENU CreateMainMenu1();
// Show/Hide Window, Stop, Homepage, About, Exit.
HMENU CreatePopupMenu1();
// Clear Selected, Clear All.
HMENU CreatePopupMenu2();

// The command of the item named `name` ("Exit1", "ClearAll1"...); none for another name.
std::optional<TMenuCommand> MenuCommandNamed(std::string_view name);

// Opens `menu` at `place` (screen pixels) for `owner`, whose window receives the chosen command.
void ShowPopupMenu(HMENU menu, HWND owner, POINT place);
