#include "platform/win32/folder_security.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <vector>

namespace {

// The rights that let someone rename or replace the folder or one of its entries (and so put a
// junction in its place), or give themselves those rights.
constexpr ACCESS_MASK kChangeRights = DELETE | WRITE_DAC | WRITE_OWNER | FILE_DELETE_CHILD |
                                      GENERIC_ALL | GENERIC_WRITE | MAXIMUM_ALLOWED;

struct TLocalFree {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

// The process's own user.
std::vector<BYTE> ProcessUser() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD length = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &length);
  std::vector<BYTE> user(length);
  const bool read = length != 0 &&
                    ::GetTokenInformation(token, TokenUser, user.data(), length, &length);
  ::CloseHandle(token);
  if (!read) return {};
  const PSID sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  return std::vector<BYTE>(static_cast<BYTE*>(sid), static_cast<BYTE*>(sid) + ::GetLengthSid(sid));
}

std::vector<BYTE> InstallerService() {
  PSID installer = nullptr;
  if (!::ConvertStringSidToSidW(
          L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &installer))
    return {};
  const std::unique_ptr<void, TLocalFree> owned(installer);
  const auto* bytes = static_cast<const BYTE*>(installer);
  return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(installer));
}

bool IsAccount(PSID sid, const std::vector<BYTE>& account) {
  return !account.empty() && ::EqualSid(sid, const_cast<BYTE*>(account.data()));
}

// The running user, the administrators, the system and the installer service. The user and the
// installer are read once: every folder of every file scheduled asks.
bool IsTrusted(PSID sid) {
  static const std::vector<BYTE> user = ProcessUser();
  static const std::vector<BYTE> installer = InstallerService();
  return IsAccount(sid, user) || ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
         ::IsWellKnownSid(sid, WinLocalSystemSid) || IsAccount(sid, installer);
}

// Every entry that allows a change is for a trusted account; an entry of another kind than a
// plain allow or deny cannot be told and counts as allowing it. Deny entries are not weighed.
bool OnlyTrustedMayChange(const ACL* list) {
  for (DWORD index = 0; index < list->AceCount; ++index) {
    void* entry = nullptr;
    if (!::GetAce(const_cast<ACL*>(list), index, &entry)) return false;
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    if ((header->AceFlags & INHERIT_ONLY_ACE) != 0 || header->AceType == ACCESS_DENIED_ACE_TYPE)
      continue;
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    if ((allowed->Mask & kChangeRights) != 0 && !IsTrusted(&allowed->SidStart)) return false;
  }
  return true;
}

}  // namespace

bool OnlyOwnersChange(HANDLE folder) {
  PSID owner = nullptr;
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(folder, SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                        &list, nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const std::unique_ptr<void, TLocalFree> owned(descriptor);
  // No access list at all lets everyone do anything.
  return owner != nullptr && IsTrusted(owner) && list != nullptr && OnlyTrustedMayChange(list);
}
