// The Windows backend: an entry found by a listing is opened, deleted, renamed and overwritten
// through its folder's open handle by its bare name; only the folder the user named, and the
// desktop's files (settings, reports), are reached by path, handed to the system in the `\\?\`
// form so that neither the length nor a name's trailing dot or blank changes what it names.
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "name_case.h"
#include "platform/win32/folder_security.h"
#include "platform/win32/handle.h"
#include "platform/win32/long_path.h"
#include "platform/win32/nt_file.h"
#include "platform/win32/win32_listing.h"
#include "platform/win32/win32_overwrite_file.h"

// Exported by ntdll, declared only in the driver kit's headers.
extern "C" NTSYSAPI WCHAR NTAPI RtlUpcaseUnicodeChar(WCHAR sourceCharacter);

namespace {

constexpr DWORD kReadChunkBytes = 65536;
// ERROR_UNTRUSTED_MOUNT_POINT, which MinGW's headers lack: the path crosses a folder that someone
// else could replace with a junction.
constexpr DWORD kUntrustedPath = 448;

// FILE_DISPOSITION_INFO_EX (Windows 10 1709 and later; MinGW's headers lack the class): POSIX
// semantics take the name away at once, even while another handle is open on the file, and
// IGNORE_READONLY deletes a read-only file without changing its attributes, which its other
// hard links share.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1;
constexpr DWORD kDispositionPosixSemantics = 0x2;
constexpr DWORD kDispositionIgnoreReadOnly = 0x10;
constexpr auto kFileRenameInformation = static_cast<FILE_INFORMATION_CLASS>(10);

using TAdjustPrivilege = NTSTATUS(NTAPI*)(ULONG privilege, BOOLEAN enable, BOOLEAN currentThread,
                                          BOOLEAN* previous);

// Looked up by name: RtlAdjustPrivilege is not part of the documented Win32 interface.
TAdjustPrivilege AdjustPrivilegeFunction() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return nullptr;
  // Through void(*)(): the one cast between function types GCC accepts without a warning.
  return reinterpret_cast<TAdjustPrivilege>(
      reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, "RtlAdjustPrivilege")));
}

std::uint64_t Join(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// A stored time past the signed range lies in the far future: it must never read as the far past.
TFileTime ToFileTime(std::uint64_t ticks) {
  constexpr auto kLast = static_cast<std::uint64_t>(std::numeric_limits<TFileTime>::max());
  return static_cast<TFileTime>(ticks > kLast ? kLast : ticks);
}
TFileTime ToFileTime(const LARGE_INTEGER& time) {
  return ToFileTime(static_cast<std::uint64_t>(time.QuadPart));
}

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
bool IsFolderBit(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Everything up to and including the last backslash or a drive's colon.
NativeString FolderPart(const NativeString& path) {
  const std::size_t boundary = path.find_last_of(L"\\:");
  return boundary == NativeString::npos ? NativeString() : path.substr(0, boundary + 1);
}

std::string ToCodePage(UINT codePage, const NativeString& text) {
  if (text.empty()) return std::string();
  const int wide = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(codePage, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // No default character given: the code page's own stands in for what it cannot show.
  ::WideCharToMultiByte(codePage, 0, text.data(), wide, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// The characters themselves, in pieces the console takes whole; a piece never ends between the
// two halves of a surrogate pair.
TStatus WriteConsoleText(HANDLE console, const NativeString& text) {
  constexpr std::size_t kPieceCharacters = 8192;
  for (std::size_t done = 0; done < text.size();) {
    std::size_t piece = std::min(text.size() - done, kPieceCharacters);
    if (piece > 1 && IS_HIGH_SURROGATE(text[done + piece - 1])) --piece;
    DWORD written = 0;
    if (!::WriteConsoleW(console, text.data() + done, static_cast<DWORD>(piece), &written,
                         nullptr))
      return TStatus::Failed(::GetLastError());
    if (written == 0) return TStatus::Failed(ERROR_WRITE_FAULT);
    done += written;
  }
  return TStatus::Ok();
}

// A console is written its characters; a file or a pipe the ANSI code page's bytes.
TStatus WriteStandard(DWORD which, const NativeString& text) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
    return TStatus::Failed(ERROR_INVALID_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) return WriteConsoleText(handle, text);
  const std::string bytes = ToCodePage(CP_ACP, text);
  if (bytes.empty() && !text.empty()) return TStatus::Failed(::GetLastError());
  return WriteAll(handle, bytes.data(), bytes.size());
}

// One of the locale's date or time texts for `time`; empty when the locale gives none.
template <typename TFormat>
NativeString LocaleText(TFormat format, DWORD flags, const SYSTEMTIME& time) {
  const int length = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
  if (length <= 1) return NativeString();
  NativeString text(static_cast<std::size_t>(length), L'\0');
  const int written = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), length);
  text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);  // minus the NUL
  return text;
}

const TWin32Listing& ListingOf(const TEntryRef& entry) {
  return *static_cast<const TWin32Listing*>(entry.Listing);
}

// Where a call on an entry looks it up: its listing's folder handle and its bare name; for an
// entry given by path alone, the path.
TNtName NameOf(const TEntryRef& entry) {
  if (entry.Listing == nullptr) return NtNameOfPath(entry.Path());
  return TNtName{ListingOf(entry).Handle(), entry.Name};
}

bool ReadAttributes(HANDLE handle, DWORD& attributes) {
  FILE_BASIC_INFO basic{};
  if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) return false;
  attributes = basic.FileAttributes;
  return true;
}

