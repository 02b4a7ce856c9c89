#include "platform/posix/tmpfiles_schedule.h"

#include <fcntl.h>
#include <sys/file.h>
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

// The length of the file up to the end of its last whole line: a tail without its line break is
// what a write cut short left. -1 (errno set) when the file cannot be read.
off_t WholeLinesLength(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return -1;
  char block[4096];
  for (off_t end = status.st_size; end > 0;) {
    const off_t start = end > static_cast<off_t>(sizeof block) ? end - sizeof block : 0;
    const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return -1;
    }
    for (ssize_t i = got; i > 0; --i)
      if (block[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

// Cuts the file back to `whole` after a failed write, so that no part of the line stays; should
// that fail too, the next append cuts it away. `error` is the failed write's.
int TakeBack(int fd, off_t whole, int error) {
  const bool cut = ::ftruncate(fd, whole) == 0;
  static_cast<void>(cut);
  return error;
}

std::string ParentFolder(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : folder.substr(0, slash);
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
  TFd file(::open(schedulePath.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                  0644));
  if (!file.IsOpen()) return errno;
  // Another run may be appending to the same schedule at this moment.
  while (::flock(file.Get(), LOCK_EX) != 0)
    if (errno != EINTR) return errno;
  const off_t whole = WholeLinesLength(file.Get());
  if (whole < 0) return errno;
  // A line cut short (a full disk, a crash) would be glued to ours, and tmpfiles.d would reject
  // both: it goes, and so does its file, which was never scheduled.
  if (::ftruncate(file.Get(), whole) != 0) return errno;
  const std::string text = whole == 0 ? *selfLine + *line : *line;
  if (!WriteAll(file.Get(), text)) return TakeBack(file.Get(), whole, errno);
  return 0;
}

int FlushBootRemovals(const std::string& folder) {
  const std::string schedulePath = folder + "/" + kTmpfilesScheduleName;
  TFd file(::open(schedulePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.IsOpen()) return errno;
  if (::fsync(file.Get()) != 0) return errno;
  // The schedule, or the folder for it, may be a new name in its folder.
  if (!SyncFolder(folder) || !SyncFolder(ParentFolder(folder))) return errno;
  return 0;
}
