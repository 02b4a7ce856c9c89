// TrayIcon1: the program's icon in the notification area, with its hint; it reports the mouse to
// its window with the callback message.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

class TTrayIcon {
public:
  TTrayIcon(HWND window, UINT callbackMessage, HICON icon);
  ~TTrayIcon();
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  void SetHint(const std::wstring& hint);
  std::wstring Hint() const { return FData.szTip; }
  // False, and nothing shown, when the desktop has no notification area.
  bool Show();
  void Hide();
  bool Visible() const { return FVisible; }
  // The notification area was made anew (a restarted shell): the icon is put back if it showed.
  void TaskbarCreated();

  // The message the shell sends when its notification area has been made anew.
  static UINT TaskbarCreatedMessage();

private:
  NOTIFYICONDATAW FData{};
  bool FVisible = false;
};
