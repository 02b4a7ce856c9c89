#include "interrupt.h"

#include <signal.h>

#include <cstdlib>

namespace {

// 128 + SIGINT, as a shell reports a program that a Ctrl+C ended.
constexpr int kInterruptedExitCode = 130;

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only async-signal-safe work: an atomic exchange and _Exit.
extern "C" void OnInterrupt(int) {
  if (interrupted.exchange(true)) std::_Exit(kInterruptedExitCode);
}

// SA_RESTART: a worker's write or flush under way resumes instead of failing with EINTR. A signal
// the shell told us to ignore (a background job's SIGINT) stays ignored.
void Catch(int signal) {
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

const std::atomic<bool>& CatchInterrupts() {
  [[maybe_unused]] static const bool caught = [] {
    Catch(SIGINT);
    Catch(SIGTERM);
    return true;
  }();
  return interrupted;
}
