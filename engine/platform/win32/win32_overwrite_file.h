// A file of the Windows backend opened for overwriting in place, with its named data streams.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "platform/platform.h"
#include "platform/win32/handle.h"

// Checks what `handle` was opened on and takes it for overwriting: null, with `status` saying
// why, when it is no regular file of its own (a link, a folder, a file with other hard links) or
// a sparse file whose allocated ranges cannot be read (writing its holes could fill the disk).
std::unique_ptr<TOverwriteFile> MakeWin32OverwriteFile(THandle handle, TStatus& status);

// Writes all of `length` bytes; a failure when a write fails or writes nothing.
TStatus WriteAll(HANDLE handle, const void* data, std::size_t length);
