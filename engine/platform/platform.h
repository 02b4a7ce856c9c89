// The one door between the deletion engine and the operating system.
// Each backend (posix/, win32/) implements every service; the build picks one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/status.h"

// Facts of the platform's names. kCaseSensitiveNames: on POSIX "Report.doc" and "report.doc" are
// two files, on Windows one.
#if defined(_WIN32)
using NativeChar = wchar_t;
#define NTEXT(s) L##s
inline constexpr NativeChar kPathSeparator = L'\\';
inline constexpr const NativeChar* kLineBreak = L"\r\n";  // text files and console output
inline constexpr bool kCaseSensitiveNames = false;
#else
using NativeChar = char;
#define NTEXT(s) s
inline constexpr NativeChar kPathSeparator = '/';
inline constexpr const NativeChar* kLineBreak = "\n";
inline constexpr bool kCaseSensitiveNames = true;
#endif

// Codes of the platform's numbering for refusals the engine and the backends make themselves:
// the overwrite could get no memory; the file system cannot tell a sparse file's holes from its
// data; the entry holds no data of its own to overwrite; the name names nothing.
#if defined(_WIN32)
inline constexpr std::uint32_t kOutOfMemory = 14;     // ERROR_OUTOFMEMORY
inline constexpr std::uint32_t kHolesUnknown = 50;    // ERROR_NOT_SUPPORTED
inline constexpr std::uint32_t kNoDataOfItsOwn = 681;  // ERROR_STOPPED_ON_SYMLINK
inline constexpr std::uint32_t kFileNotFoundCode = 2;  // ERROR_FILE_NOT_FOUND
#else
inline constexpr std::uint32_t kOutOfMemory = 12;     // ENOMEM
inline constexpr std::uint32_t kHolesUnknown = 95;    // EOPNOTSUPP
inline constexpr std::uint32_t kNoDataOfItsOwn = 61;  // ENODATA
inline constexpr std::uint32_t kFileNotFoundCode = 2;  // ENOENT
#endif

// What TPlatform::OpenFileLimit answers where the system sets no limit.
inline constexpr std::uint64_t kNoOpenFileLimit = UINT64_MAX;

// Times as Windows stores them: 100-nanosecond ticks since 1 January 1601, UTC.
using TFileTime = std::int64_t;

// Paths as the OS stores them: UTF-16 on Windows, bytes on POSIX. Never converted on the hot path.
using NativeString = std::basic_string<NativeChar>;

// One entry of a folder listing, as the listing delivered it.
struct TEntry {
  NativeString Name;
  bool IsFolder = false;       // a real folder only; a link to a folder is never one
  bool SizeKnown = false;      // the listing delivered the size for free
  std::uint64_t Size = 0;
};

// An open folder. Its entries come in the order the file system gives them.
class TListing {
public:
  virtual ~TListing() = default;
  // Fills `entry` with the next entry; false at the end, or when a read failed.
  virtual bool Next(TEntry& entry) = 0;
  // The error code of the read that ended the listing early; 0 while none has failed.
  virtual std::uint32_t ReadError() const = 0;
  // Reads the remaining entries into memory, for Next to hand out, and gives back the folder's
  // handle, so that deep trees need no handle per level. Entries of a parked listing cannot be
  // worked on until TPlatform::Unpark has given it a handle again.
  virtual void Park() = 0;
};

// How an attempt to open a folder for listing ended.
enum TListingOpen {
  loOpened,
  loGone,        // no folder under that name (any more)
  loMountPoint,  // a folder listed inside an open one that is the root of another mount
  loFailed,      // it is there but cannot be listed
};

// What OpenListing found, and for loGone and loFailed the system's code of why not.
struct TListingOutcome {
  TListingOpen Result = loFailed;
  TStatus Status = TStatus::Ok();
};

// What a file operation is handed: the open listing the entry came from (null when the caller has
// only a path), the entry's name in it, and where it lies (for Windows, masks and reports).
class TEntryRef {
public:
  TEntryRef() = default;
  // An entry whose full path the caller holds.
  TEntryRef(const TListing* listing, NativeString name, NativeString path,
            bool listedAsFile = false)
      : Listing(listing), Name(std::move(name)), ListedAsFile(listedAsFile),
        FPath(std::move(path)) {}
  // An entry of the listing of `folder` (its path, ending in the separator). The path is lent, not
  // copied, so that a deep tree costs no copy of it per entry: the ref lasts while `folder` holds
  // that path.
  static TEntryRef InFolder(const TListing* listing, NativeString name, const NativeString& folder,
                            bool listedAsFile = false) {
    TEntryRef entry(listing, std::move(name), NativeString(), listedAsFile);
    entry.FFolder = &folder;
    return entry;
  }

