// Test text as the platform's native strings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

// ASCII text.
inline NativeString N(const std::string& text) { return NativeString(text.begin(), text.end()); }

// Text for a path, byte for byte, with each '|' the platform separator.
inline NativeString Native(const std::string& text) {
  NativeString result;
  for (const char c : text)
    result += c == '|' ? kPathSeparator : static_cast<NativeChar>(static_cast<unsigned char>(c));
  return result;
}

inline std::vector<NativeString> NativeList(const std::vector<std::string>& texts) {
  std::vector<NativeString> result;
  for (const std::string& text : texts) result.push_back(Native(text));
  return result;
}

// Any text, written in UTF-8: the bytes themselves on POSIX, UTF-16 on Windows.
inline NativeString U(const char8_t* text) { return std::filesystem::path(text).native(); }

// `text` with each LF the platform's line break, as the programs write their text files.
inline std::string WithPlatformBreaks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\n') out += c;
    else
      for (const NativeChar* unit = kLineBreak; *unit != 0; ++unit) out += static_cast<char>(*unit);
  }
  return out;
}
