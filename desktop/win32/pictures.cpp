/*
 * Loads icons from the program's own resources and makes labels that own the icon they show.
 * NewPictureLabel stores the handle as a window property and subclasses the label, so
 * PictureLabelProc can find the icon again and free it when the label goes.
 */
#include "pictures.h"

#include <commctrl.h>

#include "controls.h"
#include "resource_ids.h"

namespace {

constexpr const wchar_t* kPictureProperty = L"QuellixPicture";

// Destroys the label's picture with the label.
LRESULT CALLBACK PictureLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR, DWORD_PTR) {
  // WM_NCDESTROY is the last message a window gets, so the label can no longer draw the icon, and
  // the subclass has to come off now.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(label, PictureLabelProc, 0);
    DestroyIcon(static_cast<HICON>(RemovePropW(label, kPictureProperty)));
  }
  return DefSubclassProc(label, message, wParam, lParam);
}

}  // namespace

HICON LoadPicture(int id, int width, int height) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                       Scaled(width), Scaled(height), LR_DEFAULTCOLOR));
}

HICON ProgramIcon(bool small) {
  // Each size is loaded once, on the first call, and kept; LR_SHARED leaves the handle to the
  // system.
  static const HICON smallIcon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_QUELLIX), IMAGE_ICON,
                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  static const HICON largeIcon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_QUELLIX), IMAGE_ICON,
                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
  return small ? smallIcon : largeIcon;
}

HWND NewPictureLabel(HWND parent, int id, int left, int top, int width, int height, int controlId) {
  // SS_REALSIZECONTROL keeps the label at the size given here instead of letting it resize itself
  // to the icon.
  const HWND label = NewControl(parent, L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL,
                                TPlace{left, top, width, height}, controlId, nullptr);
  const HICON picture = LoadPicture(id, width, height);
  SetPropW(label, kPictureProperty, picture);
  SetWindowSubclass(label, PictureLabelProc, 0, 0);
  SendMessageW(label, STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
  return label;
}
