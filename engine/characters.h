// Characters as the engine reads them out of native text: the code points of UTF-8 (POSIX) or
// UTF-16 (Windows) code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/platform.h"

// Above every code point: a unit that does not decode stands for itself (kRawUnit + its value).
inline constexpr char32_t kRawUnit = 0x110000;

// The character starting at `i` (UTF-8 on POSIX, UTF-16 on Windows); `i` moves past it.
template <typename TChar>
char32_t DecodeChar(const std::basic_string<TChar>& text, std::size_t& i) {
  const char32_t lead = static_cast<std::make_unsigned_t<TChar>>(text[i++]);
  if constexpr (sizeof(TChar) == 1) {
    if (lead < 0x80) return lead;
    int extra = 0;
    if ((lead & 0xE0) == 0xC0) extra = 1;
    else if ((lead & 0xF0) == 0xE0) extra = 2;
    else if ((lead & 0xF8) == 0xF0) extra = 3;
    else return kRawUnit + lead;
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // below: an overlong form
    const char32_t least = kLeast[extra];
    char32_t value = lead & (0x3Fu >> extra);
    std::size_t j = i;
    for (; extra > 0; --extra, ++j) {
      if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80)
        return kRawUnit + lead;
      value = (value << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return kRawUnit + lead;
    i = j;
    return value;
  } else {
    if (lead >= 0xD800 && lead <= 0xDBFF && i < text.size()) {
      const char32_t trail = static_cast<std::make_unsigned_t<TChar>>(text[i]);
      if (trail >= 0xDC00 && trail <= 0xDFFF) {
        ++i;
        return 0x10000 + ((lead - 0xD800) << 10) + (trail - 0xDC00);
      }
    }
    return lead;  // a lone surrogate never comes out of a pair, so it stays distinct
  }
}

// A code unit that carries on a character begun before it (a UTF-8 continuation byte, the low half
// of a UTF-16 surrogate pair): text cut just before one splits a character.
constexpr bool ContinuesCharacter(NativeChar c) {
  const std::uint32_t unit = static_cast<std::make_unsigned_t<NativeChar>>(c);
  return sizeof(NativeChar) == 1 ? (unit & 0xC0u) == 0x80u : unit >= 0xDC00u && unit <= 0xDFFFu;
}
