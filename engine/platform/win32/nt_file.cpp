#include "platform/win32/nt_file.h"

#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/long_path.h"

namespace {

// The record NtDeleteFile reads; its size is part of the call's contract.
static_assert(sizeof(OBJECT_ATTRIBUTES) == (sizeof(void*) == 8 ? 48 : 24));

using TNtDeleteFile = NTSTATUS(NTAPI*)(OBJECT_ATTRIBUTES* attributes);

// Looked up by name: NtDeleteFile is not part of the documented Win32 interface.
TNtDeleteFile NtDeleteFileFunction() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return nullptr;
  // Through void(*)(): the one cast between function types GCC accepts without a warning.
  return reinterpret_cast<TNtDeleteFile>(
      reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, "NtDeleteFile")));
}

// A name as the NT calls take it: counted, not NUL-terminated, at most 32,767 characters.
bool ToCounted(const NativeString& text, UNICODE_STRING& counted) {
  constexpr std::size_t kLargest = 0x7FFF;
  if (text.size() > kLargest) return false;
  counted.Buffer = const_cast<PWSTR>(text.c_str());
  counted.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
  counted.MaximumLength = counted.Length;
  return true;
}

bool StartsWith(const NativeString& text, const wchar_t* start) {
  return text.compare(0, std::wcslen(start), start) == 0;
}

constexpr NTSTATUS kStatusNotImplemented = static_cast<NTSTATUS>(0xC0000002);

// The record an open or a delete reads `name` from; `counted` must outlive it.
bool ObjectOf(const TNtName& name, ULONG attributes, UNICODE_STRING& counted,
              OBJECT_ATTRIBUTES& object) {
  if (name.Name.empty() && name.Folder == nullptr) return false;
  if (!ToCounted(name.Name, counted)) return false;
  // A listed name is the folder's own spelling; a path the user gave is matched as Windows does.
  if (name.Folder == nullptr) attributes |= OBJ_CASE_INSENSITIVE;
  InitializeObjectAttributes(&object, &counted, attributes, name.Folder, nullptr);
  return true;
}

}  // namespace

TNtName NtNameOfPath(const NativeString& path) {
  const NativeString full = LongPath(path);
  // `\\?\` and `\\.\` both stand for the NT folder of DOS names, `\??\`.
  if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\") || StartsWith(full, L"\\??\\"))
    return TNtName{nullptr, L"\\??\\" + full.substr(4)};
  return TNtName{};
}

NTSTATUS OpenNt(const TNtName& name, ACCESS_MASK access, ULONG options, THandle& handle,
                ULONG share) {
  UNICODE_STRING counted{};
  OBJECT_ATTRIBUTES object{};
  if (!ObjectOf(name, 0, counted, object)) return kStatusPathNotFound;
  IO_STATUS_BLOCK io{};
  HANDLE opened = nullptr;
  const NTSTATUS status =
      ::NtCreateFile(&opened, access | SYNCHRONIZE, &object, &io, nullptr, 0, share, FILE_OPEN,
                     options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT,
                     nullptr, 0);
  if (status == kStatusSuccess) handle = THandle(opened);
  return status;
}

NTSTATUS DeleteNt(const TNtName& name) {
  static const TNtDeleteFile deleteFile = NtDeleteFileFunction();
  UNICODE_STRING counted{};
  OBJECT_ATTRIBUTES object{};
  if (!ObjectOf(name, OBJ_DONT_REPARSE, counted, object)) return kStatusPathNotFound;
  if (deleteFile == nullptr) return kStatusNotImplemented;
  return deleteFile(&object);
}

DWORD ErrorOfStatus(NTSTATUS status) { return ::RtlNtStatusToDosError(status); }

// 0 would mean "unchanged": a file with no attribute left is a normal one.
bool SetAttributes(HANDLE handle, DWORD attributes) {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) != 0;
}

