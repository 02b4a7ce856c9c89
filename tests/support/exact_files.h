// Windows only: entries under names that Windows rewrites in a plain path ("a.", "a "), made and
// read through the `\\?\` form, which the system uses exactly as written.
#pragma once

#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/handle.h"

inline NativeString Exact(const NativeString& path) { return L"\\\\?\\" + path; }

inline bool WriteExactFile(const NativeString& path, const std::string& contents) {
  THandle file(::CreateFileW(Exact(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file.IsOpen() &&
         ::WriteFile(file.Get(), contents.data(), static_cast<DWORD>(contents.size()), &written,
                     nullptr) &&
         written == contents.size();
}

inline bool MakeExactFolder(const NativeString& path) {
  return ::CreateDirectoryW(Exact(path).c_str(), nullptr) != 0;
}

// Removes a file or an empty folder; the temporary tree's own clean-up uses plain paths.
inline void RemoveExactEntry(const NativeString& path) {
  if (!::DeleteFileW(Exact(path).c_str())) ::RemoveDirectoryW(Exact(path).c_str());
}

inline bool ExactExists(const NativeString& path) {
  return ::GetFileAttributesW(Exact(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadExactFile(const NativeString& path) {
  THandle file(::CreateFileW(Exact(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  std::string contents(4096, '\0');
  DWORD got = 0;
  if (!file.IsOpen() || !::ReadFile(file.Get(), contents.data(), 4096, &got, nullptr)) return {};
  contents.resize(got);
  return contents;
}
