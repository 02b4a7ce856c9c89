#include "platform/win32/win32_listing.h"

#include <cstring>

namespace {

// Records per read: fewer calls for big folders, little memory for the listings a walk keeps.
constexpr std::size_t kBufferBytes = 32768;

}  // namespace

TWin32Listing::TWin32Listing(THandle handle, const TObjectIdentity& identity,
                             std::size_t rootLength, bool posixDelete)
    : FHandle(std::move(handle)), FIdentity(identity), FRootLength(rootLength),
      FPosixDelete(posixDelete),
      FBuffer(kBufferBytes / sizeof(std::uint64_t)) {}

bool TWin32Listing::Next(TEntry& entry) {
  if (FParked) return NextParked(entry);
  return Read(entry);
}

void TWin32Listing::Park() {
  if (!FParked) {
    for (TEntry entry; Read(entry);) FRemaining.push_back(std::move(entry));
    FParked = true;
    FBuffer = std::vector<std::uint64_t>();
  }
  FHandle.Close();
}

bool TWin32Listing::Read(TEntry& entry) {
  if (!FBufferHasRecords && !FillBuffer()) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(FBuffer.data());
  FILE_FULL_DIR_INFO record{};
  std::memcpy(&record, bytes + FOffset, offsetof(FILE_FULL_DIR_INFO, FileName));
  entry.Name.assign(reinterpret_cast<const wchar_t*>(bytes + FOffset + offsetof(FILE_FULL_DIR_INFO, FileName)),
                    record.FileNameLength / sizeof(wchar_t));
  // For a reparse point the record carries its tag where the size of its extended attributes
  // would be.
  const bool reparse = (record.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  const bool link = reparse && IsLinkTag(record.EaSize);
  const bool folderBit = (record.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A junction or a link to a folder carries the folder bit too; it is never walked into. A
  // volume mounted on a folder (a junction's tag) counts as a folder, which the walk then finds
  // to be a mount point.
  entry.IsFolder = folderBit && (!link || (record.EaSize == IO_REPARSE_TAG_MOUNT_POINT &&
                                           IsMountedVolume(entry.Name)));
  entry.SizeKnown = true;
  entry.Size = static_cast<std::uint64_t>(record.EndOfFile.QuadPart);
  if (record.NextEntryOffset == 0) FBufferHasRecords = false;
  else FOffset += record.NextEntryOffset;
  return true;
}

bool TWin32Listing::FillBuffer() {
  if (FEnded || !FHandle.IsOpen()) return false;
  const FILE_INFO_BY_HANDLE_CLASS kind =
      FFirstRead ? FileFullDirectoryRestartInfo : FileFullDirectoryInfo;
  FFirstRead = false;
  if (!::GetFileInformationByHandleEx(FHandle.Get(), kind, FBuffer.data(),
                                      static_cast<DWORD>(FBuffer.size() * sizeof(std::uint64_t)))) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) FReadError = error;
    FEnded = true;
    return false;
  }
  FOffset = 0;
  FBufferHasRecords = true;
  return true;
}

bool TWin32Listing::NextParked(TEntry& entry) {
  if (FNextRemaining == FRemaining.size()) return false;
  entry = std::move(FRemaining[FNextRemaining++]);
  return true;
}

bool TWin32Listing::IsMountedVolume(const NativeString& name) const {
  THandle entry;
  TObjectKind kind;
  return OpenNt(TNtName{FHandle.Get(), name}, FILE_READ_ATTRIBUTES, FILE_OPEN_REPARSE_POINT,
                entry) == kStatusSuccess &&
         ReadObjectKind(entry.Get(), kind) && IsVolumeMountPoint(entry.Get(), kind);
}
