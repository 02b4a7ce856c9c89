// The POSIX backend: every call is relative to the open folder the entry was listed from.
#include "platform/posix/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <locale.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/posix/fd.h"
#include "platform/posix/tmpfiles_schedule.h"

namespace {

class TPosixListing : public TListing {
public:
  explicit TPosixListing(DIR* dir) : FDir(dir) {}
  ~TPosixListing() override { ::closedir(FDir); }
  TPosixListing(const TPosixListing&) = delete;
  TPosixListing& operator=(const TPosixListing&) = delete;

  int Fd() const { return ::dirfd(FDir); }

  bool Next(TEntry& entry) override {
    const dirent* found = ::readdir(FDir);
    if (found == nullptr) return false;
    entry.Name = found->d_name;
    entry.SizeKnown = false;
    entry.Size = 0;
    if (found->d_type != DT_UNKNOWN) {
      entry.IsFolder = found->d_type == DT_DIR;
    } else {  // some file systems leave the type to a stat
      struct stat status {};
      entry.IsFolder = ::fstatat(Fd(), found->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(status.st_mode);
    }
    return true;
  }

private:
  DIR* FDir;
};

// The folder descriptor and name a call works on: the listing's when there is one, else the path.
struct TAt {
  int Dir;
  const char* Name;
};

TAt At(const TEntryRef& entry) {
  if (entry.Listing == nullptr) return {AT_FDCWD, entry.Path.c_str()};
  return {static_cast<const TPosixListing*>(entry.Listing)->Fd(), entry.Name.c_str()};
}

class TPosixOverwriteFile : public TOverwriteFile {
public:
  explicit TPosixOverwriteFile(TFd fd) : FFd(std::move(fd)) {}

