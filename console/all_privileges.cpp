#include "all_privileges.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kLastPrivilege = 100;

}  // namespace

void EnableAllPrivileges(TPlatform& os) {
  // Numbers the token lacks, or that do not exist, are refused harmlessly.
  for (std::uint32_t privilege = 0; privilege <= kLastPrivilege; ++privilege)
    static_cast<void>(os.EnablePrivilege(privilege));
}
