// The text rules both programs share, each in one place. They work on code units as stored and
// compare them unsigned: a byte of 0x80 and above is data, never a letter or a blank.
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/platform.h"

// Case folding: the letters A to Z only. Also used on decoded characters (char32_t).
template <typename TChar>
constexpr TChar AsciiLower(TChar c) {
  return c >= TChar('A') && c <= TChar('Z') ? static_cast<TChar>(c - TChar('A') + TChar('a')) : c;
}

template <typename TChar>
constexpr TChar AsciiUpper(TChar c) {
  return c >= TChar('a') && c <= TChar('z') ? static_cast<TChar>(c - TChar('a') + TChar('A')) : c;
}

inline NativeString AsciiLowerText(NativeString text) {
  for (NativeChar& c : text) c = AsciiLower(c);
  return text;
}

template <typename TChar>
bool SameTextAscii(std::basic_string_view<TChar> a, std::basic_string_view<TChar> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

inline bool SameTextAscii(const NativeString& a, const NativeString& b) {
  return SameTextAscii<NativeChar>(a, b);
}

// Blanks and control characters: the code units 0x00 to 0x20.
constexpr bool IsBlankOrControl(NativeChar c) {
  return static_cast<std::make_unsigned_t<NativeChar>>(c) <= 0x20;
}

// The text without blanks and control characters at either end.
inline NativeString TrimBlanksAndControls(const NativeString& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}
