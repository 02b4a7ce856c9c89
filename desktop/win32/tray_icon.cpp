/*
 * Puts one icon in the notification area, with FVisible recording whether it was added, so that
 * Hide, which the destructor calls too, removes only an icon that is there.
 */
#include "tray_icon.h"

#include <shellapi.h>

TTrayIcon::TTrayIcon(HWND window, UINT callbackMessage, HICON icon) {
  FData.cbSize = sizeof FData;
  FData.hWnd = window;
  FData.uID = 1;
  FData.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  FData.uCallbackMessage = callbackMessage;
  FData.hIcon = icon;
}

TTrayIcon::~TTrayIcon() { Hide(); }

void TTrayIcon::SetHint(const std::wstring& hint) {
  lstrcpynW(FData.szTip, hint.c_str(), static_cast<int>(std::size(FData.szTip)));
  if (FVisible) Shell_NotifyIconW(NIM_MODIFY, &FData);
}

bool TTrayIcon::Show() {
  if (!FVisible) FVisible = Shell_NotifyIconW(NIM_ADD, &FData) != FALSE;
  return FVisible;
}

void TTrayIcon::Hide() {
  if (FVisible) Shell_NotifyIconW(NIM_DELETE, &FData);
  FVisible = false;
}

void TTrayIcon::TaskbarCreated() {
  // Show would do nothing here, because FVisible is still true although the new notification area
  // lacks the icon.
  if (FVisible) Shell_NotifyIconW(NIM_ADD, &FData);
}

UINT TTrayIcon::TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}
