#include "dropped_files.h"

namespace {

constexpr UINT kCopyGlobalData = 0x0049;  // WM_COPYGLOBALDATA, which the SDK does not name
constexpr DWORD kMessageFilterAdd = 1;    // MSGFLT_ADD

using TChangeWindowMessageFilter = BOOL(WINAPI*)(UINT message, DWORD flag);

}  // namespace

std::vector<TDroppedName> DroppedNames(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<TDroppedName> names;
  names.reserve(count);
  for (UINT index = 0; index < count; ++index) {
    NativeString name(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, index, name.data(), static_cast<UINT>(name.size())));
    names.push_back(TDroppedName{name, true});
  }
  return names;
}

// Looked up by name: Windows XP has no message filter, and needs none.
void AdmitDropsFromLowerRights() {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return;
  const auto change = reinterpret_cast<TChangeWindowMessageFilter>(
      reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilter")));
  if (!change) return;
  for (UINT message : {UINT{WM_DROPFILES}, UINT{WM_COPYDATA}, kCopyGlobalData})
    change(message, kMessageFilterAdd);
}
