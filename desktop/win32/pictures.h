// The pictures of the program's resources, drawn from the same PNG files as the Qt face's and
// kept as icons, which keep their transparency on any background.
#pragma once

#include <windows.h>

// The picture `id` (resource_ids.h) at `width` by `height` pixels at 96 dots per inch, scaled to
// the screen; the caller destroys it (DestroyIcon).
HICON LoadPicture(int id, int width, int height);

// The program icon at the system's size for window captions (small) or task switching (large);
// shared, never destroyed.
HICON ProgramIcon(bool small);

// A label that shows the picture `id` of `width` by `height` at `place` in `parent`; the picture
// goes with the label.
HWND NewPictureLabel(HWND parent, int id, int left, int top, int width, int height, int controlId);
