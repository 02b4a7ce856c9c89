// Case folding as the programs do it: the letters A to Z only, on the code units as stored.
#pragma once

#include "platform/platform.h"

inline NativeChar AsciiLower(NativeChar c) {
  return c >= NTEXT('A') && c <= NTEXT('Z') ? static_cast<NativeChar>(c - NTEXT('A') + NTEXT('a'))
                                           : c;
}

inline NativeString AsciiLowerText(NativeString text) {
  for (NativeChar& c : text) c = AsciiLower(c);
  return text;
}

inline bool SameTextAscii(const NativeString& a, const NativeString& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}
