#include "power_off.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kShutdownPrivilege = 19;  // SE_SHUTDOWN_PRIVILEGE
// ExitWindowsEx flags: EWX_SHUTDOWN 1, EWX_POWEROFF 8, EWX_FORCE 4 (other programs are closed
// without being asked to save).
constexpr std::uint32_t kGuiFlags = 1 | 4;
constexpr std::uint32_t kConsoleFlags = 8 | 4;

}  // namespace

bool EnableShutdownPrivilege(TPlatform& os) {
  return os.EnablePrivilege(kShutdownPrivilege).IsOk();
}

void PowerOffComputer(TPlatform& os, TPowerOffStyle style) {
  if (style == poGui) {
    EnableShutdownPrivilege(os);  // a refusal shows only as a request that does nothing
    os.RequestPowerOff(kGuiFlags);
  } else {
    os.RequestPowerOff(kConsoleFlags);
  }
}
