#include "platform/win32/win32_overwrite_file.h"

#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/nt_file.h"

namespace {

constexpr DWORD kOverwriteAccess = GENERIC_READ | GENERIC_WRITE;
constexpr wchar_t kDefaultStream[] = L"::$DATA";

bool SetError(DWORD error) {
  ::SetLastError(error);
  return false;
}

// The first allocated range of the file at or after `from`, below `size`; false when none is.
bool FirstAllocated(HANDLE handle, std::uint64_t from, std::uint64_t size, std::uint64_t& start,
                    std::uint64_t& end) {
  FILE_ALLOCATED_RANGE_BUFFER asked{};
  asked.FileOffset.QuadPart = static_cast<LONGLONG>(from);
  asked.Length.QuadPart = static_cast<LONGLONG>(size - from);
  FILE_ALLOCATED_RANGE_BUFFER found{};
  DWORD returned = 0;
  // ERROR_MORE_DATA: more ranges follow the one given, which is all that is wanted.
  if (!::DeviceIoControl(handle, FSCTL_QUERY_ALLOCATED_RANGES, &asked, sizeof asked, &found,
                         sizeof found, &returned, nullptr) &&
      ::GetLastError() != ERROR_MORE_DATA)
    return false;
  if (returned < sizeof found) return false;
  start = static_cast<std::uint64_t>(found.FileOffset.QuadPart);
  end = start + static_cast<std::uint64_t>(found.Length.QuadPart);
  return true;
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

class TWin32OverwriteFile : public TOverwriteFile {
public:
  TWin32OverwriteFile(THandle handle, bool sparse) : FHandle(std::move(handle)), FSparse(sparse) {}

  bool Size(std::uint64_t& size) override {
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(FHandle.Get(), &length)) return false;
    size = static_cast<std::uint64_t>(length.QuadPart);
    return true;
  }
  // A sparse file's holes hold no data, and writing them would allocate them: only its
  // allocated ranges count. Any other file is data from end to end.
  bool NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    std::uint64_t size = 0;
    if (!Size(size) || from >= size) return false;
    if (FSparse) return FirstAllocated(FHandle.Get(), from, size, start, end);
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

  // Each stream is opened through the file's own handle, so it is this file's, whatever its
  // name leads to by now.
  bool OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>& streams) override {
    std::vector<NativeString> names;
    if (!NamedStreamNames(FHandle.Get(), names)) return false;
    for (const NativeString& name : names) {
      THandle stream;
      const NTSTATUS status = OpenNt(TNtName{FHandle.Get(), name}, kOverwriteAccess,
                                     FILE_NON_DIRECTORY_FILE, stream);
      if (status != kStatusSuccess) return SetError(ErrorOfStatus(status));
      std::unique_ptr<TOverwriteFile> opened = MakeWin32OverwriteFile(std::move(stream));
      if (!opened) return false;
      streams.push_back(std::move(opened));
    }
    return true;
  }

private:
  THandle FHandle;
  bool FSparse;
};

}  // namespace

bool WriteAll(HANDLE handle, const void* data, std::size_t length) {
  const auto* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(length, 0x40000000));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes, piece, &written, nullptr)) return false;
    if (written == 0) {  // nothing taken and no reason given: never a stale error code
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes += written;
    length -= written;
  }
  return true;
}

std::unique_ptr<TOverwriteFile> MakeWin32OverwriteFile(THandle handle) {
  TObjectKind kind;
  if (!ReadObjectKind(handle.Get(), kind)) return nullptr;
  if (IsLinkKind(kind) || (kind.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    SetError(kStoppedOnLink);
    return nullptr;
  }
  FILE_STANDARD_INFO standard{};
  if (!::GetFileInformationByHandleEx(handle.Get(), FileStandardInfo, &standard, sizeof standard))
    return nullptr;
  // Its other names may lie outside the tree: the data is not only this entry's to destroy.
  if (standard.NumberOfLinks > 1) {
    SetError(ERROR_TOO_MANY_LINKS);
    return nullptr;
  }
  const bool sparse = (kind.Attributes & FILE_ATTRIBUTE_SPARSE_FILE) != 0;
  if (sparse && !CanReadAllocatedRanges(handle.Get())) return nullptr;
  return std::make_unique<TWin32OverwriteFile>(std::move(handle), sparse);
}
