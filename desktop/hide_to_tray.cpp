// Show/Hide Window: the main window's way into the tray and back, the same on every face.
#include "views.h"

void TMainView::HideToTray() { ShowWindowAs(ShowTrayIcon() ? wsHidden : wsMinimised); }

void TMainView::BringBackFromTray() {
  HideTrayIcon();
  ShowWindowAs(wsNormal);
}

// A window minimised with no icon in the tray is the one HideToTray left where the desktop has no
// tray.
bool TMainView::HiddenToTray() const {
  const TWindowShowing showing = WindowShowing();
  return showing == wsHidden || (showing == wsMinimised && !TrayIconVisible());
}
