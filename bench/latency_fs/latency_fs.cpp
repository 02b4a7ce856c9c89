// A stand-in for a network share: a FUSE file system that passes every call through to a real
// folder (the backing folder) and answers each request only after a set latency, as if it had
// crossed the network and back. Many worker threads, so that many requests are in flight at once.
//   latency_fs [-o latency_us=N] <backing folder> <mount point> [FUSE options]
// Caching, chosen to show the latency where a network client shows it:
// - attr_timeout=1, entry_timeout=1 by default: an SMB client caches attributes for about a second
//   (actimeo=1), an NFS client for a few; a path walked again soon costs no new round trips.
//   libfuse's path-based API makes each hard link an inode of its own to the kernel, so a link
//   count read within that second may miss a link made or removed under another name.
// - negative_timeout=0, no readdirplus: a listing brings names without attributes, so the first
//   touch of each name is a LOOKUP round trip; deleting a file costs two (lookup, unlink), as an
//   SMB client's open-for-delete and close do. Each unlink, rmdir and readdir chunk is a trip.
// - no kernel_cache: file contents are read through on every open.
// - no hard_remove: an open file that is unlinked is renamed to .fuse_hidden* until it is closed,
//   as an NFS client renames it to .nfs*; a folder holding one cannot be removed meanwhile.
// One folder serves one request at a time: the kernel holds a folder locked across each unlink
// and rmdir in it (on any file system), and libfuse 3.14 never grants the kernel parallel lookups
// and listings (FUSE_PARALLEL_DIROPS). Requests in different folders overlap freely.
// The FUSE options on the command line override these defaults (e.g. -o entry_timeout=0).
#define FUSE_USE_VERSION FUSE_MAKE_VERSION(3, 14)
#include <fuse.h>
#include <fuse_lowlevel.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace {

constexpr const char* kDefaultOptions =
    "-omax_threads=64,attr_timeout=1,entry_timeout=1,negative_timeout=0,"
    "fsname=latency_fs,subtype=latency_fs";

struct TOptions {
  unsigned LatencyUs = 1000;
  const char* Backing = nullptr;
};

TOptions Options;
int BackingFd = -1;  // the backing folder; every path of a request is resolved beneath it

class TFd {
public:
  explicit TFd(int fd = -1) noexcept : FFd(fd) {}
  TFd(TFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  int Get() const noexcept { return FFd; }
  int Release() noexcept { return std::exchange(FFd, -1); }
private:
  int FFd;
};

// Every request ends no earlier than the latency after it began: the work on the backing folder
// counts as part of the round trip, so a slow disk does not add to the set latency.
class TRoundTrip {
public:
  TRoundTrip() {
    ::clock_gettime(CLOCK_MONOTONIC, &FAnswerAt);
    FAnswerAt.tv_nsec += static_cast<long>(Options.LatencyUs % 1000000) * 1000;
    FAnswerAt.tv_sec += Options.LatencyUs / 1000000 + FAnswerAt.tv_nsec / 1000000000;
    FAnswerAt.tv_nsec %= 1000000000;
  }
  ~TRoundTrip() {
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &FAnswerAt, nullptr) == EINTR) {}
  }
private:
  timespec FAnswerAt;
};

int Result(int rc) { return rc < 0 ? -errno : 0; }

// Opens a path of a request beneath the backing folder without following any link: the kernel has
// resolved links itself, so a link met here was swapped into the backing tree and must not lead
// a call outside it.
TFd OpenBeneath(const std::string& relative, int flags) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return TFd(static_cast<int>(::syscall(SYS_openat2, BackingFd, relative.c_str(), &how,
                                        sizeof how)));
}

// A request's path ("/a/b") as its parent folder, opened, and the last name ("b"); the root is
// the backing folder and ".".
struct TTarget {
  TFd Parent;
  std::string Name;
};

TTarget Target(const char* path) {
  std::string relative(path + 1);
  if (relative.empty()) return {OpenBeneath(".", O_PATH | O_DIRECTORY), "."};
  const std::size_t slash = relative.rfind('/');
  if (slash == std::string::npos) return {OpenBeneath(".", O_PATH | O_DIRECTORY), relative};
  return {OpenBeneath(relative.substr(0, slash), O_PATH | O_DIRECTORY),
          relative.substr(slash + 1)};
}

