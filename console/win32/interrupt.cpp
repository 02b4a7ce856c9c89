#include "interrupt.h"

#include "console_control.h"

BOOL HandleConsoleControl(DWORD event, std::atomic<bool>& interrupted, void (*end)(UINT code)) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (interrupted.exchange(true)) end(kControlCExitCode);
  return TRUE;
}

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Windows calls it on a thread of its own. The second event ends the process without the clean-up
// of ExitProcess, which could wait on a lock that a worker holds.
BOOL WINAPI OnConsoleControl(DWORD event) {
  return HandleConsoleControl(event, interrupted,
                              [](UINT code) { ::TerminateProcess(::GetCurrentProcess(), code); });
}

}  // namespace

const std::atomic<bool>& CatchInterrupts() {
  [[maybe_unused]] static const bool caught = ::SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
  return interrupted;
}
