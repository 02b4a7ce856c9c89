// When the About box opens. Each showing runs a modal loop of its own, so a menu that asks while
// the box shows never opens it again: a second loop would nest inside the first.
#pragma once

#include "views.h"

// About1, the main menu's: centred on the main window; nothing while the box shows.
void OpenAboutFromMainMenu(TAboutView& box);
// About2, the tray menu's: in the box's own place; while it shows, it comes to the front.
void OpenAboutFromTray(TAboutView& box);
