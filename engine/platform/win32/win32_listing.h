// An open folder of the Windows backend: listed through its handle, which every call on its
// entries is made relative to.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/handle.h"
#include "platform/win32/nt_file.h"

class TWin32Listing : public TListing {
public:
  // `rootLength`: how many leading characters of each entry's path name the folder the user gave.
  // `posixDelete`: the folder's volume has POSIX-semantics deletion.
  TWin32Listing(THandle handle, const TObjectIdentity& identity, std::size_t rootLength,
                bool posixDelete);

  bool Next(TEntry& entry) override;
  std::uint32_t ReadError() const override { return FReadError; }
  // A listing parked before and resumed has its entries in memory already; it gives back the
  // handle it was resumed with.
  void Park() override;

  HANDLE Handle() const { return FHandle.Get(); }
  const TObjectIdentity& Identity() const { return FIdentity; }
  std::size_t RootLength() const { return FRootLength; }
  bool PosixDelete() const { return FPosixDelete; }
  // Takes `handle`, open on this very folder, as the listing's handle again.
  void Resume(THandle handle) { FHandle = std::move(handle); }

private:
  bool Read(TEntry& entry);
  bool FillBuffer();
  bool NextParked(TEntry& entry);
  bool IsMountedVolume(const NativeString& name) const;

  THandle FHandle;
  TObjectIdentity FIdentity;
  std::size_t FRootLength;
  bool FPosixDelete;
  std::vector<std::uint64_t> FBuffer;  // 8-byte aligned, as the records in it are
  std::size_t FOffset = 0;             // of the next record in the buffer
  bool FBufferHasRecords = false;
  bool FFirstRead = true;
  bool FEnded = false;
  DWORD FReadError = 0;
  bool FParked = false;
  std::vector<TEntry> FRemaining;  // what a parked listing still has to hand out
  std::size_t FNextRemaining = 0;
};
