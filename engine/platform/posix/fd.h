// A move-only owner of a POSIX file descriptor.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

class TFd {
public:
  explicit TFd(int fd = -1) noexcept : FFd(fd) {}
  TFd(TFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}  // copies are thereby deleted
  TFd& operator=(TFd&& other) noexcept {
    if (this != &other) {
      Reset();
      FFd = std::exchange(other.FFd, -1);
    }
    return *this;
  }
  ~TFd() { Reset(); }
  int Get() const noexcept { return FFd; }
  bool IsOpen() const noexcept { return FFd >= 0; }
  int Release() noexcept { return std::exchange(FFd, -1); }

private:
  void Reset() noexcept {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
  }
  int FFd;
};

// Flushes the folder's entries to the disk: a new name in it (a file made or moved there) outlives
// a crash only once its folder has been flushed too. False when it failed (errno tells why).
inline bool SyncFolder(const std::string& folder) {
  const TFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.IsOpen() && ::fsync(fd.Get()) == 0;
}

// Writes all of `text`, retrying short writes; false when a write fails (errno tells why).
inline bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // nothing taken and no reason given: never a stale errno
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}
