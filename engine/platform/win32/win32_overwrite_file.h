// A file of the Windows backend opened for overwriting in place, with its named data streams.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "platform/platform.h"
#include "platform/win32/handle.h"
#include "platform/win32/nt_file.h"

// Read-only lifted from a file to overwrite it, put back as the file closes.
struct TLiftedReadOnly {
  bool Lifted = false;
  DWORD Attributes = 0;  // as they were
};

// Opens the entry `name` names for overwriting, not following it, sharing nothing; a read-only
// file with no other hard link is made writable through its own handle first. Failed when it
// cannot be opened or MakeWin32OverwriteFile refuses it.
TStatus OpenWin32OverwriteFile(const TNtName& name, std::unique_ptr<TOverwriteFile>& opened);

// Checks what `handle` was opened on and takes it for overwriting: null, with the thread's last
// error set and read-only put back as `lifted` says, when it is no regular file of its own (a
// link or a folder: kNoDataOfItsOwn; a file with other hard links).
std::unique_ptr<TOverwriteFile> MakeWin32OverwriteFile(THandle handle,
                                                       const TLiftedReadOnly& lifted = {});

// Writes all of `length` bytes; false when a write fails or writes nothing.
bool WriteAll(HANDLE handle, const void* data, std::size_t length);