  bool Size(std::uint64_t& size) override {
    struct stat status {};
    if (::fstat(FFd.Get(), &status) != 0) return false;
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
  }
  void Rewind() override { FOffset = 0; }
  bool Write(const void* data, std::size_t length) override {
    const auto* bytes = static_cast<const char*>(data);
    const auto start = static_cast<off_t>(FOffset);
    const auto total = static_cast<off_t>(length);
    while (length > 0) {
      const ssize_t written = ::pwrite(FFd.Get(), bytes, length, static_cast<off_t>(FOffset));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes += written;
      length -= static_cast<std::size_t>(written);
      FOffset += static_cast<std::uint64_t>(written);
    }
    // Start writing back now, without waiting: the flush that follows then has little left.
    ::sync_file_range(FFd.Get(), start, total, SYNC_FILE_RANGE_WRITE);
    return true;
  }
  bool Flush() override { return ::fdatasync(FFd.Get()) == 0; }

private:
  TFd FFd;
  std::uint64_t FOffset = 0;
};

class TPosixPlatform : public TPlatform {
public:
  explicit TPosixPlatform(TPosixOptions options) : FOptions(std::move(options)) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& folder) override {
    const TAt at = At(folder);
    TFd fd(::openat(at.Dir, at.Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) return Fail<std::unique_ptr<TListing>>(nullptr);
    DIR* dir = ::fdopendir(fd.Get());
    if (dir == nullptr) return Fail<std::unique_ptr<TListing>>(nullptr);
    fd.Release();  // the listing owns it now
    return std::make_unique<TPosixListing>(dir);
  }

  bool NativeDelete(const TEntryRef& file) override {
    const TAt at = At(file);
    if (::unlinkat(at.Dir, at.Name, 0) == 0) return true;
    return Fail(false);
  }

  // Root may unlink anything but a file marked immutable or append-only: lift those marks.
  bool ShellDelete(const TEntryRef& file) override {
    const TAt at = At(file);
    ClearDeletionGuards(at);
    if (::unlinkat(at.Dir, at.Name, 0) == 0) return true;
    return Fail(false);
  }

  bool ScheduleDeleteAtReboot(const TEntryRef& file) override {
    if (!FOptions.SystemdBooted || FOptions.TmpfilesFolder.empty()) return FailWith(ENOSYS);
    std::string absolute = file.Path;
    if (absolute.empty() || absolute.front() != '/') {
      char cwd[PATH_MAX];
      if (::getcwd(cwd, sizeof cwd) == nullptr) return Fail(false);
      absolute = std::string(cwd) + "/" + absolute;
    }
    const int error = AppendBootRemoval(FOptions.TmpfilesFolder, absolute);
    return error == 0 || FailWith(error);
  }

  bool FileExists(const TEntryRef& file) override {
    const TAt at = At(file);
    struct stat status {};
    if (::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Fail(false);
    return !S_ISDIR(status.st_mode);
  }

  bool Rename(const TEntryRef& file, const NativeString& newName) override {
    const TAt at = At(file);
    NativeString target = newName;
    if (file.Listing == nullptr) target = FolderPart(file.Path) + newName;
    // NOREPLACE: like the Windows rename, a taken name fails instead of destroying that file.
    if (::renameat2(at.Dir, at.Name, at.Dir, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    return Fail(false);
  }

  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& file) override {
    const TAt at = At(file);
    // O_NONBLOCK: a FIFO must not hang us; regular files ignore it.
    TFd fd(::openat(at.Dir, at.Name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) return Fail<std::unique_ptr<TOverwriteFile>>(nullptr);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return Fail<std::unique_ptr<TOverwriteFile>>(nullptr);
    // Another hard link shares these bytes with a name outside our reach: never overwrite it.
    if (!S_ISREG(status.st_mode) || status.st_nlink > 1)
      return FailWith<std::unique_ptr<TOverwriteFile>>(EMLINK, nullptr);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<TPosixOverwriteFile>(std::move(fd));
  }

  bool RemoveFolder(const TEntryRef& folder) override {
    const TAt at = At(folder);
    if (::unlinkat(at.Dir, at.Name, AT_REMOVEDIR) == 0) return true;
    return Fail(false);
  }

  bool ShellDeleteFolder(const NativeString& path) override {
    if (::rmdir(path.c_str()) == 0) return true;
    return Fail(false);
  }

  bool FolderExists(const NativeString& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      FLastError = errno;
      return !(errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == EINVAL);
    }
    return S_ISDIR(status.st_mode);
  }

  bool IsExistingFolder(const NativeString& path) override {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return Fail(false);
    return S_ISDIR(status.st_mode);
  }

  bool CreateFolder(const NativeString& path) override {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    return Fail(false);
  }

  bool FileSize(const TEntryRef& file, std::uint64_t& size) override {
    const TAt at = At(file);
    struct stat status {};
    if (::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Fail(false);
    size = static_cast<std::uint64_t>(status.st_size);
    return true;
  }

  bool ReadFileTimes(const TEntryRef& file, TFileTime& created, TFileTime& lastWritten) override {
    const TAt at = At(file);
    struct statx status {};
    if (::statx(at.Dir, at.Name, AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0)
      return Fail(false);
    lastWritten = ToFileTime(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
    created = (status.stx_mask & STATX_BTIME) != 0
                  ? ToFileTime(status.stx_btime.tv_sec, status.stx_btime.tv_nsec)
                  : lastWritten;
    return true;
  }

  TFileTime UtcNow() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ToFileTime(now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec));
  }

  std::uint32_t TickCount() override {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
  }

  NativeString LocalDateTimeText() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // The user's LC_TIME without touching the process's global locale.
    locale_t userLocale = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr))
      userLocale = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0 &&
                          now.tv_nsec < 1000000;
    char text[256];
    const std::size_t length =
        ::strftime_l(text, sizeof text, midnight ? "%x" : "%x %X", &local, userLocale);
    ::freelocale(userLocale);
    return NativeString(text, length);
  }

  bool ReadWholeFile(const NativeString& path, std::string& bytes) override {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) return Fail(false);
    bytes.clear();
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Fail(false);
      if (got == 0) return true;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }

