#include "pattern_files.h"

#include <optional>
#include <string_view>
#include <utility>

#include "mask_match.h"
#include "utf8_text.h"

namespace {

// Far beyond any list of patterns a person writes; a larger file is refused, not read.
constexpr std::uint64_t kMaxPatternFileBytes = 64ULL << 20;

// Nothing when a byte is left over: half a code unit is no text, and dropping it would keep
// a mask that was cut short.
std::optional<NativeString> FromUtf16(const std::string& bytes, std::size_t start,
                                      bool bigEndian) {
  if ((bytes.size() - start) % 2 != 0) return std::nullopt;
  NativeString out;
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    char32_t unit = static_cast<char32_t>((hi << 8) | lo);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const auto hi2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 0 : 1)]);
      const auto lo2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 1 : 0)]);
      const char32_t low = static_cast<char32_t>((hi2 << 8) | lo2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendCodePoint(out, unit);
  }
  return out;
}

std::optional<NativeString> DecodeByMark(TPlatform& os, const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return NativeFromUtf8(std::string_view(bytes).substr(3));
  if (bytes.rfind("\xFF\xFE", 0) == 0) return FromUtf16(bytes, 2, false);
  if (bytes.rfind("\xFE\xFF", 0) == 0) return FromUtf16(bytes, 2, true);
  return os.FromAnsiText(bytes);
}

// Nothing when the text cannot be decoded, or holds a NUL: no name or mask has one, and it is
// what UTF-16 or UTF-32 without a mark, a UTF-32 mark (read as UTF-16 LE's or as 8-bit text) and
// binary files give. Read on, such a file gives masks that match nothing, and every file it was to keep goes.
std::optional<NativeString> DecodeText(TPlatform& os, const std::string& bytes) {
  std::optional<NativeString> text = DecodeByMark(os, bytes);
  if (text && text->find(NativeChar(0)) != NativeString::npos) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::vector<NativeString>> DecodeLines(TPlatform& os, const std::string& bytes) {
  const std::optional<NativeString> decoded = DecodeText(os, bytes);
  if (!decoded) return std::nullopt;
  const NativeString& text = *decoded;
  std::vector<NativeString> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != NTEXT('\r') && text[i] != NTEXT('\n')) continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == NTEXT('\r') && i + 1 < text.size() && text[i + 1] == NTEXT('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<NativeString> LoadPatternFile(TPlatform& os, const NativeString& name) {
  // A folder of that name is no missing file: it is a pattern file that cannot be read.
  if (!os.FileExists(TEntryRef{nullptr, name, name}) && !os.IsExistingFolder(name)) return {};
  const auto unreadable = [&](const std::string& why) {
    return EPatternFileError("Cannot read the pattern file \"" + os.ToAnsiText(name) + "\"" + why);
  };
  std::string bytes;
  if (!os.ReadWholeFile(name, kMaxPatternFileBytes, bytes))
    throw unreadable(" (error " + std::to_string(os.LastError()) + ")");
  std::optional<std::vector<NativeString>> lines = DecodeLines(os, bytes);
  if (!lines)
    throw unreadable(": not text in UTF-8, UTF-16 with a byte-order mark or the system's "
                     "code page");
  return std::move(*lines);
}

std::string FirstInvalidEntry(TPlatform& os, const NativeString& name,
                              const std::vector<NativeString>& entries) {
  // Blank lines stay in the list as entries, so index + 1 is the line number in the file.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (const std::optional<std::string> error = InvalidMaskError(entries[i]))
      return os.ToAnsiText(name) + " line " + std::to_string(i + 1) + ": " + *error;
  }
  return std::string();
}
