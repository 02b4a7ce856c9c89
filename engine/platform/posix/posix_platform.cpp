// The POSIX backend: every call is relative to the open folder the entry was listed from.
#include "platform/posix/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <locale.h>
#include <pwd.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ascii_text.h"
#include "platform/posix/fd.h"
#include "platform/posix/tmpfiles_schedule.h"

namespace {

// The status of the call that just failed, taken before anything else can overwrite errno.
TStatus ErrnoStatus() { return TStatus::Failed(static_cast<std::uint32_t>(errno)); }

dev_t DeviceOf(const struct statx& status) {
  return makedev(status.stx_dev_major, status.stx_dev_minor);
}

// Whether another file system is mounted on the entry `status` describes, in a folder on
// `folderDevice`. The kernel says so from 5.8 on, and its word is taken: a file on overlayfs or a
// btrfs subvolume has a device of its own without being a mount. Before, another device than the
// folder's is taken for a mount.
bool IsMountRoot(const struct statx& status, dev_t folderDevice) {
  if ((status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  return DeviceOf(status) != folderDevice;
}

// Which folder a descriptor is open on; equal identities are one and the same folder.
struct TFolderIdentity {
  dev_t Device = 0;
  std::uint64_t Inode = 0;
  bool operator==(const TFolderIdentity&) const = default;
};

TFolderIdentity IdentityOf(const struct statx& status) { return {DeviceOf(status), status.stx_ino}; }

// Whether nobody but the running user or root can change the folder's entries: it belongs to one
// of them, and neither its group nor others may write it, unless the sticky bit keeps them from
// touching entries that are not theirs. systemd-tmpfiles resolves a removal's path at boot and
// follows links on the way: in any other folder, someone could put one in an entry's place.
bool OnlyOwnerChanges(const struct statx& status) {
  const bool owned = status.stx_uid == ::geteuid() || status.stx_uid == 0;
  const bool othersWrite = (status.stx_mode & (S_IWGRP | S_IWOTH)) != 0;
  return owned && (!othersWrite || (status.stx_mode & S_ISVTX) != 0);
}

// File systems whose requests go to a server: network shares, cluster file systems, FUSE (whose
// server is a process, often itself a network client).
bool IsRemoteFileSystem(__fsword_t type) {
  switch (static_cast<std::uint32_t>(type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case NCP_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case V9FS_MAGIC:
    case OCFS2_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC:
    case 0x01161970:  // GFS2
    case 0x0BD00BD0:  // Lustre
    case 0x47504653:  // GPFS
    case 0x19830326:  // OrangeFS
      return true;
    default:
      return false;
  }
}

// Reads the folder's entries with getdents64 into a buffer of its own: opendir's way costs three
// more system calls per folder (a status and two flag calls), which a tree of small folders pays
// as often as it holds folders.
class TPosixListing : public TListing {
public:
  TPosixListing(TFd fd, const TFolderIdentity& identity, bool ownersOnly)
      : FFd(std::move(fd)), FIdentity(identity), FOwnersOnly(ownersOnly),
        FBuffer(std::make_unique_for_overwrite<TBuffer>()) {}

  int Fd() const { return FFd.Get(); }
  const TFolderIdentity& Identity() const { return FIdentity; }
  // Nobody but the running user or root can change this folder, nor any folder from the named
  // one down to it.
  bool OwnersOnly() const { return FOwnersOnly; }

  bool Next(TEntry& entry) override {
    if (FParked) return NextParked(entry);
    return FFd.IsOpen() && Read(entry);
  }

  std::uint32_t ReadError() const override { return static_cast<std::uint32_t>(FReadError); }

  // A listing parked before and resumed has its entries in memory already; it gives back the
  // handle it was resumed with.
  void Park() override {
    if (!FParked) {
      for (TEntry entry; FFd.IsOpen() && Read(entry);) FRemaining.push_back(std::move(entry));
      FParked = true;
      FBuffer.reset();
    }
    FFd = TFd();
  }

  // Takes `fd`, an open descriptor of this very folder, as the listing's handle again.
  void Resume(TFd fd) { FFd = std::move(fd); }

private:
  // As large as opendir's: one call lists a few hundred names.
  struct TBuffer {
    alignas(8) char Bytes[32768];
  };

  bool Read(TEntry& entry) {
    if (FNext == FEnd && !Fill()) return false;
    const auto* found = reinterpret_cast<const struct dirent64*>(FBuffer->Bytes + FNext);
    FNext += found->d_reclen;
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

  // False at the end of the folder, or when the read failed (FReadError says why).
  bool Fill() {
    if (FReadError != 0) return false;
    const ssize_t read = ::getdents64(Fd(), FBuffer->Bytes, sizeof FBuffer->Bytes);
    if (read < 0) FReadError = errno;
    if (read <= 0) return false;
    FNext = 0;
    FEnd = static_cast<std::size_t>(read);
    return true;
  }

  bool NextParked(TEntry& entry) {
    if (FNextRemaining == FRemaining.size()) return false;
    entry = std::move(FRemaining[FNextRemaining++]);
    return true;
  }

  TFd FFd;
  TFolderIdentity FIdentity;
  bool FOwnersOnly;
  int FReadError = 0;
  std::unique_ptr<TBuffer> FBuffer;  // until the listing is parked
  std::size_t FNext = 0;             // the next entry in the buffer
  std::size_t FEnd = 0;              // the bytes the last read gave
  bool FParked = false;
  std::vector<TEntry> FRemaining;  // what a parked listing still has to hand out
  std::size_t FNextRemaining = 0;
};

const TPosixListing& Listing(const TEntryRef& entry) {
  return *static_cast<const TPosixListing*>(entry.Listing);
}

// The folder descriptor and name a call works on: the listing's when there is one, else the path.
// It points into the ref or into its own copy of the path, so it is neither copied nor moved.
class TAt {
  const std::string FPath;  // a copy of the path, when the call goes by path

public:
  explicit TAt(const TEntryRef& entry)
      : FPath(entry.Listing != nullptr ? std::string() : entry.Path()),
        Dir(entry.Listing != nullptr ? Listing(entry).Fd() : AT_FDCWD),
        Name(entry.Listing != nullptr ? entry.Name.c_str() : FPath.c_str()) {}
  TAt(const TAt&) = delete;
  TAt& operator=(const TAt&) = delete;

  const int Dir;
  const char* const Name;
};

NativeString FolderPart(const NativeString& path) {
  const std::size_t slash = path.rfind('/');
  return slash == NativeString::npos ? NativeString() : path.substr(0, slash + 1);
}

// Opens the entry itself, never a link's target, without making a terminal ours or waiting on a
// FIFO.
TFd OpenEntry(const TAt& at, int access) {
  return TFd(::openat(at.Dir, at.Name, access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Why the bytes of a file must not be written nor its flags lifted, as an errno; 0 when they
// may. Opening a FIFO or a device acts on it, and it holds no data of its own; another hard
// link shares the bytes with a name outside our reach.
int KindRefusal(mode_t mode, std::uint64_t links) {
  if (!S_ISREG(mode)) return kNoDataOfItsOwn;
  if (links > 1) return EMLINK;
  return 0;
}

bool FolderDevice(const TAt& at, dev_t& device) {
  struct stat folder {};
  const NativeString path = at.Dir == AT_FDCWD ? FolderPart(at.Name) : NativeString();
  const int result = at.Dir != AT_FDCWD ? ::fstat(at.Dir, &folder)
                                        : ::stat(path.empty() ? "." : path.c_str(), &folder);
  device = folder.st_dev;
  return result == 0;
}

// A file mounted over the name (a bind mount) keeps its bytes outside the tree. True also when
// that cannot be known.
bool IsMountedFile(const struct statx& opened, const TAt& at) {
  dev_t folder = 0;
  return !FolderDevice(at, folder) || IsMountRoot(opened, folder);
}

// 0 when the open `fd` is the regular file that `listed` describes, with no other hard link and
// mounted nowhere; else why not, as an errno.
int OpenedRefusal(int fd, const struct stat& listed, const TAt& at) {
  struct statx opened {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO | STATX_NLINK, &opened) != 0)
    return errno;
  // Something else was put under the name between the status and the open.
  if (DeviceOf(opened) != listed.st_dev ||
      opened.stx_ino != listed.st_ino)
    return ESTALE;
  if (const int refusal = KindRefusal(opened.stx_mode, opened.stx_nlink); refusal != 0)
    return refusal;
  return IsMountedFile(opened, at) ? EBUSY : 0;
}

// A read-only file that the user may change is made writable, as `shred -f` does; the kernel
// decides who may. The mode is changed through the checked file's own /proc link, never through
// the name, which may hold another file by now. 0 when it worked, else the errno.
int MakeWritable(const TAt& at, const struct stat& listed) {
  TFd handle(::openat(at.Dir, at.Name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!handle.IsOpen()) return errno;
  if (const int refusal = OpenedRefusal(handle.Get(), listed, at); refusal != 0) return refusal;
  const std::string self = "/proc/self/fd/" + std::to_string(handle.Get());
  if (::chmod(self.c_str(), (listed.st_mode & 07777) | S_IWUSR) != 0) return errno;
  return 0;
}

constexpr int kDeletionGuards = FS_IMMUTABLE_FL | FS_APPEND_FL;

// Inode flags lifted from one open file, put back when its delete still fails.
struct TLiftedGuards {
  TFd File{-1};   // closed when nothing was lifted
  int Flags = 0;  // the flags as they were
};

// Root may unlink anything but a file marked immutable or append-only: lifts those marks, only
// from a regular file that has no other hard link and is mounted nowhere (they protect data
// outside the tree too).
TLiftedGuards LiftDeletionGuards(const TAt& at) {
  struct stat listed {};
  if (::fstatat(at.Dir, at.Name, &listed, AT_SYMLINK_NOFOLLOW) != 0 ||
      KindRefusal(listed.st_mode, listed.st_nlink) != 0)
    return {};
  TFd fd = OpenEntry(at, O_RDONLY);
  int flags = 0;
  if (!fd.IsOpen() || OpenedRefusal(fd.Get(), listed, at) != 0 ||
      ::ioctl(fd.Get(), FS_IOC_GETFLAGS, &flags) != 0 || (flags & kDeletionGuards) == 0)
    return {};
  int lifted = flags & ~kDeletionGuards;
  if (::ioctl(fd.Get(), FS_IOC_SETFLAGS, &lifted) != 0) return {};  // the unlink will say why
  return {std::move(fd), flags};
}

void PutBackDeletionGuards(TLiftedGuards& lifted) {
  if (lifted.File.IsOpen()) ::ioctl(lifted.File.Get(), FS_IOC_SETFLAGS, &lifted.Flags);
}

static_assert(kOutOfMemory == ENOMEM && kHolesUnknown == EOPNOTSUPP && kNoDataOfItsOwn == ENODATA &&
              kFileNotFoundCode == ENOENT);

// File systems whose SEEK_DATA and SEEK_HOLE answer from their own record of a file's extents.
// Elsewhere the kernel's generic answer takes the whole file for data, holes and all.
bool TellsHolesFromData(__fsword_t type) {
  switch (static_cast<std::uint32_t>(type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case 0x2FC12FC1:  // ZFS
    case 0xCA451A4E:  // bcachefs
      return true;
    default:
      return false;
  }
}

class TPosixOverwriteFile : public TOverwriteFile {
public:
  explicit TPosixOverwriteFile(TFd fd) : FFd(std::move(fd)), FKnowsRanges(ProbeRanges()) {}

  TStatus Size(std::uint64_t& size) override {
    struct stat status {};
    if (::fstat(FFd.Get(), &status) != 0) return ErrnoStatus();
    size = static_cast<std::uint64_t>(status.st_size);
    return TStatus::Ok();
  }
  TStatus AllocatedSize(std::uint64_t& size) override {
    struct stat status {};
    if (::fstat(FFd.Get(), &status) != 0) return ErrnoStatus();
    size = static_cast<std::uint64_t>(status.st_blocks) * 512;
    return TStatus::Ok();
  }
  bool KnowsDataRanges() override { return FKnowsRanges; }
  TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    std::uint64_t size = 0;
    if (const TStatus sized = Size(size); !sized) return sized;
    start = end = std::max(from, size);
    if (from >= size) return TStatus::Ok();
    start = from;  // all of it, where the file system cannot tell holes from data
    const off_t data = ::lseek(FFd.Get(), static_cast<off_t>(from), SEEK_DATA);
    if (data < 0) {
      if (errno == ENXIO) start = end;  // a hole from `from` to the end
      return TStatus::Ok();
    }
    start = static_cast<std::uint64_t>(data);
    const off_t hole = ::lseek(FFd.Get(), data, SEEK_HOLE);
    if (hole > data) end = static_cast<std::uint64_t>(hole);
    return TStatus::Ok();
  }
  void Seek(std::uint64_t offset) override { FOffset = offset; }
  TStatus Write(const void* data, std::size_t length) override {
    const auto* bytes = static_cast<const char*>(data);
    const auto start = static_cast<off_t>(FOffset);
    const auto total = static_cast<off_t>(length);
    while (length > 0) {
      const ssize_t written = ::pwrite(FFd.Get(), bytes, length, static_cast<off_t>(FOffset));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) return ErrnoStatus();
      if (written == 0) return TStatus::Failed(ENOSPC);
      bytes += written;
      length -= static_cast<std::size_t>(written);
      FOffset += static_cast<std::uint64_t>(written);
    }
    // Start writing back now, without waiting: the flush that follows then has little left.
    ::sync_file_range(FFd.Get(), start, total, SYNC_FILE_RANGE_WRITE);
    return TStatus::Ok();
  }
  TStatus Flush() override { return ::fdatasync(FFd.Get()) == 0 ? TStatus::Ok() : ErrnoStatus(); }
  TStatus OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>&) override {
    return TStatus::Ok();
  }

private:
  // The ranges are the file system's own where it is one that keeps them, or where it has just
  // shown a hole: the kernel's generic answer never shows one.
  bool ProbeRanges() const {
    struct statfs fileSystem {};
    if (::fstatfs(FFd.Get(), &fileSystem) == 0 && TellsHolesFromData(fileSystem.f_type))
      return true;
    struct stat status {};
    if (::fstat(FFd.Get(), &status) != 0 || status.st_size == 0) return false;
    const off_t data = ::lseek(FFd.Get(), 0, SEEK_DATA);
    if (data != 0) return data > 0 || errno == ENXIO;
    const off_t hole = ::lseek(FFd.Get(), 0, SEEK_HOLE);
    return hole >= 0 && hole < status.st_size;
  }

  TFd FFd;
  bool FKnowsRanges;
  std::uint64_t FOffset = 0;
};

// $HOME when it names a folder from the root, else the password database's home of the
// effective user; empty when neither gives one. Never "" taken for a folder: that made reports
// and settings land in "/.local" and "/.config" at the root of the file system.
std::string UserHome() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
  return found->pw_dir;
}

// An XDG base folder: the variable when it is absolute (a relative one is to be ignored), else
// `inHome` under the home folder; empty without a home.
std::string UserBaseFolder(const char* variable, const char* inHome) {
  if (const char* folder = std::getenv(variable); folder != nullptr && *folder == '/')
    return folder;
  const std::string home = UserHome();
  return home.empty() ? std::string() : home + inHome;
}

std::string UserConfigHome() { return UserBaseFolder("XDG_CONFIG_HOME", "/.config"); }

std::string ProgramFolderIn(const std::string& baseFolder) {
  return baseFolder.empty() ? std::string() : baseFolder + "/quellix/";
}

class TPosixPlatform : public TPlatform {
public:
  explicit TPosixPlatform(TPosixOptions options) : FOptions(std::move(options)) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& folder,
                                        TListingOutcome& outcome) override {
    const TAt at(folder);
    TFd fd(::openat(at.Dir, at.Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) return RefuseListing(outcome, errno == ENOENT ? loGone : loFailed);
    struct statx status {};
    if (::statx(fd.Get(), "", AT_EMPTY_PATH, STATX_INO | STATX_UID | STATX_MODE, &status) != 0)
      return RefuseListing(outcome, loFailed);
    // Another file system mounted inside the tree is not part of it: never entered.
    if (folder.Listing != nullptr && IsMountRoot(status, Listing(folder).Identity().Device))
      return RefuseListing(outcome, loMountPoint);
    // The named folder is checked as it is opened: "/" swapped in after the caller's check
    // is still never listed.
    if (folder.Listing == nullptr && CheckRoot(IdentityOf(status)) != rcOther) {
      errno = EPERM;
      return RefuseListing(outcome, loFailed);
    }
    outcome = TListingOutcome{loOpened, TStatus::Ok()};
    const bool ownersOnly =
        (folder.Listing == nullptr || Listing(folder).OwnersOnly()) && OnlyOwnerChanges(status);
    return std::make_unique<TPosixListing>(std::move(fd), IdentityOf(status), ownersOnly);
  }

  // "..", never a path: it is the parked folder only if it is the same folder, moved or not.
  TStatus Unpark(TListing& parked, const TListing& child) override {
    auto& listing = static_cast<TPosixListing&>(parked);
    TFd fd(::openat(static_cast<const TPosixListing&>(child).Fd(), "..",
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) return ErrnoStatus();
    struct statx status {};
    if (::statx(fd.Get(), "", AT_EMPTY_PATH, STATX_INO, &status) != 0) return ErrnoStatus();
    if (!(IdentityOf(status) == listing.Identity())) return TStatus::Failed(ESTALE);
    listing.Resume(std::move(fd));
    return TStatus::Ok();
  }

  TStatus NativeDelete(const TEntryRef& file) override {
    const TAt at(file);
    if (::unlinkat(at.Dir, at.Name, 0) == 0) return TStatus::Ok();
    return ErrnoStatus();
  }

  TStatus ShellDelete(const TEntryRef& file) override {
    const TAt at(file);
    TLiftedGuards lifted = LiftDeletionGuards(at);
    if (::unlinkat(at.Dir, at.Name, 0) == 0) return TStatus::Ok();
    const TStatus refused = ErrnoStatus();
    PutBackDeletionGuards(lifted);
    return refused;
  }

  // The removal at boot resolves the path again, following links: it is scheduled only where
  // nobody but the user or root could put a link on the way down from the named folder.
  // systemd reports such a path as "unsafe transition" with ENOLINK; so do we.
  TStatus ScheduleDeleteAtReboot(const TEntryRef& file) override {
    if (!FOptions.SystemdBooted || FOptions.TmpfilesFolder.empty()) return TStatus::Failed(ENOSYS);
    if (file.Listing != nullptr && !Listing(file).OwnersOnly()) return TStatus::Failed(ENOLINK);
    const std::string absolute = AbsolutePath(file.Path());
    if (absolute.empty()) return ErrnoStatus();
    // Two workers must not both find the schedule new and both write its own removal line.
    const std::lock_guard<std::mutex> schedule(FScheduleLock);
    const int error = AppendBootRemoval(FOptions.TmpfilesFolder, absolute);
    if (error != 0) return TStatus::Failed(static_cast<std::uint32_t>(error));
    FScheduleUnflushed = true;
    return TStatus::Ok();
  }

  TStatus FlushScheduledDeletions() override {
    const std::lock_guard<std::mutex> schedule(FScheduleLock);
    if (!FScheduleUnflushed) return TStatus::Ok();
    const int error = FlushBootRemovals(FOptions.TmpfilesFolder);
    if (error != 0) return TStatus::Failed(static_cast<std::uint32_t>(error));
    FScheduleUnflushed = false;
    return TStatus::Ok();
  }

  bool FileExists(const TEntryRef& file) override {
    const TAt at(file);
    struct stat status {};
    return ::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(status.st_mode);
  }

  bool FileGone(const TEntryRef& file) override {
    const TAt at(file);
    struct stat status {};
    if (::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) == 0)
      return S_ISDIR(status.st_mode);
    return errno == ENOENT || errno == ENOTDIR;
  }

  TStatus Rename(const TEntryRef& file, const NativeString& newName) override {
    const TAt at(file);
    // A listed entry's new name needs no copy: an overwrite that ran out of memory still gets
    // its file's name back.
    const NativeString target =
        file.Listing == nullptr ? FolderPart(file.Path()) + newName : NativeString();
    const char* name = file.Listing == nullptr ? target.c_str() : newName.c_str();
    // NOREPLACE: like the Windows rename, a taken name fails instead of destroying that file.
    if (::renameat2(at.Dir, at.Name, at.Dir, name, RENAME_NOREPLACE) == 0) return TStatus::Ok();
    return ErrnoStatus();
  }

  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& file,
                                                   TStatus& status) override {
    const TAt at(file);
    struct stat listed {};
    // The type before any open: a FIFO or a device node is never opened.
    if (::fstatat(at.Dir, at.Name, &listed, AT_SYMLINK_NOFOLLOW) != 0)
      return RefuseOverwrite(status, errno);
    if (const int refusal = KindRefusal(listed.st_mode, listed.st_nlink); refusal != 0)
      return RefuseOverwrite(status, refusal);
    TFd fd = OpenEntry(at, O_WRONLY);
    if (!fd.IsOpen() && errno == EACCES) {
      if (const int refusal = MakeWritable(at, listed); refusal != 0)
        return RefuseOverwrite(status, refusal);
      fd = OpenEntry(at, O_WRONLY);
    }
    if (!fd.IsOpen()) return RefuseOverwrite(status, errno);
    if (const int refusal = OpenedRefusal(fd.Get(), listed, at); refusal != 0)
      return RefuseOverwrite(status, refusal);
    const int flags = ::fcntl(fd.Get(), F_GETFL);  // O_NONBLOCK was for the open only
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    status = TStatus::Ok();
    return std::make_unique<TPosixOverwriteFile>(std::move(fd));
  }

  TStatus RemoveFolder(const TEntryRef& folder) override {
    const TAt at(folder);
    if (::unlinkat(at.Dir, at.Name, AT_REMOVEDIR) == 0) return TStatus::Ok();
    return ErrnoStatus();
  }

  bool FolderExists(const NativeString& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
      return !(errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == EINVAL);
    return S_ISDIR(status.st_mode);
  }

  bool IsExistingFolder(const NativeString& path) override {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  TStatus CreateFolder(const NativeString& path) override {
    if (::mkdir(path.c_str(), 0777) == 0) return TStatus::Ok();
    return ErrnoStatus();
  }

  TStatus FileSize(const TEntryRef& file, std::uint64_t& size) override {
    const TAt at(file);
    struct stat status {};
    if (::fstatat(at.Dir, at.Name, &status, AT_SYMLINK_NOFOLLOW) != 0) return ErrnoStatus();
    size = static_cast<std::uint64_t>(status.st_size);
    return TStatus::Ok();
  }

  TStatus ReadFileTimes(const TEntryRef& file, TFileTime& created,
                        TFileTime& lastWritten) override {
    const TAt at(file);
    struct statx status {};
    if (::statx(at.Dir, at.Name, AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0)
      return ErrnoStatus();
    lastWritten = ToFileTime(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
    created = (status.stx_mask & STATX_BTIME) != 0
                  ? ToFileTime(status.stx_btime.tv_sec, status.stx_btime.tv_nsec)
                  : lastWritten;
    return TStatus::Ok();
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

  TStatus ReadWholeFile(const NativeString& path, std::uint64_t maxBytes,
                        std::string& bytes) override {
    // A FIFO or device is never opened: its open or its read may wait for ever.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return ErrnoStatus();
    if (!S_ISREG(status.st_mode)) return TStatus::Failed(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    // Non-blocking, in case a FIFO took the name since: its open then does not wait for a writer.
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0) return ErrnoStatus();
    if (!S_ISREG(status.st_mode)) return TStatus::Failed(EINVAL);
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return TStatus::Failed(EFBIG);
    return ReadToEnd(fd.Get(), maxBytes, bytes);
  }

  TStatus WriteNewFile(const NativeString& path, const std::string& bytes) override {
    TFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) return ErrnoStatus();
    if (WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 && SyncFolder(FolderPart(path)))
      return TStatus::Ok();
    const TStatus failed = ErrnoStatus();
    ::unlink(path.c_str());  // ours, half-written: no report is better than a torn one
    return failed;
  }

  // mkstemp's unique name beside the file, so a crash leaves no file that a later save trips on.
  TStatus ReplaceWithNewFile(const NativeString& path, const std::string& bytes) override {
    std::string temporary = path + ".XXXXXX";
    TFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.IsOpen()) return ErrnoStatus();
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644;
    // The folder is flushed after the move: until then a crash may bring the old file back.
    if (::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 &&
        ::rename(temporary.c_str(), path.c_str()) == 0)
      return SyncFolder(FolderPart(path)) ? TStatus::Ok() : ErrnoStatus();
    const TStatus failed = ErrnoStatus();
    ::unlink(temporary.c_str());
    return failed;
  }

  std::string ToAnsiText(const NativeString& text) override { return text; }
  NativeString FromAnsiText(const std::string& bytes) override { return bytes; }
  TStatus WriteStandardOutput(const NativeString& text) override {
    return WriteAll(STDOUT_FILENO, text) ? TStatus::Ok() : ErrnoStatus();
  }
  TStatus WriteStandardError(const NativeString& text) override {
    return WriteAll(STDERR_FILENO, text) ? TStatus::Ok() : ErrnoStatus();
  }

  unsigned StandardErrorColumns() override {
    if (!::isatty(STDERR_FILENO)) return 0;
    winsize size {};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
  }

  TStatus EnablePrivilege(std::uint32_t) override { return TStatus::Ok(); }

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
    if (length <= 0) return NativeString();
    return NativeString(buffer, static_cast<std::size_t>(length));
  }

  NativeString DataFolder() override {
    return ProgramFolderIn(UserBaseFolder("XDG_DATA_HOME", "/.local/share"));
  }

  NativeString SettingsFolder() override { return ProgramFolderIn(UserConfigHome()); }

  void Pause(unsigned milliseconds) override {
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }

  std::uint64_t ProcessorMicroseconds() override {
    timespec used{};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0;
    return static_cast<std::uint64_t>(used.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(used.tv_nsec) / 1000u;
  }

  unsigned UsableProcessors() override {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      return std::max(1, CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
  }

  std::uint64_t OpenFileLimit() override {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
      return kNoOpenFileLimit;
    return limit.rlim_cur;
  }

  // The same folder as "/" by device and inode: "//", "/tmp/..", a link to "/", a bind mount of it.
  TRootCheck CheckFileSystemRoot(const NativeString& path) override {
    struct statx named {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO, &named) != 0) return rcUnknown;
    return CheckRoot(IdentityOf(named));
  }

  bool IsRemoteFolder(const NativeString& path) override {
    struct statfs fileSystem {};
    if (::statfs(path.c_str(), &fileSystem) != 0) return false;
    return IsRemoteFileSystem(fileSystem.f_type);
  }

  NativeString FullPath(const NativeString& path) override { return path; }

  NativeString AbsolutePath(const NativeString& path) override {
    if (path.empty() || path.front() == '/') return path;
    // glibc allocates a buffer of the length the folder needs, however deep it lies.
    const std::unique_ptr<char, void (*)(void*)> current(::getcwd(nullptr, 0), &std::free);
    if (!current) return {};
    std::string full = current.get();
    if (full.back() != '/') full += '/';
    return full + path;
  }

private:
  TRootCheck CheckRoot(const TFolderIdentity& identity) {
    struct statx root {};
    if (::statx(AT_FDCWD, "/", 0, STATX_INO, &root) != 0) return rcUnknown;
    return identity == IdentityOf(root) ? rcRoot : rcOther;
  }

  // errno of the call that just failed, kept before anything else can overwrite it.
  static std::unique_ptr<TListing> RefuseListing(TListingOutcome& outcome, TListingOpen why) {
    outcome = TListingOutcome{why, ErrnoStatus()};
    return nullptr;
  }
  static std::unique_ptr<TOverwriteFile> RefuseOverwrite(TStatus& status, int error) {
    status = TStatus::Failed(static_cast<std::uint32_t>(error));
    return nullptr;
  }

  // A file that grows past `maxBytes` while it is read is refused like one that was too large.
  static TStatus ReadToEnd(int fd, std::uint64_t maxBytes, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return ErrnoStatus();
      if (got == 0) return TStatus::Ok();
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (bytes.size() > maxBytes) return TStatus::Failed(EFBIG);
    }
  }

  // A time beyond what 64-bit ticks hold (after about the year 30,800, or far before 1601) is the
  // last or first tick: a file from the far future must never wrap round to look old.
  static TFileTime ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    constexpr std::int64_t kTicksPerSecond = 10000000LL;
    constexpr TFileTime kLast = std::numeric_limits<TFileTime>::max();
    constexpr TFileTime kFirst = std::numeric_limits<TFileTime>::min();
    if (seconds >= kLast / kTicksPerSecond - kSecondsFrom1601To1970) return kLast;
    if (seconds <= kFirst / kTicksPerSecond - kSecondsFrom1601To1970) return kFirst;
    return (seconds + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
  }

  TPosixOptions FOptions;
  std::mutex FScheduleLock;
  bool FScheduleUnflushed = false;  // lines appended since the last flush; under FScheduleLock
};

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

NativeChar UpcaseNameUnit(NativeChar unit) { return AsciiUpper(unit); }

TPlatform& DefaultPlatform() {
  static const std::unique_ptr<TPlatform> platform = MakePosixPlatform(DefaultPosixOptions());
  return *platform;
}