  bool WriteNewFile(const NativeString& path, const std::string& bytes) override {
    TFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) return Fail(false);
    if (WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0) return true;
    FLastError = errno;
    ::unlink(path.c_str());  // ours, half-written: no report is better than a torn one
    return false;
  }

  std::string ToAnsiText(const NativeString& text) override { return text; }
  NativeString FromAnsiText(const std::string& bytes) override { return bytes; }
  void WriteStandardOutput(const NativeString& text) override { WriteAll(STDOUT_FILENO, text); }
  void WriteStandardError(const NativeString& text) override { WriteAll(STDERR_FILENO, text); }

  bool EnablePrivilege(std::uint32_t) override { return true; }

  void RequestPowerOff(std::uint32_t) override {
    char program[] = "systemctl";
    char verb[] = "poweroff";
    char* arguments[] = {program, verb, nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }

  NativeString ProgramPath() override {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return Fail(NativeString());
    return NativeString(buffer, static_cast<std::size_t>(length));
  }

  NativeString DataFolder() override {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/')
      return std::string(data) + "/quellix/";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share/quellix/";
  }

  void Pause(unsigned milliseconds) override {
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }

  std::uint32_t LastError() const override { return static_cast<std::uint32_t>(FLastError); }

private:
  // Keeps errno of the call that just failed before anything else can overwrite it.
  template <typename T>
  T Fail(T result) {
    FLastError = errno;
    return result;
  }
  bool Fail(bool result) { return Fail<bool>(result); }
  template <typename T>
  T FailWith(int error, T result) {
    FLastError = error;
    return result;
  }
  bool FailWith(int error) { return FailWith<bool>(error, false); }

  static TFileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    return (seconds + kSecondsFrom1601To1970) * 10000000LL + nanoseconds / 100;
  }

  static NativeString FolderPart(const NativeString& path) {
    const std::size_t slash = path.rfind('/');
    return slash == NativeString::npos ? NativeString() : path.substr(0, slash + 1);
  }

  static void ClearDeletionGuards(const TAt& at) {
    struct stat status {};
    // Only regular files and folders: opening a device or FIFO could have side effects.
    if (::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)))
      return;
    TFd fd(::openat(at.Dir, at.Name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) return;
    int flags = 0;
    if (::ioctl(fd.Get(), FS_IOC_GETFLAGS, &flags) != 0) return;
    if ((flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) == 0) return;
    flags &= ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
    ::ioctl(fd.Get(), FS_IOC_SETFLAGS, &flags);  // if refused, the unlink will say so
  }

  TPosixOptions FOptions;
  int FLastError = 0;
};

std::string UserConfigHome() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
    return config;
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::string(home) + "/.config" : std::string();
}

// The walk keeps one open folder per level of nesting: let deep trees use every descriptor the
// system allows us, not just the customary soft limit of 1024.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

TPosixOptions DefaultPosixOptions() {
  TPosixOptions options;
  struct stat status {};
  options.SystemdBooted = ::lstat("/run/systemd/system", &status) == 0 && S_ISDIR(status.st_mode);
  if (::geteuid() == 0) {
    options.TmpfilesFolder = "/etc/tmpfiles.d";
  } else if (const std::string config = UserConfigHome(); !config.empty()) {
    options.TmpfilesFolder = config + "/user-tmpfiles.d";
  }
  return options;
}

std::unique_ptr<TPlatform> MakePosixPlatform(const TPosixOptions& options) {
  return std::make_unique<TPosixPlatform>(options);
}

TPlatform& DefaultPlatform() {
  static const std::unique_ptr<TPlatform> platform = [] {
    RaiseOpenFileLimit();
    return MakePosixPlatform(DefaultPosixOptions());
  }();
  return *platform;
}
