// Settings.ini. Input: a file's bytes, then after a NUL byte a section, a key and a value (NUL
// between them), then pattern entries separated by NUL. Any file reads and writes back without a
// crash; a key written reads back byte for byte; a pattern list written reads back as entered.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "ini_file.h"
#include "settings_store.h"
#include "utf8_text.h"

namespace {

std::vector<std::string> SplitAtNul(std::string_view data) {
  std::vector<std::string> parts(1);
  for (char c : data) {
    if (c == '\0') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// What a writer may use as a section or key name: no line break, no blank at either end, and for a
// key no "=", no leading ";"; for a section no "]".
bool IsName(std::string_view name, std::string_view forbidden) {
  return !name.empty() && !HasLineBreak(name) && !IsBlank(name.front()) && !IsBlank(name.back()) &&
         name.find_first_of(forbidden) == std::string_view::npos;
}

void CheckKeyRoundTrip(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) {
  if (!IsName(section, "[]") || !IsName(key, "=[") || key.front() == ';') return;
  if (HasLineBreak(value) || (!value.empty() && IsBlank(value.front()))) return;
  TIniFile ini(file);
  ini.WriteString(section, key, value);
  const TIniFile again(ini.Bytes("\r\n"));
  Check(again.ReadString(section, key, "\x01missing") == value, "a written key reads back as written");
}

// As the settings store keeps a list: entries without "|" or a line break and not blank.
void CheckPatternListRoundTrip(const std::vector<std::string>& pieces) {
  std::vector<NativeString> entries;
  for (const std::string& piece : pieces) {
    if (piece.find('|') != std::string::npos || HasLineBreak(piece)) return;
    if (std::none_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; }))
      return;
    entries.push_back(NativeFromUtf8(piece));
  }
  TIniFile ini;
  ini.WriteString("Wildcards", "Lb2", PatternListValue(entries));
  const TIniFile again(ini.Bytes("\n"));
  std::vector<NativeString> read;
  for (const std::string& piece : SplitDelimited('|', again.ReadString("Wildcards", "Lb2", "")))
    if (!piece.empty()) read.push_back(NativeFromUtf8(piece));
  Check(read == entries, "a pattern list reads back as entered");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts =
      SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size));
  const TIniFile ini(parts[0]);
  const std::string bytes = ini.Bytes("\n");
  Check(TIniFile(bytes).Bytes("\n") == bytes, "a file written by the program reads back as written");
  if (parts.size() >= 4) CheckKeyRoundTrip(parts[0], parts[1], parts[2], parts[3]);
  if (parts.size() >= 5) CheckPatternListRoundTrip({parts.begin() + 4, parts.end()});
  return 0;
}
