// The program's one window in the user's session on Windows. A named mutex, one per session, user
// and program file, tells a start whether an instance runs; a later start finds that instance's
// window (class TForm1, marked with the mutex's name), hands it its start folders
// (folder_hand_over.h) in a WM_COPYDATA message and ends without a window.
#pragma once

#include <windows.h>

#include <string>

#include "folder_hand_over.h"

// WM_COPYDATA's dwData for a hand-over ("QXHO"); other copies are not ours.
inline constexpr ULONG_PTR kHandOverCopyData = 0x4F485851;

// "Local\Quellix-<the user's SID>-<a hash of the program's path>": "Local\" is the session's, and
// two copies of the program (the 32- and the 64-bit one, a test's own copy) are two instances.
std::wstring InstanceName(const std::wstring& programPath);

// The window that leads the instance `name`, hidden in the tray too; none while there is none.
HWND InstanceWindow(const std::wstring& name);

class TInstanceMutex {
public:
  // Takes the mutex `name`: at once when no instance runs, else once the running one has its
  // window up (it holds the mutex until then).
  explicit TInstanceMutex(const std::wstring& name);
  ~TInstanceMutex();
  TInstanceMutex(const TInstanceMutex&) = delete;
  TInstanceMutex& operator=(const TInstanceMutex&) = delete;

  // No instance ran: this start is the one (also when the mutex could not be made at all).
  bool First() const { return FFirst; }
  // Hands `message` to the running instance's window and waits for its answer.
  THandOverResult HandOver(const std::string& message);
  // `window` is the instance's from now on: later starts find it.
  void Lead(HWND window);

private:
  void Release();

  std::wstring FName;
  HANDLE FMutex = nullptr;
  bool FFirst = true;
  bool FOwned = false;
};