// Runs a call on the parent folder and last name of a path; an unopenable parent answers its errno.
template <typename TCall>
int AtTarget(const char* path, TCall call) {
  const TTarget target = Target(path);
  if (target.Parent.Get() < 0) return -errno;
  return Result(call(target.Parent.Get(), target.Name.c_str()));
}

// Two paths (rename, link), each as parent and name.
template <typename TCall>
int AtTargets(const char* from, const char* to, TCall call) {
  const TTarget source = Target(from);
  if (source.Parent.Get() < 0) return -errno;
  const TTarget dest = Target(to);
  if (dest.Parent.Get() < 0) return -errno;
  return Result(call(source.Parent.Get(), source.Name.c_str(), dest.Parent.Get(),
                     dest.Name.c_str()));
}

int OpenFile(const char* path, int flags, mode_t mode, fuse_file_info* fi) {
  const TTarget target = Target(path);
  if (target.Parent.Get() < 0) return -errno;
  const int fd = ::openat(target.Parent.Get(), target.Name.c_str(), flags | O_NOFOLLOW, mode);
  if (fd < 0) return -errno;
  fi->fh = static_cast<std::uint64_t>(fd);
  return 0;
}

int Fh(const fuse_file_info* fi) { return static_cast<int>(fi->fh); }

// An open listing and the offset the kernel will ask for next if it reads on in order.
struct TListing {
  DIR* Dir;
  off_t Next;
};

TListing& Listing(const fuse_file_info* fi) { return *reinterpret_cast<TListing*>(fi->fh); }

void* Init(fuse_conn_info* conn, fuse_config* cfg) {
  cfg->use_ino = 1;
  conn->want &= ~static_cast<unsigned>(FUSE_CAP_READDIRPLUS);
  return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
  TRoundTrip trip;
  if (fi) return Result(::fstat(Fh(fi), st));
  return AtTarget(path, [st](int at, const char* name) {
    return ::fstatat(at, name, st, AT_SYMLINK_NOFOLLOW);
  });
}

int ReadLink(const char* path, char* buf, std::size_t size) {
  TRoundTrip trip;
  const TTarget target = Target(path);
  if (target.Parent.Get() < 0) return -errno;
  const ssize_t length = ::readlinkat(target.Parent.Get(), target.Name.c_str(), buf, size - 1);
  if (length < 0) return -errno;
  buf[length] = '\0';
  return 0;
}

int MkNod(const char* path, mode_t mode, dev_t rdev) {
  TRoundTrip trip;
  return AtTarget(path, [=](int at, const char* name) { return ::mknodat(at, name, mode, rdev); });
}

int MkDir(const char* path, mode_t mode) {
  TRoundTrip trip;
  return AtTarget(path, [=](int at, const char* name) { return ::mkdirat(at, name, mode); });
}

int Unlink(const char* path) {
  TRoundTrip trip;
  return AtTarget(path, [](int at, const char* name) { return ::unlinkat(at, name, 0); });
}

int RmDir(const char* path) {
  TRoundTrip trip;
  return AtTarget(path, [](int at, const char* name) {
    return ::unlinkat(at, name, AT_REMOVEDIR);
  });
}

int SymLink(const char* linkTarget, const char* path) {
  TRoundTrip trip;
  return AtTarget(path, [=](int at, const char* name) {
    return ::symlinkat(linkTarget, at, name);
  });
}

int Rename(const char* from, const char* to, unsigned int flags) {
  TRoundTrip trip;
  return AtTargets(from, to, [=](int fromAt, const char* fromName, int toAt, const char* toName) {
    return ::renameat2(fromAt, fromName, toAt, toName, flags);
  });
}

int Link(const char* from, const char* to) {
  TRoundTrip trip;
  return AtTargets(from, to, [](int fromAt, const char* fromName, int toAt, const char* toName) {
    return ::linkat(fromAt, fromName, toAt, toName, 0);
  });
}