  // The full path, built anew at each call: only where a path is needed.
  NativeString Path() const { return FFolder != nullptr ? *FFolder + Name : FPath; }
  // The same entry under another name in the same folder.
  TEntryRef Renamed(NativeString name) const;

  const TListing* Listing = nullptr;
  NativeString Name;
  // The listing has just delivered this entry as a non-folder, so a first delete attempt needs
  // no existence test before it.
  bool ListedAsFile = false;

private:
  NativeString FPath;
  const NativeString* FFolder = nullptr;
};

// A file opened for overwriting in place; closed by the destructor.
class TOverwriteFile {
public:
  virtual ~TOverwriteFile() = default;
  // The file's length as a 64-bit number.
  virtual TStatus Size(std::uint64_t& size) = 0;
  // How much of the device the file takes (POSIX: st_blocks * 512; Windows: the allocation
  // size). Below the length, the file has holes, or its data is stored compressed.
  virtual TStatus AllocatedSize(std::uint64_t& size) = 0;
  // True when NextData answers from the file system's own record of where the data lies; false
  // when all it can answer is the rest of the file, holes and all.
  virtual bool KnowsDataRanges() = 0;
  // The first stretch of the file that holds data at or after `from`: [start, end), with
  // start >= from; start == end when only a hole (or nothing) lies there: a hole holds no data,
  // and writing it would allocate it. A backend that cannot tell answers the rest of the file.
  // Failed when the record of the ranges could not be read.
  virtual TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) = 0;
  // Moves the write position to `offset` bytes from the start of the file.
  virtual void Seek(std::uint64_t offset) = 0;
  // Writes all `length` bytes at the write position and advances it; failed when any of them
  // could not be written.
  virtual TStatus Write(const void* data, std::size_t length) = 0;
  // Pushes what was written to the device; failed when the device did not take it.
  virtual TStatus Flush() = 0;
  // The file's named data streams (Windows: "file.txt:secret"), each opened for overwriting like
  // the file itself; none where the file system keeps only one stream. Failed when they cannot
  // all be listed and opened: overwriting the file alone would leave a copy behind.
  virtual TStatus OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>& streams) = 0;
};

// What the root check found for a folder.
enum TRootCheck {
  rcOther,    // a folder that is not the root of the file system
  rcRoot,     // the root of the file system, however it is spelled
  rcUnknown,  // what it is could not be read: never emptied, as if it were the root
};

// Every service may be called from several threads at once; a listing, an entry reference or an
// open file belongs to one thread at a time. A service that can fail answers a TStatus, or hands
// one back beside its result: the reason travels with the answer, never through state that a
// later call could overwrite.
class TPlatform {
public:
  virtual ~TPlatform() = default;

