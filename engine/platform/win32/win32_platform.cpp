// The Windows backend: every call takes the entry's full path, handed to the system in its `\\?\`
// form so that neither the length nor a name's trailing dot or blank changes what it names.
#include "platform/win32/win32_platform.h"

#include <windows.h>
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/win32/handle.h"
#include "platform/win32/long_path.h"

namespace {

// The record NtDeleteFile reads; its size is part of the call's contract.
static_assert(sizeof(OBJECT_ATTRIBUTES) == (sizeof(void*) == 8 ? 48 : 24));

// ERROR_STOPPED_ON_SYMLINK, which MinGW's headers lack: we refuse to go through a link.
constexpr DWORD kStoppedOnLink = 681;
// The fixed buffer a folder path is copied into for the shell, its two closing NULs included.
constexpr std::size_t kShellFolderBuffer = 261;
constexpr DWORD kReadChunkBytes = 65536;

using TDosPathToNtPath = BOOLEAN(NTAPI*)(PCWSTR dosName, UNICODE_STRING* ntName,
                                          PCWSTR* filePart, void* relativeName);
using TNtDeleteFile = NTSTATUS(NTAPI*)(OBJECT_ATTRIBUTES* attributes);
using TAdjustPrivilege = NTSTATUS(NTAPI*)(ULONG privilege, BOOLEAN enable, BOOLEAN currentThread,
                                          BOOLEAN* previous);

// Looked up by name: these ntdll exports are not part of the documented Win32 interface.
template <typename TFunction>
TFunction NtdllFunction(const char* name) {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return nullptr;
  // Through void(*)(): the one cast between function types GCC accepts without a warning.
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, name)));
}

// The NT form of a path; the conversion allocates it on the process heap, freed here.
class TNtPath {
public:
  TNtPath(TDosPathToNtPath convert, const NativeString& dosPath) {
    FConverted = convert != nullptr && convert(dosPath.c_str(), &FName, nullptr, nullptr);
  }
  ~TNtPath() {
    if (FConverted) ::HeapFree(::GetProcessHeap(), 0, FName.Buffer);
  }
  TNtPath(const TNtPath&) = delete;
  TNtPath& operator=(const TNtPath&) = delete;

  bool Converted() const { return FConverted; }
  UNICODE_STRING* Name() { return &FName; }

private:
  UNICODE_STRING FName{};
  bool FConverted = false;
};

std::uint64_t Join(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

// A stored time past the signed range lies in the far future: it must never read as the far past.
TFileTime ToFileTime(const FILETIME& time) {
  constexpr auto kLast = static_cast<std::uint64_t>(std::numeric_limits<TFileTime>::max());
  const std::uint64_t ticks = Join(time.dwHighDateTime, time.dwLowDateTime);
  return static_cast<TFileTime>(ticks > kLast ? kLast : ticks);
}

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
bool IsFolderBit(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool IsFolderLink(DWORD attributes) { return IsLink(attributes) && IsFolderBit(attributes); }

// Everything up to and including the last backslash or a drive's colon.
NativeString FolderPart(const NativeString& path) {
  const std::size_t boundary = path.find_last_of(L"\\:");
  return boundary == NativeString::npos ? NativeString() : path.substr(0, boundary + 1);
}

// The path as a shell list: the path and two NULs (the string's own terminator adds a third).
NativeString ShellList(const NativeString& path) {
  NativeString list = path;
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

bool ShellDeleteList(const wchar_t* list, FILEOP_FLAGS flags) {
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = list;
  operation.fFlags = flags;
  return ::SHFileOperationW(&operation) == 0;
}

// Writes all of `length` bytes; false when a write fails or writes nothing.
bool WriteAll(HANDLE handle, const void* data, std::size_t length) {
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(length, 0x40000000));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes, piece, &written, nullptr) || written == 0) return false;
    bytes += written;
    length -= written;
  }
  return true;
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

