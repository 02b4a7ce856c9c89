#include "ini_file.h"

#include <cstdint>
#include <optional>

#include "ascii_text.h"
#include "utf8_text.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Far beyond any settings file the program writes; a larger one is not read.
constexpr std::uint64_t kMaxIniBytes = 16ULL << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// "[name]" gives the name; none for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = TrimmedBlanks(line);
  const std::size_t close = trimmed.rfind(']');
  if (trimmed.empty() || trimmed.front() != '[' || close == std::string_view::npos) return std::nullopt;
  return TrimmedBlanks(trimmed.substr(1, close - 1));
}

struct TKeyLine {
  std::string_view Key;
  std::string_view Value;
};

std::optional<TKeyLine> KeyLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimmedBlanks(line.substr(0, equals));
  if (key.empty() || key.front() == ';') return std::nullopt;
  std::size_t start = equals + 1;
  while (start < line.size() && IsBlank(line[start])) ++start;
  return TKeyLine{key, line.substr(start)};
}

// The lines of a section after its header: (Header, End).
struct TSectionRange {
  std::ptrdiff_t Header = -1;
  std::size_t End = 0;
};

TSectionRange FindSection(const std::vector<std::string>& lines, std::string_view section) {
  TSectionRange range;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(lines[i]);
    if (!name) continue;
    if (range.Header >= 0) {
      range.End = i;
      return range;
    }
    if (SameTextAscii(*name, section)) range.Header = static_cast<std::ptrdiff_t>(i);
  }
  range.End = lines.size();
  return range;
}

// The line of `key` in the section, and the key as spelled there.
std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const TSectionRange& range,
                                   std::string_view key) {
  for (std::size_t i = static_cast<std::size_t>(range.Header + 1); i < range.End; ++i) {
    const std::optional<TKeyLine> line = KeyLine(lines[i]);
    if (line && SameTextAscii(line->Key, key)) return i;
  }
  return std::nullopt;
}

}  // namespace

TIniFile::TIniFile(std::string_view bytes) {
  if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    FByteOrderMark = true;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  }
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Every CR before the LF belongs to the line break: a value never holds one, and a line read
    // back after the program wrote it must not change.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    FLines.emplace_back(line);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const TSectionRange range = FindSection(FLines, section);
  if (range.Header < 0) return std::string(defaultValue);
  const std::optional<std::size_t> at = FindKey(FLines, range, key);
  return std::string(at ? KeyLine(FLines[*at])->Value : defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const TSectionRange range = FindSection(FLines, section);
  const std::string line = std::string(key) + '=' + std::string(value);
  if (range.Header < 0) {
    FLines.push_back('[' + std::string(section) + ']');
    FLines.push_back(line);
  } else if (const std::optional<std::size_t> at = FindKey(FLines, range, key)) {
    FLines[*at] = std::string(KeyLine(FLines[*at])->Key) + '=' + std::string(value);
  } else {
    // After the section's last line that is not blank, so a blank line before the next section
    // stays where it is.
    std::size_t end = range.End;
    while (end > static_cast<std::size_t>(range.Header + 1) && TrimmedBlanks(FLines[end - 1]).empty())
      --end;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(end), line);
  }
}

std::string TIniFile::Bytes(std::string_view lineBreak) const {
  std::string bytes(FByteOrderMark ? kUtf8ByteOrderMark : std::string_view());
  for (const std::string& line : FLines) (bytes += line) += lineBreak;
  return bytes;
}

TIniRead ReadIniFile(TPlatform& os, const NativeString& path) {
  TIniRead result;
  result.Exists = os.FileExists(TEntryRef{nullptr, path, path});
  if (!result.Exists) {
    result.Read = !os.IsExistingFolder(path);  // a folder of that name can never be replaced
    return result;
  }
  std::string bytes;
  result.Read = os.ReadWholeFile(path, kMaxIniBytes, bytes).IsOk();
  if (result.Read) result.File = TIniFile(bytes);
  return result;
}

bool WriteIniFile(TPlatform& os, const NativeString& path, const TIniFile& file) {
  return os.ReplaceWithNewFile(path, file.Bytes(Utf8FromNative(kLineBreak))).IsOk();
}
