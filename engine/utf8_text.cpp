/*
 * Converts text between UTF-8 and the native string, choosing the path at compile time by the
 * width of the native character. One-byte text is copied through unchecked; two-byte text is
 * decoded to one code point at a time and encoded again. A broken sequence or lone surrogate
 * yields U+FFFD and the loop goes on, so bad input never stops a conversion.
 */
#include "utf8_text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t code) {
  // A surrogate that ToUtf8 could not pair arrives here as it is; UTF-8 has no form for it.
  if (IsSurrogate(code)) code = kReplacement;
  if (code < 0x80) {
    out += static_cast<char>(code);
    return;
  }
  const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr unsigned char kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLeadBits[extra] | (code >> (6 * extra)));
  for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

// The code point that starts at `i`, which moves past it; U+FFFD for a byte that starts no valid
// sequence (then `i` moves one byte). Needed only where native text is UTF-16.
[[maybe_unused]] char32_t NextUtf8(std::string_view bytes, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  // 0xC0 and 0xC1 could only start an overlong form of a code below 0x80, and 0x80 to 0xBF only
  // continue a sequence.
  bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
  for (std::size_t k = 1; valid && k <= extra; ++k) {
    valid = i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    if (valid) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
  }
  // After a bad sequence only the lead is skipped, so a character starting right behind it is
  // still read.
  i += valid ? extra + 1 : 1;
  return valid ? code : kReplacement;
}

template <typename TChar>
void AppendCodePointTo(std::basic_string<TChar>& out, char32_t code) {
  if constexpr (sizeof(TChar) == 2) {
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<TChar>(0xD800 + (code >> 10));
      out += static_cast<TChar>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<TChar>(code);
    }
  } else {
    AppendUtf8(out, code);
  }
}

template <typename TChar>
std::basic_string<TChar> FromUtf8(std::string_view bytes) {
  if constexpr (sizeof(TChar) == 1) {
    return std::basic_string<TChar>(bytes);
  } else {
    std::basic_string<TChar> out;
    for (std::size_t i = 0; i < bytes.size();) AppendCodePointTo(out, NextUtf8(bytes, i));
    return out;
  }
}

template <typename TChar>
std::string ToUtf8(const std::basic_string<TChar>& text) {
  if constexpr (sizeof(TChar) == 1) {
    return text;
  } else {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t code = text[i];
      const bool pair = code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() &&
                        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600; the ++i consumes the second half.
      if (pair) code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
      AppendUtf8(out, code);
    }
    return out;
  }
}

}  // namespace

void AppendCodePoint(NativeString& out, char32_t code) { AppendCodePointTo(out, code); }

NativeString NativeFromUtf8(std::string_view bytes) { return FromUtf8<NativeChar>(bytes); }

std::string Utf8FromNative(const NativeString& text) { return ToUtf8(text); }
