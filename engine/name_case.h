// Names compared as the platform compares them (UpcaseNameUnit): masks, extensions, the reports'
// one line per file. Code units are compared unsigned, one at a time.
#pragma once

#include <limits>
#include <type_traits>

#include "platform/platform.h"

// The upper case of a decoded character: a character beyond one code unit (a surrogate pair on
// Windows, a multi-byte UTF-8 sequence on POSIX) is its own, as the unit-wise table leaves it.
inline char32_t UpcaseNameChar(char32_t c) {
  using TUnit = std::make_unsigned_t<NativeChar>;
  if (c > std::numeric_limits<TUnit>::max()) return c;
  return static_cast<TUnit>(UpcaseNameUnit(static_cast<NativeChar>(c)));
}

inline NativeString UpcaseNameText(NativeString text) {
  for (NativeChar& c : text) c = UpcaseNameUnit(c);
  return text;
}

// The form in which two paths name the same file: as stored where letter case tells files apart,
// else upcased as the file system compares names.
inline NativeString SameFileKey(const NativeString& path) {
  return kCaseSensitiveNames ? path : UpcaseNameText(path);
}

inline bool SameNameText(const NativeString& a, const NativeString& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpcaseNameUnit(a[i]) != UpcaseNameUnit(b[i])) return false;
  return true;
}
