#include "platform/win32/win32_overwrite_file.h"

#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/nt_file.h"

namespace {

constexpr DWORD kOverwriteAccess = GENERIC_READ | GENERIC_WRITE;
constexpr wchar_t kDefaultStream[] = L"::$DATA";

static_assert(kOutOfMemory == ERROR_OUTOFMEMORY && kHolesUnknown == ERROR_NOT_SUPPORTED &&
              kNoDataOfItsOwn == kStoppedOnLink);

TStatus LastStatus() { return TStatus::Failed(::GetLastError()); }

bool SetError(DWORD error) {
  ::SetLastError(error);
  return false;
}

// The first allocated range of the file at or after `from`, below `size`; start == end when
// none is.
TStatus FirstAllocated(HANDLE handle, std::uint64_t from, std::uint64_t size,
                       std::uint64_t& start, std::uint64_t& end) {
  FILE_ALLOCATED_RANGE_BUFFER asked{};
  asked.FileOffset.QuadPart = static_cast<LONGLONG>(from);
  asked.Length.QuadPart = static_cast<LONGLONG>(size - from);
  FILE_ALLOCATED_RANGE_BUFFER found{};
  DWORD returned = 0;
  // ERROR_MORE_DATA: more ranges follow the one given, which is all that is wanted.
  if (!::DeviceIoControl(handle, FSCTL_QUERY_ALLOCATED_RANGES, &asked, sizeof asked, &found,
                         sizeof found, &returned, nullptr) &&
      ::GetLastError() != ERROR_MORE_DATA)
    return LastStatus();
  start = end = size;
  if (returned < sizeof found) return TStatus::Ok();
  start = static_cast<std::uint64_t>(found.FileOffset.QuadPart);
  end = start + static_cast<std::uint64_t>(found.Length.QuadPart);
  return TStatus::Ok();
}

bool CanReadAllocatedRanges(HANDLE handle) {
  FILE_ALLOCATED_RANGE_BUFFER asked{};
  FILE_ALLOCATED_RANGE_BUFFER found{};
  DWORD returned = 0;
  return ::DeviceIoControl(handle, FSCTL_QUERY_ALLOCATED_RANGES, &asked, sizeof asked, &found,
                           sizeof found, &returned, nullptr) ||
         ::GetLastError() == ERROR_MORE_DATA;
}

// The names of the file's named data streams (":secret:$DATA"); false when they cannot be read.
// A file system that keeps one stream per file answers that it has no such thing.
bool NamedStreamNames(HANDLE handle, std::vector<NativeString>& names) {
  std::vector<std::uint64_t> buffer(8192);
  for (;;) {
    const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t));
    if (::GetFileInformationByHandleEx(handle, FileStreamInfo, buffer.data(), bytes)) break;
    const DWORD error = ::GetLastError();
    if (error == ERROR_MORE_DATA && buffer.size() < (1u << 24)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error == ERROR_HANDLE_EOF) return true;  // no stream at all
    return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
           error == ERROR_NOT_SUPPORTED;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
  for (std::size_t offset = 0;;) {
    FILE_STREAM_INFO record{};
    std::memcpy(&record, bytes + offset, offsetof(FILE_STREAM_INFO, StreamName));
    NativeString name(record.StreamNameLength / sizeof(wchar_t), L'\0');
    std::memcpy(name.data(), bytes + offset + offsetof(FILE_STREAM_INFO, StreamName),
                name.size() * sizeof(wchar_t));
    if (name != kDefaultStream) names.push_back(std::move(name));
    if (record.NextEntryOffset == 0) return true;
    offset += record.NextEntryOffset;
  }
}

