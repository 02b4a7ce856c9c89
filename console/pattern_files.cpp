/*
 * Turns the bytes of a pattern file into a list of masks and finds the first one that is
 * malformed. LoadPatternFile reads the file whole, DecodeLines picks the encoding and splits the
 * text, and FirstInvalidEntry runs as a separate step on the result. No state is kept between
 * calls; an unreadable file surfaces as an exception, a bad mask as returned text.
 */
#include "pattern_files.h"

#include "mask_match.h"
#include "utf8_text.h"

namespace {

// Far beyond any list of patterns a person writes; a larger file is refused, not read.
constexpr std::uint64_t kMaxPatternFileBytes = 64ULL << 20;

NativeString FromUtf16(const std::string& bytes, std::size_t start, bool bigEndian) {
  NativeString out;
  // Takes two bytes per unit, starting past the mark; an odd last byte is dropped.
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    char32_t unit = static_cast<char32_t>((hi << 8) | lo);
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high half
    // without its low half is passed on as it stands, and the next unit is read on its own.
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

NativeString DecodeText(TPlatform& os, const std::string& bytes) {
  // The mark is cut off, or it would become part of the first mask.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return NativeFromUtf8(std::string_view(bytes).substr(3));
  if (bytes.rfind("\xFF\xFE", 0) == 0) return FromUtf16(bytes, 2, false);
  if (bytes.rfind("\xFE\xFF", 0) == 0) return FromUtf16(bytes, 2, true);
  return os.FromAnsiText(bytes);
}

}  // namespace

std::vector<NativeString> DecodeLines(TPlatform& os, const std::string& bytes) {
  const NativeString text = DecodeText(os, bytes);
  std::vector<NativeString> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != NTEXT('\r') && text[i] != NTEXT('\n')) continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF, which would otherwise add an empty entry and shift the line
    // numbers FirstInvalidEntry reports.
    if (text[i] == NTEXT('\r') && i + 1 < text.size() && text[i + 1] == NTEXT('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<NativeString> LoadPatternFile(TPlatform& os, const NativeString& name) {
  // A folder of that name is no missing file: it is a pattern file that cannot be read.
  if (!os.FileExists(TEntryRef{nullptr, name, name}) && !os.IsExistingFolder(name)) return {};
  std::string bytes;
  if (!os.ReadWholeFile(name, kMaxPatternFileBytes, bytes))
    throw EPatternFileError("Cannot read the pattern file \"" + os.ToAnsiText(name) +
                            "\" (error " + std::to_string(os.LastError()) + ")");
  return DecodeLines(os, bytes);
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