// The system lacks a newer information class or flag, rather than refusing the request.
bool Unsupported(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED;
}

bool EndsWithIgnoringCase(const NativeString& text, const NativeString& end) {
  return text.size() >= end.size() && SameNameText(text.substr(text.size() - end.size()), end);
}

class TWin32Platform : public TPlatform {
public:
  TWin32Platform() : FAdjustPrivilege(AdjustPrivilegeFunction()) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& folder,
                                        TListingOutcome& outcome) override {
    // The folder the user named (no listing found it) is followed once when it is a link to a
    // folder; one found inside the tree never is.
    const bool named = folder.Listing == nullptr;
    THandle handle;
    const NTSTATUS status =
        OpenNt(NameOf(folder), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE,
               FILE_DIRECTORY_FILE | (named ? 0 : FILE_OPEN_REPARSE_POINT), handle);
    if (status != kStatusSuccess) return RefuseListing(outcome, status);
    TObjectKind kind;
    TObjectIdentity identity;
    if (!ReadObjectKind(handle.Get(), kind) || !ReadIdentity(handle.Get(), identity))
      return RefuseListing(outcome, loFailed, LastErrorStatus());
    if (!named && IsLinkKind(kind)) {
      // A volume mounted inside the tree is kept, never entered; any other link was swapped in
      // since the listing.
      const TListingOpen why = IsVolumeMountPoint(handle.Get(), kind) ? loMountPoint : loFailed;
      return RefuseListing(outcome, why, TStatus::Failed(kStoppedOnLink));
    }
    // The named folder is checked as it is opened: the root swapped in after the caller's check
    // is still never listed.
    if (named && CheckRoot(identity) != rcOther)
      return RefuseListing(outcome, loFailed, TStatus::Failed(ERROR_ACCESS_DENIED));
    const std::size_t rootLength = named ? folder.Path().size() : ListingOf(folder).RootLength();
    // The tree lies on the named folder's volume: another one mounted inside is never entered.
    const bool posixDelete =
        named ? HasPosixDelete(handle.Get()) : ListingOf(folder).PosixDelete();
    outcome = TListingOutcome{loOpened, TStatus::Ok()};
    return std::make_unique<TWin32Listing>(std::move(handle), identity, rootLength, posixDelete);
  }

  // NT opens nothing relative to a handle by "..": the folder that holds the child now, reached
  // by the child's NT name, must be the very folder that was listed, moved or not.
  TStatus Unpark(TListing& parked, const TListing& child) override {
    auto& listing = static_cast<TWin32Listing&>(parked);
    const NativeString childName = NtNameOf(static_cast<const TWin32Listing&>(child).Handle());
    const std::size_t cut = childName.find_last_of(L'\\');
    if (cut == NativeString::npos) return TStatus::Failed(ERROR_PATH_NOT_FOUND);
    THandle handle;
    // The separator stays: without it a volume's root would name the volume itself.
    const NTSTATUS status =
        OpenNt(TNtName{nullptr, childName.substr(0, cut + 1)},
               FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE,
               FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, handle);
    if (status != kStatusSuccess) return NtStatus(status);
    TObjectIdentity identity;
    if (!ReadIdentity(handle.Get(), identity)) return LastErrorStatus();
    if (!(identity == listing.Identity())) return TStatus::Failed(ERROR_FILE_INVALID);
    listing.Resume(std::move(handle));
    return TStatus::Ok();
  }

  // The standard path, never following a reparse point. Where the volume has POSIX semantics:
  // open, mark, close, and the name is gone with the close even while another program holds the
  // file with delete sharing. Elsewhere one NtDeleteFile, which leaves the name pending then, and
  // a look whether it went. A link (or a system that cannot promise not to follow one) fails the
  // one-call way, and the way through a handle removes the link itself.
  TStatus NativeDelete(const TEntryRef& file) override {
    const TNtName name = NameOf(file);
    if (file.Listing != nullptr && ListingOf(file).PosixDelete()) {
      THandle handle;
      if (OpenNt(name, DELETE | FILE_READ_ATTRIBUTES,
                 FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE, handle) == kStatusSuccess)
        return DeleteOpened(handle, name);
    } else if (DeleteNt(name) == kStatusSuccess) {
      return NameGone(name);
    }
    return DeleteThroughHandle(name);
  }

  // The shell would look the path up again, which a folder swapped on the way sends elsewhere:
  // the fallback is the way through the entry's own handle, tried again now that the file is
  // known to be still there (a scanner that held it without delete sharing may have let go).
  TStatus ShellDelete(const TEntryRef& file) override { return DeleteThroughHandle(NameOf(file)); }

  // The removal at boot goes by path, following junctions. It is given the final path of the
  // entry checked now, and only while every folder on the way down from the named root is a real
  // folder that nobody but this user or an administrator could replace; a link itself is
  // refused, as the removal might follow it.
  TStatus ScheduleDeleteAtReboot(const TEntryRef& file) override {
    const TNtName name = NameOf(file);
    THandle handle;
    NTSTATUS status = OpenForAttributes(name, FILE_WRITE_ATTRIBUTES, handle);
    if (status != kStatusSuccess) status = OpenForAttributes(name, 0, handle);
    if (status != kStatusSuccess) return NtStatus(status);
    TObjectKind kind;
    if (!ReadObjectKind(handle.Get(), kind)) return LastErrorStatus();
    if (IsLinkKind(kind) || IsFolderBit(kind.Attributes)) return TStatus::Failed(kStoppedOnLink);
    const NativeString path = FinalPathOf(handle.Get());
    if (path.empty()) return LastErrorStatus();
    if (const TStatus reached = ReachedThroughFolders(file, path); !reached) return reached;
    if (!PathLeadsTo(path, handle.Get())) return TStatus::Failed(kStoppedOnLink);
    LiftReadOnlyOfOnlyName(handle.Get(), kind.Attributes);
    handle.Close();
    // The pending deletions are one registry value, read, extended and written back: two
    // threads at once could each drop the other's entry.
    const std::lock_guard<std::mutex> schedule(FScheduleLock);
    if (::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return TStatus::Ok();
    return LastErrorStatus();
  }

  // The system writes the pending list into its registry hive itself.
  TStatus FlushScheduledDeletions() override { return TStatus::Ok(); }

  // A link is not followed, so a dangling link exists.
  bool FileExists(const TEntryRef& file) override {
    TObjectKind kind;
    return ReadKind(NameOf(file), kind) && !IsFolderKind(kind);
  }

  bool FileGone(const TEntryRef& file) override {
    THandle handle;
    const NTSTATUS status = OpenForAttributes(NameOf(file), 0, handle);
    if (status == kStatusNameNotFound || status == kStatusPathNotFound) return true;
    // STATUS_DELETE_PENDING among them: the name stays until the last handle on it closes.
    if (status != kStatusSuccess) return false;
    TObjectKind kind;
    return ReadObjectKind(handle.Get(), kind) && IsFolderKind(kind);
  }

  // Renamed through its own handle, within the folder it was listed in; an existing name is
  // never replaced.
  TStatus Rename(const TEntryRef& file, const NativeString& newName) override {
    THandle handle;
    const TNtName name = NameOf(file);
    if (const NTSTATUS status = OpenNt(name, DELETE, FILE_OPEN_REPARSE_POINT, handle);
        status != kStatusSuccess)
      return NtStatus(status);
    const TNtName target =
        file.Listing != nullptr ? TNtName{name.Folder, newName}
                                : NtNameOfPath(FolderPart(LongPath(file.Path())) + newName);
    std::vector<std::uint64_t> buffer(
        (offsetof(FILE_RENAME_INFO, FileName) + (target.Name.size() + 1) * sizeof(wchar_t)) /
            sizeof(std::uint64_t) + 1);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = target.Folder;
    rename->FileNameLength = static_cast<DWORD>(target.Name.size() * sizeof(wchar_t));
    std::copy(target.Name.begin(), target.Name.end(), rename->FileName);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status =
        ::NtSetInformationFile(handle.Get(), &io, rename,
                               static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t)),
                               kFileRenameInformation);
    return NtStatus(status);
  }

  // The entry itself, opened without following it and without sharing, then checked through the
  // handle, so a link swapped in at any moment is never written through. A read-only file is
  // made writable through a handle of its own first.
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& file,
                                                   TStatus& status) override {
    std::unique_ptr<TOverwriteFile> opened;
    status = OpenWin32OverwriteFile(NameOf(file), opened);
    return opened;
  }

  // A link is never removed as a folder: it goes as an entry, and a mounted volume never.
  TStatus RemoveFolder(const TEntryRef& folder) override {
    const TNtName name = NameOf(folder);
    THandle handle;
    const NTSTATUS status = OpenNt(name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                   FILE_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, handle);
    if (status != kStatusSuccess) return NtStatus(status);
    TObjectKind kind;
    if (!ReadObjectKind(handle.Get(), kind)) return LastErrorStatus();
    if (IsLinkKind(kind)) return TStatus::Failed(kStoppedOnLink);
    return DeleteOpened(handle, name);
  }

  bool FolderExists(const NativeString& plainPath) override {
    const NativeString path = LongPath(plainPath);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = ::GetLastError();
      // Anything but "no such path" may still hide a folder (a share we may not read, say).
      return !(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
               error == ERROR_BAD_NETPATH || error == ERROR_INVALID_NAME);
    }
    if (!IsLink(attributes)) return IsFolderBit(attributes);
    // A link or junction counts only when its target opens.
    THandle target(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target.IsOpen()) return false;
    target.Close();
    return IsFolderBit(attributes);
  }

  bool IsExistingFolder(const NativeString& path) override {
    const DWORD attributes = ::GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && IsFolderBit(attributes);
  }

  TStatus CreateFolder(const NativeString& path) override {
    if (::CreateDirectoryW(LongPath(path).c_str(), nullptr)) return TStatus::Ok();
    return LastErrorStatus();
  }

  TStatus FileSize(const TEntryRef& file, std::uint64_t& size) override {
    FILE_STANDARD_INFO standard{};
    const TStatus read = ReadEntryInformation(file, FileStandardInfo, standard);
    if (read) size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    return read;
  }

  // The entry's own times: a link is opened itself, not its target.
  TStatus ReadFileTimes(const TEntryRef& file, TFileTime& created,
                        TFileTime& lastWritten) override {
    FILE_BASIC_INFO basic{};
    const TStatus read = ReadEntryInformation(file, FileBasicInfo, basic);
    if (!read) return read;
    created = ToFileTime(basic.CreationTime);
    lastWritten = ToFileTime(basic.LastWriteTime);
    return read;
  }

  TFileTime UtcNow() override {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ToFileTime(Join(now.dwHighDateTime, now.dwLowDateTime));
  }

  std::uint32_t TickCount() override { return ::GetTickCount(); }

  NativeString LocalDateTimeText() override {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    NativeString text = LocaleText(::GetDateFormatW, DATE_SHORTDATE, now);
    const bool midnight = now.wHour == 0 && now.wMinute == 0 && now.wSecond == 0 &&
                          now.wMilliseconds == 0;
    if (!midnight) text += L' ' + LocaleText(::GetTimeFormatW, 0, now);
    return text;
  }

  TStatus ReadWholeFile(const NativeString& path, std::uint64_t maxBytes,
                        std::string& bytes) override {
    THandle handle(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    if (!handle.IsOpen()) return LastErrorStatus();
    // A pipe or a device has no end to read to.
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK) return TStatus::Failed(ERROR_BAD_FILE_TYPE);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.Get(), &size)) return LastErrorStatus();
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes)
      return TStatus::Failed(ERROR_FILE_TOO_LARGE);
    bytes.clear();
    std::vector<char> buffer(kReadChunkBytes);
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(handle.Get(), buffer.data(), kReadChunkBytes, &got, nullptr))
        return LastErrorStatus();
      if (got == 0) return TStatus::Ok();
      bytes.append(buffer.data(), got);
      if (bytes.size() > maxBytes) return TStatus::Failed(ERROR_FILE_TOO_LARGE);  // it grew
    }
  }

  TStatus WriteNewFile(const NativeString& plainPath, const std::string& bytes) override {
    const NativeString path = LongPath(plainPath);
    THandle handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) return LastErrorStatus();
    // Flushed: a report must outlive the run, also a crash right after it.
    TStatus written = WriteAll(handle.Get(), bytes.data(), bytes.size());
    if (written && !::FlushFileBuffers(handle.Get())) written = LastErrorStatus();
    if (written) return written;
    handle.Close();  // our own handle would keep the delete from happening
    ::DeleteFileW(path.c_str());  // ours, half-written: no report is better than a torn one
    return written;
  }

  // A stale file of the temporary name is ours, from an earlier crash: it is overwritten.
  TStatus ReplaceWithNewFile(const NativeString& plainPath, const std::string& bytes) override {
    const NativeString path = LongPath(plainPath);
    const NativeString temporary = path + L".new";
    THandle handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) return LastErrorStatus();
    TStatus replaced = WriteAll(handle.Get(), bytes.data(), bytes.size());
    if (replaced && !::FlushFileBuffers(handle.Get())) replaced = LastErrorStatus();
    handle.Close();
    if (replaced && !::MoveFileExW(temporary.c_str(), path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      replaced = LastErrorStatus();
    if (!replaced) ::DeleteFileW(temporary.c_str());
    return replaced;
  }

  std::string ToAnsiText(const NativeString& text) override { return ToCodePage(CP_ACP, text); }

  NativeString FromAnsiText(const std::string& bytes) override {
    if (bytes.empty()) return NativeString();
    const int narrow = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, nullptr, 0);
    if (length <= 0) return NativeString();
    NativeString text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, text.data(), length);
    return text;
  }

  TStatus WriteStandardOutput(const NativeString& text) override {
    return WriteStandard(STD_OUTPUT_HANDLE, text);
  }
  TStatus WriteStandardError(const NativeString& text) override {
    return WriteStandard(STD_ERROR_HANDLE, text);
  }

  unsigned StandardErrorColumns() override {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &screen)) return 0;
    return static_cast<unsigned>(screen.srWindow.Right - screen.srWindow.Left + 1);
  }

  TStatus EnablePrivilege(std::uint32_t privilege) override {
    if (FAdjustPrivilege == nullptr) return TStatus::Failed(ERROR_PROC_NOT_FOUND);
    BOOLEAN previous = FALSE;
    const NTSTATUS status = FAdjustPrivilege(privilege, TRUE, FALSE, &previous);
    return status >= 0 ? TStatus::Ok() : TStatus::Failed(ErrorOfStatus(status));
  }

  // The system either goes down or refuses; either way there is nothing left for us to do.
  void RequestPowerOff(std::uint32_t flags) override { ::ExitWindowsEx(flags, 0); }

  NativeString ProgramPath() override {
    NativeString buffer(MAX_PATH, L'\0');
    for (;;) {
      const DWORD capacity = static_cast<DWORD>(buffer.size());
      const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), capacity);
      if (length == 0) return NativeString();
      if (length < capacity) return buffer.substr(0, length);
      buffer.resize(buffer.size() * 2);  // cut short: the full path needs more room
    }
  }

  NativeString DataFolder() override { return FolderPart(ProgramPath()); }
  NativeString SettingsFolder() override { return FolderPart(ProgramPath()); }

  void Pause(unsigned milliseconds) override { ::Sleep(milliseconds); }

  std::uint64_t OpenFileLimit() override { return kNoOpenFileLimit; }

  std::uint64_t ProcessorMicroseconds() override {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& time) {
      return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10;  // 100-nanosecond ticks
  }

  unsigned UsableProcessors() override {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0)
      return std::max(1u, std::thread::hardware_concurrency());
    unsigned count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }

  // The same folder as the system drive's root by volume and file index, however it is spelled:
  // "c:/", "C:\Windows\..", "\\?\C:\", a junction to it. Other drive roots are not it; what does
  // not open as a file or folder ("\\?\C:", the volume itself) cannot be told from it.
  TRootCheck CheckFileSystemRoot(const NativeString& path) override {
    THandle handle;
    TObjectIdentity identity;
    if (OpenNt(NtNameOfPath(path), FILE_READ_ATTRIBUTES, 0, handle) != kStatusSuccess ||
        !ReadIdentity(handle.Get(), identity))
      return rcUnknown;
    return CheckRoot(identity);
  }

  bool IsRemoteFolder(const NativeString& path) override {
    THandle handle;
    return OpenNt(NtNameOfPath(path), FILE_READ_ATTRIBUTES, 0, handle) == kStatusSuccess &&
           IsOnRemoteDevice(handle.Get());
  }

  // A path in the `\\?\` or a device form stays in it; any other comes back plain, as the user
  // writes one, so that reports and masks see the folder as before.
  NativeString FullPath(const NativeString& path) override {
    const NativeString full = LongPath(PathAsRead(path));
    const NativeString plain = PlainPath(full);
    if (full == path || plain.empty()) return full;
    return plain;
  }

  NativeString AbsolutePath(const NativeString& path) override { return FullPath(path); }