bool ReadObjectKind(HANDLE handle, TObjectKind& kind) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) return false;
  kind.Attributes = tag.FileAttributes;
  kind.ReparseTag = (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? tag.ReparseTag : 0;
  return true;
}

bool IsLinkTag(DWORD reparseTag) { return IsReparseTagNameSurrogate(reparseTag); }

bool IsLinkKind(const TObjectKind& kind) {
  return (kind.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsLinkTag(kind.ReparseTag);
}

bool IsFolderKind(const TObjectKind& kind) {
  return (kind.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !IsLinkKind(kind);
}

bool IsVolumeMountPoint(HANDLE handle, const TObjectKind& kind) {
  if (kind.ReparseTag != IO_REPARSE_TAG_MOUNT_POINT) return false;
  std::vector<BYTE> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD returned = 0;
  if (!::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                         static_cast<DWORD>(data.size()), &returned, nullptr))
    return true;  // unreadable: taken for a volume, which is never removed
  // Tag, length, reserved; then the substitute name's offset and length, from byte 16 on.
  constexpr std::size_t kHeader = 8;
  constexpr std::size_t kNames = 16;
  if (returned < kNames) return true;
  USHORT offset = 0;
  USHORT length = 0;
  std::memcpy(&offset, data.data() + kHeader, sizeof offset);
  std::memcpy(&length, data.data() + kHeader + 2, sizeof length);
  if (kNames + offset + length > returned) return true;
  NativeString target(length / sizeof(wchar_t), L'\0');
  std::memcpy(target.data(), data.data() + kNames + offset, target.size() * sizeof(wchar_t));
  return StartsWith(target, L"\\??\\Volume{");
}

bool ReadIdentity(HANDLE handle, TObjectIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return false;
  identity.Volume = information.dwVolumeSerialNumber;
  identity.Index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                   information.nFileIndexLow;
  return true;
}

bool IsOnRemoteDevice(HANDLE handle) {
  constexpr ULONG kRemoteDevice = 0x10;  // FILE_REMOTE_DEVICE, from the driver kit's headers
  IO_STATUS_BLOCK io{};
  FILE_FS_DEVICE_INFORMATION device{};
  if (::NtQueryVolumeInformationFile(handle, &io, &device, sizeof device,
                                     FileFsDeviceInformation) != kStatusSuccess)
    return false;
  return device.DeviceType == FILE_DEVICE_NETWORK_FILE_SYSTEM ||
         (device.Characteristics & kRemoteDevice) != 0;
}

bool HasPosixDelete(HANDLE handle) {
  constexpr DWORD kPosixUnlinkRename = 0x400;  // FILE_SUPPORTS_POSIX_UNLINK_RENAME
  DWORD flags = 0;
  return ::GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, &flags, nullptr,
                                         0) &&
         (flags & kPosixUnlinkRename) != 0;
}

NativeString NtNameOf(HANDLE handle) {
  std::vector<std::uint64_t> buffer(128);
  for (;;) {
    ULONG needed = 0;
    const auto bytes = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
    const NTSTATUS status = ::NtQueryObject(handle, ObjectNameInformation, buffer.data(), bytes,
                                            &needed);
    if (status == kStatusSuccess) {
      const auto* name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
      return NativeString(name->Name.Buffer, name->Name.Length / sizeof(wchar_t));
    }
    // Too small: the status says so in more than one way, and `needed` may be left 0.
    const std::size_t larger = std::max<std::size_t>(needed, bytes * 2) / sizeof(std::uint64_t) + 1;
    if (bytes >= 0x20000 || larger <= buffer.size()) return NativeString();
    buffer.resize(larger);
  }
}

NativeString FinalPathOf(HANDLE handle) {
  NativeString buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD capacity = static_cast<DWORD>(buffer.size());
    const DWORD length = ::GetFinalPathNameByHandleW(handle, buffer.data(), capacity,
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return NativeString();
    if (length < capacity) return buffer.substr(0, length);
    buffer.resize(length + 1);  // too small: `length` is what it needs
  }
}
