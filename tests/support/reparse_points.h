// Windows: symbolic links and junctions made for tests. Wine 8 makes no reparse point: each maker
// answers false there, and the test that needs one skips.
#pragma once

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/handle.h"

inline bool IsReparsePoint(const NativeString& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine 8 answers success and makes nothing: only the attribute tells whether a link is there.
inline bool MakeFileLink(const NativeString& link, const NativeString& target) {
  ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  return IsReparsePoint(link);
}

// A junction needs no privilege on Windows: an empty folder given mount-point reparse data.
inline bool MakeJunction(const NativeString& link, const NativeString& target) {
  if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
  const NativeString substitute = L"\\??\\" + target;
  const auto nameBytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
  // Tag, data length, reserved; four name offsets and lengths; the two names with their NULs.
  std::vector<BYTE> data(8 + 8 + nameBytes + 2 * sizeof(wchar_t), 0);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  const USHORT header[] = {static_cast<USHORT>(data.size() - 8), 0, 0, nameBytes,
                           static_cast<USHORT>(nameBytes + sizeof(wchar_t)), 0};
  std::memcpy(data.data(), &tag, sizeof tag);
  std::memcpy(data.data() + 4, header, sizeof header);
  std::memcpy(data.data() + 16, substitute.data(), nameBytes);
  THandle folder(::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  DWORD returned = 0;
  const bool made = folder.IsOpen() &&
                    ::DeviceIoControl(folder.Get(), FSCTL_SET_REPARSE_POINT, data.data(),
                                      static_cast<DWORD>(data.size()), nullptr, 0, &returned,
                                      nullptr);
  folder.Close();
  if (!made) ::RemoveDirectoryW(link.c_str());
  return made && IsReparsePoint(link);
}