private:
  TRootCheck CheckRoot(const TObjectIdentity& identity) {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length < 3 || length >= MAX_PATH) return rcUnknown;
    THandle root;
    TObjectIdentity rootIdentity;
    if (OpenNt(NtNameOfPath(NativeString(windows, 3)), FILE_READ_ATTRIBUTES, 0, root) !=
            kStatusSuccess ||
        !ReadIdentity(root.Get(), rootIdentity))
      return rcUnknown;
    return identity == rootIdentity ? rcRoot : rcOther;
  }

  // The entry itself, for its attributes, and with `extra` rights where they are granted.
  static NTSTATUS OpenForAttributes(const TNtName& name, ACCESS_MASK extra, THandle& handle) {
    return OpenNt(name, FILE_READ_ATTRIBUTES | extra, FILE_OPEN_REPARSE_POINT, handle);
  }

  // One class of information about the entry itself (a link not followed).
  template <typename TInformation>
  static TStatus ReadEntryInformation(const TEntryRef& file, FILE_INFO_BY_HANDLE_CLASS kind,
                                      TInformation& information) {
    THandle handle;
    if (const NTSTATUS status = OpenForAttributes(NameOf(file), 0, handle); status != kStatusSuccess)
      return NtStatus(status);
    if (::GetFileInformationByHandleEx(handle.Get(), kind, &information, sizeof information))
      return TStatus::Ok();
    return LastErrorStatus();
  }

  static bool ReadKind(const TNtName& name, TObjectKind& kind) {
    THandle handle;
    return OpenForAttributes(name, 0, handle) == kStatusSuccess &&
           ReadObjectKind(handle.Get(), kind);
  }

  // A delete can leave the name in place while another handle, opened with delete sharing, is
  // open on the file: it counts only once the name is gone.
  static TStatus NameGone(const TNtName& name) {
    THandle left;
    const NTSTATUS status = OpenForAttributes(name, 0, left);
    if (status == kStatusNameNotFound || status == kStatusPathNotFound) return TStatus::Ok();
    return TStatus::Failed(ERROR_DELETE_PENDING);
  }

  // The way for what the one-call delete refused: a link (removed itself, never its target), a
  // read-only file, a system without that call's guarantee.
  static TStatus DeleteThroughHandle(const TNtName& name) {
    THandle handle;
    NTSTATUS status = OpenForAttributes(name, DELETE | FILE_WRITE_ATTRIBUTES, handle);
    // Without the right to write attributes the delete itself may still be allowed.
    if (status != kStatusSuccess) status = OpenForAttributes(name, DELETE, handle);
    if (status != kStatusSuccess) return NtStatus(status);
    TObjectKind kind;
    if (!ReadObjectKind(handle.Get(), kind)) return LastErrorStatus();
    if (IsFolderKind(kind)) return TStatus::Failed(ERROR_DIRECTORY);  // a folder is no file
    if (IsVolumeMountPoint(handle.Get(), kind)) return TStatus::Failed(ERROR_BUSY);
    return DeleteOpened(handle, name);
  }

  // Marks the open object for deletion and closes it. Where the system has POSIX semantics the
  // name goes at once and read-only is ignored, so the attributes, which the object's other
  // hard links share, stay as they are. Elsewhere read-only is lifted through the handle and put
  // back before it closes, and the name is checked gone after.
  static TStatus DeleteOpened(THandle& handle, const TNtName& name) {
    FILE_DISPOSITION_INFO_EX posix{};
    posix.Flags = kDispositionDelete | kDispositionPosixSemantics | kDispositionIgnoreReadOnly;
    if (::SetFileInformationByHandle(handle.Get(), kFileDispositionInfoEx, &posix, sizeof posix)) {
      handle.Close();
      return TStatus::Ok();
    }
    if (const DWORD error = ::GetLastError(); !Unsupported(error)) return TStatus::Failed(error);
    DWORD attributes = 0;
    if (!ReadAttributes(handle.Get(), attributes)) return LastErrorStatus();
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (readOnly) SetAttributes(handle.Get(), attributes & ~FILE_ATTRIBUTE_READONLY);
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool marked = ::SetFileInformationByHandle(handle.Get(), FileDispositionInfo,
                                                     &disposition, sizeof disposition) != 0;
    const DWORD error = ::GetLastError();
    if (readOnly) SetAttributes(handle.Get(), attributes);
    handle.Close();
    if (!marked) return TStatus::Failed(error);
    return NameGone(name);
  }

  // A file about to go at restart loses read-only, which the removal at boot refuses; one with
  // other hard links keeps it, as they share it.
  static void LiftReadOnlyOfOnlyName(HANDLE handle, DWORD attributes) {
    FILE_STANDARD_INFO standard{};
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        standard.NumberOfLinks != 1)
      return;
    SetAttributes(handle, attributes & ~FILE_ATTRIBUTE_READONLY);
  }

  // Success when the named root and every folder between it and `file`, by path, can be changed
  // by nobody but this user or an administrator, each folder below the root is a real folder
  // now, and that path leads to the file at `finalPath`: the path the removal at boot will
  // resolve. The root is followed if it is a link, as the walk followed it.
  static TStatus ReachedThroughFolders(const TEntryRef& file, const NativeString& finalPath) {
    if (file.Listing == nullptr) return TStatus::Ok();  // named by path: no folder of ours between
    const NativeString path = file.Path();
    const std::size_t rootLength = std::min(ListingOf(file).RootLength(), path.size());
    const NativeString below = path.substr(rootLength);
    if (const TStatus root = OnlyOwnersChangeFolder(path.substr(0, rootLength), 0); !root)
      return root;
    for (std::size_t at = below.find(L'\\'); at != NativeString::npos;
         at = below.find(L'\\', at + 1)) {
      const TStatus folder =
          OnlyOwnersChangeFolder(path.substr(0, rootLength + at), FILE_OPEN_REPARSE_POINT);
      if (!folder) return folder;
    }
    if (EndsWithIgnoringCase(finalPath, L'\\' + below)) return TStatus::Ok();
    return TStatus::Failed(kStoppedOnLink);
  }

  // Success when the folder at `path` is no link (with `options` FILE_OPEN_REPARSE_POINT) and
  // only its owners can change it.
  static TStatus OnlyOwnersChangeFolder(const NativeString& path, ULONG options) {
    THandle handle;
    if (const NTSTATUS status = OpenNt(NtNameOfPath(path), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                       FILE_DIRECTORY_FILE | options, handle);
        status != kStatusSuccess)
      return NtStatus(status);
    TObjectKind kind;
    if (!ReadObjectKind(handle.Get(), kind)) return LastErrorStatus();
    if (IsLink(kind.Attributes)) return TStatus::Failed(kStoppedOnLink);
    if (OnlyOwnersChange(handle.Get())) return TStatus::Ok();
    return TStatus::Failed(kUntrustedPath);
  }

  // True when `path`, as it is resolved now, leads to the very object open in `handle`.
  bool PathLeadsTo(const NativeString& path, HANDLE handle) {
    THandle reached;
    TObjectIdentity opened;
    TObjectIdentity found;
    return OpenForAttributes(NtNameOfPath(path), 0, reached) == kStatusSuccess &&
           ReadIdentity(handle, opened) && ReadIdentity(reached.Get(), found) && opened == found;
  }

  static std::unique_ptr<TListing> RefuseListing(TListingOutcome& outcome, TListingOpen why,
                                                 TStatus status) {
    outcome = TListingOutcome{why, status};
    return nullptr;
  }
  // A name that names nothing is gone; anything else that is there but will not list failed.
  static std::unique_ptr<TListing> RefuseListing(TListingOutcome& outcome, NTSTATUS status) {
    const bool gone = status == kStatusNameNotFound || status == kStatusPathNotFound;
    return RefuseListing(outcome, gone ? loGone : loFailed, NtStatus(status));
  }

  TAdjustPrivilege FAdjustPrivilege;
  std::mutex FScheduleLock;
};

}  // namespace

NativeChar UpcaseNameUnit(NativeChar unit) { return ::RtlUpcaseUnicodeChar(unit); }

TPlatform& DefaultPlatform() {
  static TWin32Platform platform;
  return platform;
}
