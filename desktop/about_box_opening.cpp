/*
 * Both menu handlers ask the box's Showing before choosing what to call.
 */
#include "about_box_opening.h"

void OpenAboutFromMainMenu(TAboutView& box) {
  if (!box.Showing()) box.ShowCentredOnOwner();
}

void OpenAboutFromTray(TAboutView& box) {
  if (box.Showing()) box.BringForward();
  else box.ShowInOwnPlace();
}