  // Null when the folder cannot be listed, with `outcome` saying why. A folder found by a listing
  // is opened through that listing's handle by its bare name and never followed when it is a link;
  // the one the user named (a ref without a listing, its path ending in the separator as the walk
  // gives it) is followed once when it is a link to a folder, and refused (loFailed) when what it
  // reaches is the root of the file system. A folder listed inside an open one is refused as
  // loMountPoint when another file system is mounted on it.
  virtual std::unique_ptr<TListing> OpenListing(const TEntryRef& folder,
                                                TListingOutcome& outcome) = 0;
  // Gives the parked listing `parked` a handle again, by way of `child`, an open listing of one
  // of its sub-folders. A failure, and `parked` left as it was, unless the folder reached is the
  // very folder `parked` was opened as.
  virtual TStatus Unpark(TListing& parked, const TListing& child) = 0;
  // Success: the name is gone. On Windows a delete that leaves the name in place until another
  // program lets go of the file is a failure; a read-only file goes too, and its attributes,
  // which its other hard links share, stay as they were.
  virtual TStatus NativeDelete(const TEntryRef& file) = 0;
  // The slow fallback way; same contract as NativeDelete, and like it never by a path looked up
  // again below the named folder. POSIX lifts the inode flags that forbid even root's unlink
  // (immutable, append-only) from a regular file with no other hard link, and puts them back
  // when the delete still fails. Windows tries the ways through the file's own handle again.
  virtual TStatus ShellDelete(const TEntryRef& file) = 0;
  // Success: the file will be removed at the next restart. The file stays until then.
  virtual TStatus ScheduleDeleteAtReboot(const TEntryRef& file) = 0;
  // Pushes what this process has scheduled for the restart so far to the disk, so that it
  // outlives a crash before the restart: once after a run's files, never per file (POSIX flushes
  // the schedule file; Windows keeps its pending list itself). Ok when nothing was scheduled.
  virtual TStatus FlushScheduledDeletions() = 0;
  // True when a non-folder entry exists under the name. Links are not followed, so a dangling
  // link exists.
  virtual bool FileExists(const TEntryRef& file) = 0;
  // True only when no non-folder entry is under the name any more: it is not found, or a folder
  // has taken it. An entry that cannot be looked at (no access, a share whose server went away)
  // is not gone, nor is a Windows name whose delete waits for the last handle on it to close.
  virtual bool FileGone(const TEntryRef& file) = 0;
  // Renames within the file's folder. A failure (and nothing changed) when `newName` is taken.
  virtual TStatus Rename(const TEntryRef& file, const NativeString& newName) = 0;
  // Opens a regular file for overwriting in place, no sharing. Null, with `status` saying why,
  // when refused: in use, no access, a link, anything but a regular file (never opened: opening a
  // FIFO or a device acts on it), a file with other hard links or (POSIX) a mount root, whose
  // data lives outside the tree too. An entry that holds no data of its own (a link, a FIFO, a
  // device) is refused with kNoDataOfItsOwn. A read-only file that the user may change is made
  // writable first, as `shred -f` does: POSIX through the checked file's own descriptor, and that
  // mode is never restored; Windows through the open handle, and read-only is put back as the
  // file closes.
  virtual std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& file,
                                                           TStatus& status) = 0;

  // Success only if the folder was empty and is gone now.
  virtual TStatus RemoveFolder(const TEntryRef& folder) = 0;
  // The run-time's folder test: links and junctions are resolved; errors other than "no such
  // path" or "invalid name" count as existing.
  virtual bool FolderExists(const NativeString& path) = 0;
  // True exactly when the path itself (a link not followed) is a folder.
  virtual bool IsExistingFolder(const NativeString& path) = 0;
  // Creates one folder whose parent exists.
  virtual TStatus CreateFolder(const NativeString& path) = 0;

  // Size of a non-folder entry (a link's own size; links are not followed).
  virtual TStatus FileSize(const TEntryRef& file, std::uint64_t& size) = 0;
  // The creation time (POSIX: the birth time where the file system keeps one, else the last write
  // time) and the last write time, both UTC. A failure when the file cannot be opened or read.
  virtual TStatus ReadFileTimes(const TEntryRef& file, TFileTime& created,
                                TFileTime& lastWritten) = 0;
  // The current UTC time.
  virtual TFileTime UtcNow() = 0;
  // A monotonic millisecond counter that wraps at 32 bits.
  virtual std::uint32_t TickCount() = 0;
  // The local date and time in the user's locale: the short date, then, unless it is exactly
  // midnight, a space and the long time.
  virtual NativeString LocalDateTimeText() = 0;

  // Reads a whole regular file of at most `maxBytes` bytes, links followed. A failure when it
  // cannot be opened or read, is larger, or is no regular file: a FIFO or device is never waited
  // on.
  virtual TStatus ReadWholeFile(const NativeString& path, std::uint64_t maxBytes,
                                std::string& bytes) = 0;
  // Creates `path` holding `bytes`. A failure, and an existing file untouched, when the name is
  // taken or the file cannot be written.
  virtual TStatus WriteNewFile(const NativeString& path, const std::string& bytes) = 0;
  // Replaces the file at `path` (or creates it) with one holding `bytes`: the new file is written
  // beside it and flushed, then moved over it, so a crash leaves the old file or the new one,
  // never a torn one. A failure, and the old file untouched, when any step fails; a failure too,
  // with the new file in place, when only the flush of the move to the disk failed.
  virtual TStatus ReplaceWithNewFile(const NativeString& path, const std::string& bytes) = 0;
  // Text in the system's 8-bit code page (Windows: ANSI, unrepresentable characters replaced;
  // POSIX: the bytes as they are), and back.
  virtual std::string ToAnsiText(const NativeString& text) = 0;
  virtual NativeString FromAnsiText(const std::string& bytes) = 0;
  // Writes text to standard output or standard error: on a Windows console as the characters
  // they are, else as ToAnsiText; the text goes out at once. Ok only when every byte (on a
  // console every character) went out; else the system's code, with the stream holding a part of
  // the text or none of it.
  virtual TStatus WriteStandardOutput(const NativeString& text) = 0;
  virtual TStatus WriteStandardError(const NativeString& text) = 0;
  // The width in columns of the terminal that standard error writes to; 0 when it is no terminal
  // (a file, a pipe).
  virtual unsigned StandardErrorColumns() = 0;

  // Enables one privilege of the process token; success when the platform reported it.
  // POSIX has nothing to enable and answers success.
  virtual TStatus EnablePrivilege(std::uint32_t privilege) = 0;
  // Asks the system to power off (Windows: ExitWindowsEx with `flags`, reason 0; POSIX:
  // `systemctl poweroff`, found through PATH). The request's result is not reported.
  virtual void RequestPowerOff(std::uint32_t flags) = 0;

  // The full path of the running program file.
  virtual NativeString ProgramPath() = 0;
  // The folder under which the programs keep their reports, ending in the separator: the
  // program's own folder on Windows, ${XDG_DATA_HOME:-$HOME/.local/share}/quellix/ on POSIX,
  // where an unset or relative $HOME gives way to the password database's home. Empty when no
  // folder can be found: never a folder relative to the current one, nor one at the root.
  virtual NativeString DataFolder() = 0;
  // The folder of the desktop program's settings file, ending in the separator: the program's own
  // folder on Windows, ${XDG_CONFIG_HOME:-$HOME/.config}/quellix/ on POSIX, found as DataFolder
  // finds its home. Empty when no folder can be found.
  virtual NativeString SettingsFolder() = 0;
  // Waits `milliseconds`.
  virtual void Pause(unsigned milliseconds) = 0;

  // The files and folders this process may hold open at once: POSIX the soft RLIMIT_NOFILE,
  // kNoOpenFileLimit where it is unlimited or cannot be read, and on Windows, which sets none.
  virtual std::uint64_t OpenFileLimit() = 0;
  // The processors this process may run on: POSIX its CPU affinity (what `taskset` gives it),
  // Windows its affinity mask; at least 1.
  virtual unsigned UsableProcessors() = 0;
  // The processor time (user and system) this process has used so far, in microseconds; 0 when it
  // cannot be read.
  virtual std::uint64_t ProcessorMicroseconds() = 0;

  // Whether `path`, however spelled and through any links, names the root of the file system:
  // POSIX "/", the root of the Windows system drive (other drive roots are not). rcUnknown when
  // the folder it names cannot be opened or its identity read.
  virtual TRootCheck CheckFileSystemRoot(const NativeString& path) = 0;
  // Whether the folder lies on a file system where each request is a round trip to a server: a
  // network share (NFS, SMB), a cluster file system, a user-space (FUSE) one. Links are followed.
  // False when it cannot be told: the answer only tunes speed.
  virtual bool IsRemoteFolder(const NativeString& path) = 0;
  // The full path of the entry the system reads for `path` now: resolved against the current
  // folders as they are now (Windows: "C:" is drive C's current folder, "sub" the process's);
  // on Windows a plain path loses the trailing blanks and dots of its last name, as Windows drops
  // them, and every other name, and every name of a `\\?\` path, is kept exactly. Every path on
  // POSIX (where the one current folder never changes under the walk) comes back unchanged. Empty
  // when it cannot be resolved, or when nothing would be left of a Windows path's last name.
  virtual NativeString FullPath(const NativeString& path) = 0;
  // `path` as another process, with other current folders, must be told it: on POSIX a relative
  // path gets the current folder (bytes as the kernel gives them) and a separator in front, and
  // nothing else changes (no "." or "..", no link is resolved); an absolute one comes back as it
  // is. On Windows this is FullPath. Empty when `path` is, or when the current folder cannot be
  // read.
  virtual NativeString AbsolutePath(const NativeString& path) = 0;
};

TPlatform& DefaultPlatform();  // defined once in posix/, once in win32/

// The upper case of one code unit of a name, as names are compared: on Windows the file system's
// upper-case table (NTFS takes "\u00c4RGER.TXT" and "\u00e4rger.txt" for one name); on POSIX,
// whose file systems tell every case apart, masks fold A to Z only. Defined once in posix/, once
// in win32/.
NativeChar UpcaseNameUnit(NativeChar unit);
