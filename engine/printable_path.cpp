#include "printable_path.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "characters.h"

namespace {

// What must not reach the output as it is: control characters, which a terminal acts on or a
// reader takes for a line break, the Unicode line and paragraph separators, and code units that
// make no character (a POSIX byte of no valid UTF-8, half a Windows surrogate pair).
bool IsUnprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0xD800 && c <= 0xDFFF) || c >= kRawUnit;
}

void AppendHex(NativeString& out, std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += static_cast<NativeChar>(kDigits[(value >> shift) & 0xFu]);
}

// The escapes a C reader knows; every other byte that cannot be shown is written \xHH.
struct TNamedEscape {
  char32_t Char;
  const NativeChar* Text;
};
constexpr TNamedEscape kNamedEscapes[] = {
    {'\\', NTEXT("\\\\")}, {'\n', NTEXT("\\n")}, {'\t', NTEXT("\\t")}, {'\r', NTEXT("\\r")}};

// The backslash escapes of POSIX for the character `c`, stored as `units`.
void AppendPosixEscape(NativeString& out, char32_t c, std::basic_string_view<NativeChar> units) {
  for (const TNamedEscape& named : kNamedEscapes) {
    if (c != named.Char) continue;
    out += named.Text;
    return;
  }
  for (const NativeChar unit : units) {
    out += NTEXT("\\x");
    AppendHex(out, static_cast<std::make_unsigned_t<NativeChar>>(unit), 2);
  }
}

}  // namespace

NativeString PrintablePath(const NativeString& path) {
  constexpr bool kBackslashInNames = kPathSeparator != NTEXT('\\');
  NativeString out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeChar(path, i);
    const std::basic_string_view<NativeChar> units(path.data() + start, i - start);
    if (!IsUnprintable(c) && !(kBackslashInNames && c == '\\')) {
      out += units;
    } else if constexpr (kBackslashInNames) {
      AppendPosixEscape(out, c, units);
    } else {  // a Windows control character or half pair is one code unit
      out += NTEXT("<U+");
      AppendHex(out, static_cast<std::uint32_t>(c), 4);
      out += NTEXT(">");
    }
  }
  return out;
}