// Refused for writing, the file may be read-only: it is opened for its attributes alone, checked
// to be a file of its own (its other hard links share read-only), made writable through that
// handle and opened again through it, so that the file written is the one checked. Read-only
// goes back on when the second open fails; else `lifted` says what to put back.
NTSTATUS OpenLiftingReadOnly(const TNtName& name, THandle& handle, TLiftedReadOnly& lifted) {
  THandle attributes;
  NTSTATUS status = OpenNt(name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                           FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE, attributes);
  if (status != kStatusSuccess) return kStatusAccessDenied;  // the first refusal stands
  TObjectKind kind;
  FILE_STANDARD_INFO standard{};
  if (!ReadObjectKind(attributes.Get(), kind) || IsLinkKind(kind) ||
      (kind.Attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
      !::GetFileInformationByHandleEx(attributes.Get(), FileStandardInfo, &standard,
                                      sizeof standard) ||
      standard.NumberOfLinks != 1 ||
      !SetAttributes(attributes.Get(), kind.Attributes & ~FILE_ATTRIBUTE_READONLY))
    return kStatusAccessDenied;
  status = OpenNt(TNtName{attributes.Get(), NativeString()}, kOverwriteAccess,
                  FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE, handle, 0);
  if (status != kStatusSuccess) {
    SetAttributes(attributes.Get(), kind.Attributes);
    return status;
  }
  lifted = TLiftedReadOnly{true, kind.Attributes};
  return kStatusSuccess;
}

class TWin32OverwriteFile : public TOverwriteFile {
public:
  TWin32OverwriteFile(THandle handle, bool sparse, const TLiftedReadOnly& lifted)
      : FHandle(std::move(handle)), FSparse(sparse),
        FKnowsRanges(sparse && CanReadAllocatedRanges(FHandle.Get())), FLifted(lifted) {}
  TWin32OverwriteFile(const TWin32OverwriteFile&) = delete;
  TWin32OverwriteFile& operator=(const TWin32OverwriteFile&) = delete;
  // Read-only goes back on as the file closes, whatever the overwrite came to.
  ~TWin32OverwriteFile() override {
    if (FLifted.Lifted) SetAttributes(FHandle.Get(), FLifted.Attributes);
  }

  TStatus Size(std::uint64_t& size) override {
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(FHandle.Get(), &length)) return LastStatus();
    size = static_cast<std::uint64_t>(length.QuadPart);
    return TStatus::Ok();
  }
  TStatus AllocatedSize(std::uint64_t& size) override {
    FILE_STANDARD_INFO standard{};
    if (!::GetFileInformationByHandleEx(FHandle.Get(), FileStandardInfo, &standard,
                                        sizeof standard))
      return LastStatus();
    size = static_cast<std::uint64_t>(standard.AllocationSize.QuadPart);
    return TStatus::Ok();
  }
  // Only a sparse file has a record of its allocated ranges, and only where it can be read; any
  // other file is data from end to end, as far as the file system says.
  bool KnowsDataRanges() override { return FKnowsRanges; }
  // A sparse file's holes hold no data, and writing them would allocate them: only its
  // allocated ranges count, where they can be read.
  TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    std::uint64_t size = 0;
    if (const TStatus sized = Size(size); !sized) return sized;
    start = end = std::max(from, size);
    if (from >= size) return TStatus::Ok();
    if (FKnowsRanges) return FirstAllocated(FHandle.Get(), from, size, start, end);
    start = from;
    return TStatus::Ok();
  }
  void Seek(std::uint64_t offset) override {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    ::SetFilePointerEx(FHandle.Get(), position, nullptr, FILE_BEGIN);
  }
  TStatus Write(const void* data, std::size_t length) override {
    return WriteAll(FHandle.Get(), data, length) ? TStatus::Ok() : LastStatus();
  }
  TStatus Flush() override {
    return ::FlushFileBuffers(FHandle.Get()) ? TStatus::Ok() : LastStatus();
  }

  // Each stream is opened through the file's own handle, so it is this file's, whatever its
  // name leads to by now.
  TStatus OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>& streams) override {
    std::vector<NativeString> names;
    if (!NamedStreamNames(FHandle.Get(), names)) return LastStatus();
    for (const NativeString& name : names) {
      THandle stream;
      const NTSTATUS status = OpenNt(TNtName{FHandle.Get(), name}, kOverwriteAccess,
                                     FILE_NON_DIRECTORY_FILE, stream);
      if (status != kStatusSuccess) return TStatus::Failed(ErrorOfStatus(status));
      std::unique_ptr<TOverwriteFile> opened = MakeWin32OverwriteFile(std::move(stream));
      if (!opened) return LastStatus();
      streams.push_back(std::move(opened));
    }
    return TStatus::Ok();
  }

private:
  THandle FHandle;
  bool FSparse;
  bool FKnowsRanges;
  TLiftedReadOnly FLifted;
};

}  // namespace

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

std::unique_ptr<TOverwriteFile> MakeWin32OverwriteFile(THandle handle,
                                                       const TLiftedReadOnly& lifted) {
  const auto refuse = [&](DWORD error) -> std::unique_ptr<TOverwriteFile> {
    if (lifted.Lifted) SetAttributes(handle.Get(), lifted.Attributes);
    SetError(error);
    return nullptr;
  };
  TObjectKind kind;
  if (!ReadObjectKind(handle.Get(), kind)) return refuse(::GetLastError());
  if (IsLinkKind(kind) || (kind.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return refuse(kNoDataOfItsOwn);
  FILE_STANDARD_INFO standard{};
  if (!::GetFileInformationByHandleEx(handle.Get(), FileStandardInfo, &standard, sizeof standard))
    return refuse(::GetLastError());
  // Its other names may lie outside the tree: the data is not only this entry's to destroy.
  if (standard.NumberOfLinks > 1) return refuse(ERROR_TOO_MANY_LINKS);
  const bool sparse = (kind.Attributes & FILE_ATTRIBUTE_SPARSE_FILE) != 0;
  return std::make_unique<TWin32OverwriteFile>(std::move(handle), sparse, lifted);
}

TStatus OpenWin32OverwriteFile(const TNtName& name, std::unique_ptr<TOverwriteFile>& opened) {
  THandle handle;
  TLiftedReadOnly lifted;
  NTSTATUS status = OpenNt(name, kOverwriteAccess,
                           FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE, handle, 0);
  if (status == kStatusAccessDenied) status = OpenLiftingReadOnly(name, handle, lifted);
  if (status != kStatusSuccess) return TStatus::Failed(ErrorOfStatus(status));
  opened = MakeWin32OverwriteFile(std::move(handle), lifted);
  return opened ? TStatus::Ok() : LastStatus();
}
