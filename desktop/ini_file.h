// An INI file as the Windows profile routines treat it: section and key names compare without
// regard to ASCII letter case, an existing key is replaced where it stands, a new key goes to the
// end of its section (after its last line that is not blank) and a new section to the end of the
// file. Lines it does not touch (comments, other keys, blank lines) stay. UTF-8 text, a byte-order
// mark kept; CR LF and LF both read, the platform's line break written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class TIniFile {
public:
  TIniFile() = default;
  // The file's bytes as read.
  explicit TIniFile(std::string_view bytes);

  // The whole value of the first `key` in the first `section`; `defaultValue` when either is
  // missing. The value starts after the blanks that follow "=" and keeps its end as written.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // The whole file, each line ended by `lineBreak`.
  std::string Bytes(std::string_view lineBreak) const;

private:
  std::vector<std::string> FLines;
  bool FByteOrderMark = false;
};

// The settings file at `path`. Exists: whether a file stands there. Read: false when it exists
// but cannot be read (then nothing may be written over it either).
struct TIniRead {
  bool Exists = false;
  bool Read = false;
  TIniFile File;
};
TIniRead ReadIniFile(TPlatform& os, const NativeString& path);
// One write of the whole file through the platform's atomic replace.
bool WriteIniFile(TPlatform& os, const NativeString& path, const TIniFile& file);
