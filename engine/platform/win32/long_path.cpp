#include "platform/win32/long_path.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kLongPrefix = L"\\\\?\\";
constexpr const wchar_t* kUncPrefix = L"\\\\?\\UNC\\";
// The UNC server and share: ".." never climbs above them.
constexpr std::size_t kUncRootNames = 2;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool StartsWith(const NativeString& text, const wchar_t* start) {
  return text.compare(0, std::wcslen(start), start) == 0;
}

bool IsPrefixed(const NativeString& path) {
  return StartsWith(path, kLongPrefix) || StartsWith(path, L"\\\\.\\") ||
         StartsWith(path, L"\\??\\");
}

bool IsDroppedAtTheEnd(wchar_t c) { return c == L' ' || c == L'.'; }

bool IsUnc(const NativeString& path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// "X:" in front; what follows decides between drive-absolute and drive-relative.
bool HasDrive(const NativeString& path) { return path.size() >= 2 && path[1] == L':'; }

bool IsDriveAbsolute(const NativeString& path) {
  return HasDrive(path) && path.size() >= 3 && IsSeparator(path[2]);
}

// `root` followed by the names of `rest`: "." dropped, ".." takes back the name before it (never
// one of the first `fixedNames`), empty names (runs of separators) dropped, the others kept
// exactly, a trailing separator kept.
NativeString JoinNames(NativeString root, const NativeString& rest, std::size_t fixedNames) {
  std::vector<NativeString> names;
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const NativeString name = rest.substr(start, end - start);
    if (name == L"..") {
      if (names.size() > fixedNames) names.pop_back();
    } else if (!name.empty() && name != L".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) root += L'\\';
    root += names[i];
  }
  if (!names.empty() && !rest.empty() && IsSeparator(rest.back())) root += L'\\';
  return root;
}

// The long form of a full plain path; empty when `path` is not full.
NativeString LongFullPath(const NativeString& path) {
  if (IsUnc(path)) return JoinNames(kUncPrefix, path.substr(2), kUncRootNames);
  if (IsDriveAbsolute(path))
    return JoinNames(kLongPrefix + path.substr(0, 2) + L'\\', path.substr(3), 0);
  return NativeString();
}

// A path that is not full, joined to the full path of its anchor; empty when that has none.
NativeString Anchored(const NativeString& path, TAnchorResolver resolveAnchor) {
  if (HasDrive(path)) {
    const NativeString anchor = resolveAnchor(path.substr(0, 2));
    return anchor.empty() ? anchor : anchor + L'\\' + path.substr(2);
  }
  if (IsSeparator(path[0])) {
    const NativeString anchor = resolveAnchor(L"\\");
    return anchor.empty() ? anchor : anchor + path;
  }
  const NativeString anchor = resolveAnchor(L".");
  return anchor.empty() ? anchor : anchor + L'\\' + path;
}

}  // namespace

NativeString SystemFullPath(const NativeString& path) {
  NativeString buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD capacity = static_cast<DWORD>(buffer.size());
    const DWORD length = ::GetFullPathNameW(path.c_str(), capacity, buffer.data(), nullptr);
    if (length == 0) return NativeString();
    if (length < capacity) return buffer.substr(0, length);
    buffer.resize(length);  // too small: `length` counts the closing NUL too
  }
}

NativeString LongPath(const NativeString& path, TAnchorResolver resolveAnchor) {
  if (path.empty() || IsPrefixed(path)) return path;
  if (IsUnc(path) || IsDriveAbsolute(path)) return LongFullPath(path);
  return LongFullPath(Anchored(path, resolveAnchor));
}

NativeString PathAsRead(const NativeString& path) {
  if (IsPrefixed(path)) return path;
  const std::size_t driveEnd = HasDrive(path) ? 2 : 0;
  std::size_t start = path.size();
  while (start > driveEnd && !IsSeparator(path[start - 1])) --start;
  const NativeString lastName = path.substr(start);
  if (lastName.empty() || lastName == L"." || lastName == L"..") return path;
  std::size_t end = path.size();
  while (end > start && IsDroppedAtTheEnd(path[end - 1])) --end;
  if (end == start) return NativeString();
  return path.substr(0, end);
}

NativeString PlainPath(const NativeString& longPath) {
  if (StartsWith(longPath, kUncPrefix)) return L"\\\\" + longPath.substr(std::wcslen(kUncPrefix));
  if (StartsWith(longPath, kLongPrefix)) return longPath.substr(std::wcslen(kLongPrefix));
  return NativeString();
}

