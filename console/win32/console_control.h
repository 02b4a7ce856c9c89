// The console control handler's decision, apart from the process it may end, so that a test can
// call it.
#pragma once

#include <windows.h>

#include <atomic>

// STATUS_CONTROL_C_EXIT: the code Windows gives a program that Ctrl+C ended.
inline constexpr UINT kControlCExitCode = 0xC000013A;

// Ctrl+C or Ctrl+Break sets `interrupted`; when it was set already, `end` is called with
// kControlCExitCode. TRUE: the event is handled. Any other event (the console closed, log-off,
// shut-down) is left to the next handler, which ends the process as Windows does.
BOOL HandleConsoleControl(DWORD event, std::atomic<bool>& interrupted, void (*end)(UINT code));