void WriteStandard(DWORD which, const NativeString& text) {
  const HANDLE handle = ::GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  const UINT codePage = ::GetConsoleMode(handle, &mode) ? ::GetConsoleOutputCP() : CP_ACP;
  const std::string bytes = ToCodePage(codePage, text);
  WriteAll(handle, bytes.data(), bytes.size());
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

// Volume and file index of the folder that `path` leads to, links and junctions followed.
bool FolderIdentity(const NativeString& path, BY_HANDLE_FILE_INFORMATION& identity) {
  const NativeString full = LongPath(path);
  if (full.empty()) return false;
  THandle folder(::CreateFileW(full.c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return folder.IsOpen() && ::GetFileInformationByHandle(folder.Get(), &identity);
}

class TWin32Listing : public TListing {
public:
  // `handle` closed means the folder has no entries at all (a drive's empty root).
  TWin32Listing(TFindHandle handle, const WIN32_FIND_DATAW& first)
      : FHandle(std::move(handle)), FFound(first), FPending(FHandle.IsOpen()) {}

  bool Next(TEntry& entry) override {
    if (FParked) return NextParked(entry);
    return Read(entry);
  }

  std::uint32_t ReadError() const override { return FReadError; }

  // Every call takes a full path, so a parked listing needs no handle to be resumed.
  void Park() override {
    if (FParked) return;
    for (TEntry entry; Read(entry);) FRemaining.push_back(std::move(entry));
    FParked = true;
    FHandle.Close();
  }

private:
  bool Read(TEntry& entry) {
    if (!FPending && !ReadNext()) return false;
    FPending = false;
    entry.Name = FFound.cFileName;
    // A junction or a link to a folder carries the folder bit too; it is never walked into.
    entry.IsFolder = IsFolderBit(FFound.dwFileAttributes) && !IsLink(FFound.dwFileAttributes);
    entry.SizeKnown = true;
    entry.Size = Join(FFound.nFileSizeHigh, FFound.nFileSizeLow);
    return true;
  }

  bool ReadNext() {
    if (!FHandle.IsOpen()) return false;
    if (::FindNextFileW(FHandle.Get(), &FFound)) return true;
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) FReadError = error;
    FHandle.Close();
    return false;
  }

  bool NextParked(TEntry& entry) {
    if (FNextRemaining == FRemaining.size()) return false;
    entry = std::move(FRemaining[FNextRemaining++]);
    return true;
  }

  TFindHandle FHandle;
  WIN32_FIND_DATAW FFound;
  bool FPending;  // FFound holds an entry not handed out yet
  DWORD FReadError = 0;
  bool FParked = false;
  std::vector<TEntry> FRemaining;  // what a parked listing still has to hand out
  std::size_t FNextRemaining = 0;
};

class TWin32OverwriteFile : public TOverwriteFile {
public:
  explicit TWin32OverwriteFile(THandle handle) : FHandle(std::move(handle)) {}

  bool Size(std::uint64_t& size) override {
    DWORD high = 0;
    const DWORD low = ::GetFileSize(FHandle.Get(), &high);
    // All ones in the low part is also a valid size; only the error code tells them apart.
    if (low == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) return false;
    size = Join(high, low);
    return true;
  }
  // The whole file counts as data: a sparse file's holes are written too.
  bool NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    std::uint64_t size = 0;
    if (!Size(size) || from >= size) return false;
    start = from;
    end = size;
    return true;
  }
  void Seek(std::uint64_t offset) override {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    ::SetFilePointerEx(FHandle.Get(), position, nullptr, FILE_BEGIN);
  }
  bool Write(const void* data, std::size_t length) override {
    return WriteAll(FHandle.Get(), data, length);
  }
  bool Flush() override { return ::FlushFileBuffers(FHandle.Get()) != 0; }

private:
  THandle FHandle;
};

class TWin32Platform : public TPlatform {
public:
  explicit TWin32Platform(const TWin32Options& options)
      : FShellFlags(ShellDeleteFlags(options)),
        FDosPathToNtPath(NtdllFunction<TDosPathToNtPath>("RtlDosPathNameToNtPathName_U")),
        FNtDeleteFile(NtdllFunction<TNtDeleteFile>("NtDeleteFile")),
        FAdjustPrivilege(NtdllFunction<TAdjustPrivilege>("RtlAdjustPrivilege")) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& folder, TListingOpen& result) override {
    result = loFailed;
    const NativeString path = LongPath(folder.Path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return RefuseListing(result);
    // The folder the user named (no listing found it) is followed once when it is a link to a
    // folder; a link found inside the tree never is.
    const bool named = folder.Listing == nullptr;
    if (IsLink(attributes) && !(named && IsFolderBit(attributes)))
      return FailWith<std::unique_ptr<TListing>>(kStoppedOnLink, nullptr);
    NativeString pattern = path;
    if (pattern.empty() || pattern.back() != L'\\') pattern += L'\\';
    pattern += L"*.*";
    WIN32_FIND_DATAW first{};
    TFindHandle handle(::FindFirstFileW(pattern.c_str(), &first));
    if (!handle.IsOpen()) {
      // The folder is there (see above) but nothing matched: a drive's root without "." and "..".
      if (::GetLastError() != ERROR_FILE_NOT_FOUND || !IsFolderBit(attributes))
        return RefuseListing(result);
    }
    result = loOpened;
    return std::make_unique<TWin32Listing>(std::move(handle), first);
  }

  // A mounted volume is a junction here, never entered; parked listings keep no handle.
  bool Unpark(TListing&, const TListing&) override { return true; }

  bool NativeDelete(const TEntryRef& file) override {
    const NativeString path = LongPath(file.Path);
    // NtDeleteFile opens without FILE_OPEN_REPARSE_POINT and may reach a link's target.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && IsLink(attributes))
      return DeleteLink(path, attributes);
    TNtPath ntPath(FDosPathToNtPath, path);
    if (!ntPath.Converted() || FNtDeleteFile == nullptr) return Fail(false);
    OBJECT_ATTRIBUTES request{};
    request.Length = sizeof request;
    request.RootDirectory = nullptr;
    request.ObjectName = ntPath.Name();
    request.Attributes = OBJ_CASE_INSENSITIVE;
    request.SecurityDescriptor = nullptr;
    request.SecurityQualityOfService = nullptr;
    // Read-only, hidden and system make the delete refuse; a failure here shows in the delete.
    ::SetFileAttributesW(path.c_str(), 0);
    // Only STATUS_SUCCESS: warnings and informational statuses count as failures.
    if (FNtDeleteFile(&request) == 0) return true;
    return Fail(false);
  }

  bool ShellDelete(const TEntryRef& file) override {
    // What the shell does with a link is not documented: NativeDelete alone removes links.
    if (IsLinkEntry(file)) return FailWith(kStoppedOnLink, false);
    const NativeString path = ShellPathOrFail(file.Path);
    if (path.empty()) return false;
    const NativeString list = ShellList(path);
    const std::lock_guard<std::mutex> shell(FShellLock);
    if (ShellDeleteList(list.c_str(), FShellFlags)) return true;
    return Fail(false);
  }

  bool ScheduleDeleteAtReboot(const TEntryRef& file) override {
    // Whether the removal at boot goes through a link to its target is not documented.
    if (IsLinkEntry(file)) return FailWith(kStoppedOnLink, false);
    const NativeString path = LongPath(file.Path);
    ::SetFileAttributesW(path.c_str(), 0);  // ignored: the scheduling alone decides
    // The pending deletions are one registry value, read, extended and written back: two
    // threads at once could each drop the other's entry.
    const std::lock_guard<std::mutex> schedule(FScheduleLock);
    if (::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return true;
    return Fail(false);
  }

  // A link is not followed, so a dangling link exists.
  bool FileExists(const TEntryRef& file) override {
    const DWORD attributes = ::GetFileAttributesW(LongPath(file.Path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(false);
    return !IsFolderBit(attributes) || IsFolderLink(attributes);
  }

  // MoveFileW never replaces: a taken name fails, as the contract wants.
  bool Rename(const TEntryRef& file, const NativeString& newName) override {
    const NativeString path = LongPath(file.Path);
    const NativeString target = FolderPart(path) + newName;
    if (::MoveFileW(path.c_str(), target.c_str())) return true;
    return Fail(false);
  }

  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& file) override {
    using TResult = std::unique_ptr<TOverwriteFile>;
    const NativeString path = LongPath(file.Path);
    // CreateFileW would write through a link to its target: never overwrite one.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail<TResult>(nullptr);
    if (IsLink(attributes)) return FailWith<TResult>(kStoppedOnLink, nullptr);
    // Opening the link itself, then checking what was opened, leaves no moment in which a link
    // swapped in after the check above could be written through.
    THandle handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle.IsOpen()) return Fail<TResult>(nullptr);
    BY_HANDLE_FILE_INFORMATION opened{};
    if (!::GetFileInformationByHandle(handle.Get(), &opened)) return Fail<TResult>(nullptr);
    if (IsLink(opened.dwFileAttributes) || IsFolderBit(opened.dwFileAttributes))
      return FailWith<TResult>(kStoppedOnLink, nullptr);
    // Its other names may lie outside the tree: the data is not only this entry's to destroy.
    if (opened.nNumberOfLinks > 1) return FailWith<TResult>(ERROR_TOO_MANY_LINKS, nullptr);
    return std::make_unique<TWin32OverwriteFile>(std::move(handle));
  }

  bool RemoveFolder(const TEntryRef& folder) override {
    if (::RemoveDirectoryW(LongPath(folder.Path).c_str())) return true;
    return Fail(false);
  }

  bool ShellDeleteFolder(const NativeString& path) override {
    const NativeString shellPath = ShellPathOrFail(path);
    if (shellPath.empty()) return false;
    // Shorter than MAX_PATH: the buffer holds it and its two closing NULs.
    std::array<wchar_t, kShellFolderBuffer> buffer{};
    ::lstrcpyW(buffer.data(), shellPath.c_str());
    const std::lock_guard<std::mutex> shell(FShellLock);
    return ShellDeleteList(buffer.data(), FShellFlags) || Fail(false);
  }

  bool FolderExists(const NativeString& plainPath) override {
    const NativeString path = LongPath(plainPath);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      FLastError = ::GetLastError();
      // Anything but "no such path" may still hide a folder (a share we may not read, say).
      return !(FLastError == ERROR_FILE_NOT_FOUND || FLastError == ERROR_PATH_NOT_FOUND ||
               FLastError == ERROR_BAD_NETPATH || FLastError == ERROR_INVALID_NAME);
    }
    if (!IsLink(attributes)) return IsFolderBit(attributes);
    // A link or junction counts only when its target opens.
    THandle target(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target.IsOpen()) return Fail(false);
    target.Close();
    return IsFolderBit(attributes);
  }

  bool IsExistingFolder(const NativeString& path) override {
    const DWORD attributes = ::GetFileAttributesW(LongPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(false);
    return IsFolderBit(attributes);
  }

  bool CreateFolder(const NativeString& path) override {
    if (::CreateDirectoryW(LongPath(path).c_str(), nullptr)) return true;
    return Fail(false);
  }

  bool FileSize(const TEntryRef& file, std::uint64_t& size) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(file.Path).c_str(), GetFileExInfoStandard, &data))
      return Fail(false);
    size = Join(data.nFileSizeHigh, data.nFileSizeLow);
    return true;
  }

  bool ReadFileTimes(const TEntryRef& file, TFileTime& created, TFileTime& lastWritten) override {
    // The entry's own times: a link is opened itself, not its target.
    THandle handle(::CreateFileW(LongPath(file.Path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle.IsOpen()) return Fail(false);
    FILETIME creation{};
    FILETIME lastWrite{};
    if (!::GetFileTime(handle.Get(), &creation, nullptr, &lastWrite)) return Fail(false);
    created = ToFileTime(creation);
    lastWritten = ToFileTime(lastWrite);
    return true;
  }

  TFileTime UtcNow() override {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ToFileTime(now);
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

  bool ReadWholeFile(const NativeString& path, std::uint64_t maxBytes,
                     std::string& bytes) override {
    THandle handle(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    if (!handle.IsOpen()) return Fail(false);
    // A pipe or a device has no end to read to.
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
      return FailWith(ERROR_BAD_FILE_TYPE, false);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.Get(), &size)) return Fail(false);
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes)
      return FailWith(ERROR_FILE_TOO_LARGE, false);
    bytes.clear();
    std::vector<char> buffer(kReadChunkBytes);
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(handle.Get(), buffer.data(), kReadChunkBytes, &got, nullptr))
        return Fail(false);
      if (got == 0) return true;
      bytes.append(buffer.data(), got);
      if (bytes.size() > maxBytes) return FailWith(ERROR_FILE_TOO_LARGE, false);  // it grew
    }
  }

  bool WriteNewFile(const NativeString& plainPath, const std::string& bytes) override {
    const NativeString path = LongPath(plainPath);
    THandle handle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) return Fail(false);
    if (WriteAll(handle.Get(), bytes.data(), bytes.size())) return true;
    FLastError = ::GetLastError();
    handle.Close();  // our own handle would keep the delete from happening
    ::DeleteFileW(path.c_str());  // ours, half-written: no report is better than a torn one
    return false;
  }

  // A stale file of the temporary name is ours, from an earlier crash: it is overwritten.
  bool ReplaceWithNewFile(const NativeString& plainPath, const std::string& bytes) override {
    const NativeString path = LongPath(plainPath);
    const NativeString temporary = path + L".new";
    THandle handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.IsOpen()) return Fail(false);
    const bool written = WriteAll(handle.Get(), bytes.data(), bytes.size()) &&
                         ::FlushFileBuffers(handle.Get()) != 0;
    FLastError = ::GetLastError();
    handle.Close();
    if (written && ::MoveFileExW(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    if (written) FLastError = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    return false;
  }

  std::string ToAnsiText(const NativeString& text) override { return ToCodePage(CP_ACP, text); }

  NativeString FromAnsiText(const std::string& bytes) override {
    if (bytes.empty()) return NativeString();
    const int narrow = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, nullptr, 0);
    if (length <= 0) return Fail(NativeString());
    NativeString text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, text.data(), length);
    return text;
  }

  void WriteStandardOutput(const NativeString& text) override {
    WriteStandard(STD_OUTPUT_HANDLE, text);
  }
  void WriteStandardError(const NativeString& text) override {
    WriteStandard(STD_ERROR_HANDLE, text);
  }

  unsigned StandardErrorColumns() override {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &screen)) return 0;
    return static_cast<unsigned>(screen.srWindow.Right - screen.srWindow.Left + 1);
  }

  bool EnablePrivilege(std::uint32_t privilege) override {
    if (FAdjustPrivilege == nullptr) return false;
    BOOLEAN previous = FALSE;
    return FAdjustPrivilege(privilege, TRUE, FALSE, &previous) >= 0;
  }

  // The system either goes down or refuses; either way there is nothing left for us to do.
  void RequestPowerOff(std::uint32_t flags) override { ::ExitWindowsEx(flags, 0); }

  NativeString ProgramPath() override {
    NativeString buffer(MAX_PATH, L'\0');
    for (;;) {
      const DWORD capacity = static_cast<DWORD>(buffer.size());
      const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), capacity);
      if (length == 0) return Fail(NativeString());
      if (length < capacity) return buffer.substr(0, length);
      buffer.resize(buffer.size() * 2);  // cut short: the full path needs more room
    }
  }

  NativeString DataFolder() override { return FolderPart(ProgramPath()); }
  NativeString SettingsFolder() override { return FolderPart(ProgramPath()); }

  void Pause(unsigned milliseconds) override { ::Sleep(milliseconds); }

  std::uint32_t LastError() const override { return FLastError; }

  // The same folder as the system drive's root by volume and file index, however it is spelled:
  // "c:/", "C:\Windows\..", "\\?\C:\", a junction to it. Other drive roots are not it.
  bool IsFileSystemRoot(const NativeString& path) override {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length < 3 || length >= MAX_PATH) return Fail(false);
    BY_HANDLE_FILE_INFORMATION named{};
    BY_HANDLE_FILE_INFORMATION root{};
    if (!FolderIdentity(path, named) || !FolderIdentity(NativeString(windows, 3), root))
      return Fail(false);
    return named.dwVolumeSerialNumber == root.dwVolumeSerialNumber &&
           named.nFileIndexHigh == root.nFileIndexHigh && named.nFileIndexLow == root.nFileIndexLow;
  }