int ChMod(const char* path, mode_t mode, fuse_file_info* fi) {
  TRoundTrip trip;
  if (fi) return Result(::fchmod(Fh(fi), mode));
  return AtTarget(path, [=](int at, const char* name) { return ::fchmodat(at, name, mode, 0); });
}

int ChOwn(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
  TRoundTrip trip;
  if (fi) return Result(::fchown(Fh(fi), uid, gid));
  return AtTarget(path, [=](int at, const char* name) {
    return ::fchownat(at, name, uid, gid, AT_SYMLINK_NOFOLLOW);
  });
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
  TRoundTrip trip;
  if (fi) return Result(::ftruncate(Fh(fi), size));
  const TTarget target = Target(path);
  if (target.Parent.Get() < 0) return -errno;
  const TFd file(::openat(target.Parent.Get(), target.Name.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.Get() < 0) return -errno;
  return Result(::ftruncate(file.Get(), size));  // errno read before the descriptor closes
}

int Open(const char* path, fuse_file_info* fi) {
  TRoundTrip trip;
  return OpenFile(path, fi->flags, 0, fi);
}

int Read(const char*, char* buf, std::size_t size, off_t offset, fuse_file_info* fi) {
  TRoundTrip trip;
  const ssize_t done = ::pread(Fh(fi), buf, size, offset);
  return done < 0 ? -errno : static_cast<int>(done);
}

int Write(const char*, const char* buf, std::size_t size, off_t offset, fuse_file_info* fi) {
  TRoundTrip trip;
  const ssize_t done = ::pwrite(Fh(fi), buf, size, offset);
  return done < 0 ? -errno : static_cast<int>(done);
}

int StatFs(const char*, struct statvfs* st) {
  TRoundTrip trip;
  return Result(::fstatvfs(BackingFd, st));
}

int Flush(const char*, fuse_file_info*) {
  TRoundTrip trip;  // a close on the client is a round trip of its own
  return 0;
}

int Release(const char*, fuse_file_info* fi) {
  TRoundTrip trip;
  ::close(Fh(fi));
  return 0;
}

int FSync(const char*, int dataOnly, fuse_file_info* fi) {
  TRoundTrip trip;
  return Result(dataOnly ? ::fdatasync(Fh(fi)) : ::fsync(Fh(fi)));
}

int OpenDir(const char* path, fuse_file_info* fi) {
  TRoundTrip trip;
  TFd folder = OpenBeneath(path[1] ? path + 1 : ".", O_RDONLY | O_DIRECTORY);
  if (folder.Get() < 0) return -errno;
  DIR* dir = ::fdopendir(folder.Get());
  if (!dir) return -errno;
  folder.Release();  // the listing owns the descriptor now
  fi->fh = reinterpret_cast<std::uint64_t>(new TListing{dir, 0});
  return 0;
}

// Hands the kernel one buffer of names per request, each with the offset of the one after it, so
// a large folder takes several round trips, as it does on a share.
int ReadDir(const char*, void* buf, fuse_fill_dir_t fill, off_t offset, fuse_file_info* fi,
            fuse_readdir_flags) {
  TRoundTrip trip;
  TListing& listing = Listing(fi);
  if (offset != listing.Next) ::seekdir(listing.Dir, offset);
  for (;;) {
    const long before = ::telldir(listing.Dir);
    errno = 0;
    const dirent* entry = ::readdir(listing.Dir);
    if (!entry) return -errno;
    struct stat st{};
    st.st_ino = entry->d_ino;
    st.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
    listing.Next = ::telldir(listing.Dir);
    if (fill(buf, entry->d_name, &st, listing.Next, static_cast<fuse_fill_dir_flags>(0))) {
      ::seekdir(listing.Dir, before);  // the buffer is full: this name opens the next request
      listing.Next = before;
      return 0;
    }
  }
}

int ReleaseDir(const char*, fuse_file_info* fi) {
  TRoundTrip trip;
  ::closedir(Listing(fi).Dir);
  delete &Listing(fi);
  return 0;
}

int Access(const char* path, int mask) {
  TRoundTrip trip;
  return AtTarget(path, [=](int at, const char* name) {
    return ::faccessat(at, name, mask, AT_SYMLINK_NOFOLLOW);
  });
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
  TRoundTrip trip;
  return OpenFile(path, fi->flags | O_CREAT, mode, fi);
}

int UTimens(const char* path, const timespec times[2], fuse_file_info* fi) {
  TRoundTrip trip;
  if (fi) return Result(::futimens(Fh(fi), times));
  return AtTarget(path, [=](int at, const char* name) {
    return ::utimensat(at, name, times, AT_SYMLINK_NOFOLLOW);
  });
}

fuse_operations Operations() {
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readlink = ReadLink;
  ops.mknod = MkNod;
  ops.mkdir = MkDir;
  ops.unlink = Unlink;
  ops.rmdir = RmDir;
  ops.symlink = SymLink;
  ops.rename = Rename;
  ops.link = Link;
  ops.chmod = ChMod;
  ops.chown = ChOwn;
  ops.truncate = Truncate;
  ops.open = Open;
  ops.read = Read;
  ops.write = Write;
  ops.statfs = StatFs;
  ops.flush = Flush;
  ops.release = Release;
  ops.fsync = FSync;
  ops.opendir = OpenDir;
  ops.readdir = ReadDir;
  ops.releasedir = ReleaseDir;
  ops.access = Access;
  ops.create = Create;
  ops.utimens = UTimens;
  return ops;
}

// The first argument that is not an option names the backing folder; the second, the mount point,
// goes on to FUSE.
int TakeBacking(void* data, const char* arg, int key, fuse_args*) {
  auto& options = *static_cast<TOptions*>(data);
  if (key != FUSE_OPT_KEY_NONOPT || options.Backing) return 1;
  options.Backing = ::strdup(arg);  // arg dies with the parser's copy of the arguments
  return 0;
}

// Mounts and serves as fuse_main does, but hands the loop the thread count asked for: libfuse
// 3.14.0's fuse_main drops -o max_threads and serves with at most 10 threads.
int Serve(fuse_args& args) {
  fuse_cmdline_opts cmdline{};
  if (fuse_parse_cmdline(&args, &cmdline) != 0 || !cmdline.mountpoint) return 2;
  const fuse_operations ops = Operations();
  fuse* fs = fuse_new(&args, &ops, sizeof ops, nullptr);
  int rc = 1;
  if (fs && fuse_mount(fs, cmdline.mountpoint) == 0) {
    if (fuse_daemonize(cmdline.foreground) == 0 &&
        fuse_set_signal_handlers(fuse_get_session(fs)) == 0) {
      fuse_loop_config* loop = fuse_loop_cfg_create();
      fuse_loop_cfg_set_max_threads(loop, cmdline.max_threads);
      rc = fuse_loop_mt(fs, loop) == 0 ? 0 : 1;
      fuse_loop_cfg_destroy(loop);
      fuse_remove_signal_handlers(fuse_get_session(fs));
    }
    fuse_unmount(fs);
  }
  if (fs) fuse_destroy(fs);
  std::free(cmdline.mountpoint);
  return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
  fuse_args args = FUSE_ARGS_INIT(0, nullptr);
  fuse_opt_add_arg(&args, argv[0]);
  fuse_opt_add_arg(&args, kDefaultOptions);  // before the caller's options, which override them
  for (int i = 1; i < argc; ++i) fuse_opt_add_arg(&args, argv[i]);
  const fuse_opt specs[] = {{"latency_us=%u", offsetof(TOptions, LatencyUs), 0}, FUSE_OPT_END};
  if (fuse_opt_parse(&args, &Options, specs, TakeBacking) != 0 || !Options.Backing) {
    std::fprintf(stderr, "usage: %s [-o latency_us=N] <backing folder> <mount point> [options]\n",
                 argv[0]);
    return 2;
  }
  BackingFd = ::open(Options.Backing, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (BackingFd < 0) {
    std::perror(Options.Backing);
    return 1;
  }
  ::umask(0);  // the kernel has applied the caller's umask to every mode it sends
  // The default timer slack (50 us) would lengthen every sleep; the workers inherit this one.
  ::prctl(PR_SET_TIMERSLACK, 1UL);
  const int rc = Serve(args);
  fuse_opt_free_args(&args);
  return rc;
}
