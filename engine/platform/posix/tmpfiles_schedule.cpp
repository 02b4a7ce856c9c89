#include "platform/posix/tmpfiles_schedule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/fd.h"

namespace {

// systemd-tmpfiles skips a line whose path is longer (PATH_MAX - 1, "File name too long"), so the
// file would silently stay.
constexpr std::size_t kTmpfilesLongestPath = 4095;

// tmpfiles.d reads configuration as UTF-8; a path it cannot decode might be skipped or mangled.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (lead < 0x80) extra = 0;
    else if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
    else return false;
    if (i + extra >= text.size()) return false;  // truncated sequence
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
    }
    if (extra == 2) {  // no overlong forms, no surrogates
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return false;
    }
    if (extra == 3) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Characters that would make tmpfiles.d read a glob, end the quoted field, start an escape, or
// end or widen the line. Removal lines go through glob(3) with brace expansion: "/d/{a,b}" would
// remove "/d/a" and "/d/b" and keep "/d/{a,b}".
bool IsRefusedCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7F || c == '*' || c == '?' || c == '[' || c == '{' ||
         c == '"' || c == '\\';
}

}  // namespace

std::optional<std::string> TmpfilesRemovalLine(const std::string& absolutePath) {
  if (absolutePath.empty() || absolutePath.front() != '/' ||
      absolutePath.size() > kTmpfilesLongestPath || !IsValidUtf8(absolutePath))
    return std::nullopt;
  std::string line = "r! \"";
  for (const char c : absolutePath) {
    if (IsRefusedCharacter(c)) return std::nullopt;
    if (c == '%') line += '%';  // tmpfiles.d expands %-specifiers in paths
    line += c;
  }
  line += "\"\n";
  return line;
}

int AppendBootRemoval(const std::string& folder, const std::string& absolutePath) {
  const std::optional<std::string> line = TmpfilesRemovalLine(absolutePath);
  if (!line) return EINVAL;
  const std::string schedulePath = folder + "/" + kTmpfilesScheduleName;
  const std::optional<std::string> selfLine = TmpfilesRemovalLine(schedulePath);
  if (!selfLine) return EINVAL;

  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return errno;
  TFd file(::open(schedulePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                  0644));
  if (!file.IsOpen()) return errno;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return errno;
  // One write per line keeps each line whole even when two runs append at once.
  if (status.st_size == 0 && !WriteAll(file.Get(), *selfLine)) return errno;
  if (!WriteAll(file.Get(), *line)) return errno;
  return 0;
}