private:
  bool IsLinkEntry(const TEntryRef& file) {
    const DWORD attributes = ::GetFileAttributesW(LongPath(file.Path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && IsLink(attributes);
  }

  // Both calls act on the link itself, never on its target.
  bool DeleteLink(const NativeString& path, DWORD attributes) {
    const BOOL removed = IsFolderBit(attributes) ? ::RemoveDirectoryW(path.c_str())
                                                 : ::DeleteFileW(path.c_str());
    return removed != 0 || Fail(false);
  }

  // The shell takes no `\\?\` path: the plain one, where it names the same entry; else empty,
  // with the error kept.
  NativeString ShellPathOrFail(const NativeString& path) {
    NativeString shellPath = ShellPath(path);
    if (shellPath.empty()) FLastError = ERROR_INVALID_NAME;
    return shellPath;
  }

  // Keeps the error code of the call that just failed before anything else can overwrite it.
  template <typename T>
  T Fail(T result) {
    FLastError = ::GetLastError();
    return result;
  }
  bool Fail(bool result) { return Fail<bool>(result); }
  template <typename T>
  T FailWith(DWORD error, T result) {
    FLastError = error;
    return result;
  }
  // A path that names nothing is gone; anything else that is there but will not list failed.
  std::unique_ptr<TListing> RefuseListing(TListingOpen& result) {
    FLastError = ::GetLastError();
    const bool gone = FLastError == ERROR_FILE_NOT_FOUND || FLastError == ERROR_PATH_NOT_FOUND;
    result = gone ? loGone : loFailed;
    return nullptr;
  }

  FILEOP_FLAGS FShellFlags;
  TDosPathToNtPath FDosPathToNtPath;
  TNtDeleteFile FNtDeleteFile;
  TAdjustPrivilege FAdjustPrivilege;
  // The shell's file operations are not documented as safe on several threads at once.
  std::mutex FShellLock;
  std::mutex FScheduleLock;
  inline static thread_local DWORD FLastError = 0;  // each worker of a walk keeps its own
};

}  // namespace

std::uint16_t ShellDeleteFlags(const TWin32Options& options) {
  const FILEOP_FLAGS flags = FOF_SILENT | FOF_NOCONFIRMATION;
  return options.ShellErrorMessages ? flags : flags | FOF_NOERRORUI;
}

std::unique_ptr<TPlatform> MakeWin32Platform(const TWin32Options& options) {
  return std::make_unique<TWin32Platform>(options);
}

TPlatform& DefaultPlatform() {
  static TWin32Platform platform{TWin32Options{}};
  return platform;
}
