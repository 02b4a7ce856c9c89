// The sizes of the design's windows, in pixels at 96 dots per inch in Tahoma 8 pt. The Win32 face
// scales them to its screen; the Qt face, which shows the desktop's font, to that font
// (qt/font_sizes.h).
#pragma once

#include <algorithm>
#include <array>

#include "views.h"

// TForm1's client area, and the About box's.
inline constexpr int kMainWindowClientWidth = 676;
inline constexpr int kMainWindowClientHeight = 585;
inline constexpr int kAboutBoxClientWidth = 464;
inline constexpr int kAboutBoxClientHeight = 298;

// `Lv`'s columns as the window starts; the Folder column never gets narrower than it starts.
inline constexpr std::array<int, kQueueColumns> kQueueColumnWidths = {285, 91, 128, 118};

// The Folder column takes the width that the other columns leave of the list, and at least
// `leastWidth` (its starting width, scaled to the face's screen).
inline int FolderColumnWidth(int listWidth, int otherColumnsWidth, int leastWidth) {
  return std::max(leastWidth, listWidth - otherColumnsWidth);
}
