// The pattern files' decoder. Input: a file's bytes; only one with a NUL byte, or UTF-16 with a
// byte left over, may be refused, and no entry holds a NUL. When they are UTF-8, the same text is
// also written with each byte-order mark and must give the same entries, or be refused alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "pattern_files.h"

namespace {

// The code points of strict UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<std::u32string> CodePoints(const std::string& bytes) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    const int extra = lead < 0x80 ? 0 : lead < 0xC0 ? -1 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2
                      : lead < 0xF8 ? 3 : -1;
    if (extra < 0) return std::nullopt;
    char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k, ++i) {
      if (i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
        return std::nullopt;
      code = (code << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3Fu);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return std::nullopt;
    text += code;
  }
  return text;
}

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

std::string Utf16WithMark(const std::u32string& text, bool bigEndian) {
  std::string out;
  AppendUnit(out, 0xFEFF, bigEndian);
  for (char32_t code : text) {
    if (code < 0x10000) {
      AppendUnit(out, code, bigEndian);
      continue;
    }
    AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
    AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
  }
  return out;
}

std::optional<std::vector<NativeString>> Decode(const std::string& bytes) {
  const std::optional<std::vector<NativeString>> lines = DecodeLines(DefaultPlatform(), bytes);
  if (!lines) return lines;
  for (const NativeString& line : *lines) {
    Check(line.find_first_of("\r\n") == NativeString::npos, "an entry holds a line break");
    Check(line.find('\0') == NativeString::npos, "an entry holds a NUL");
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<NativeString>> lines = Decode(bytes);
  const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  Check(lines || bytes.find('\0') != std::string::npos || (utf16 && bytes.size() % 2 != 0),
        "a file without a NUL was refused");
  const std::optional<std::u32string> text = CodePoints(bytes);
  if (!text) return 0;
  // A text with a NUL is refused in each encoding alike.
  const std::optional<std::vector<NativeString>> utf8 = Decode("\xEF\xBB\xBF" + bytes);
  Check(Decode(Utf16WithMark(*text, false)) == utf8, "UTF-16 LE and UTF-8 give other entries");
  Check(Decode(Utf16WithMark(*text, true)) == utf8, "UTF-16 BE and UTF-8 give other entries");
  // POSIX reads a file without a mark as UTF-8, unless its text starts with a mark of its own.
  if (text->empty() || text->front() != 0xFEFF)
    Check(lines == utf8, "UTF-8 with and without a mark give other entries");
  return 0;
}
