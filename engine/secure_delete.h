// Overwriting a file in place before it is deleted.
#pragma once

#include <atomic>

#include "platform/platform.h"

// 1, 3, 7 or 35 passes for wipe levels 1 to 4; 1 for any other level.
int PassesForLevel(int level);
constexpr int kMostSecureLevel = 4;

// Renames the file to "$TMP<n>.tmp" (n from 0 to 4999) in its own folder. The renamed entry, or
// `file` unchanged when the rename failed (a taken name fails; it is never replaced).
TEntryRef RenameToTempName(TPlatform& os, const TEntryRef& file);

// Overwrites the file `passes` + 1 times under a temporary name, then deletes it. True only when
// all of that happened; on false the file is back under its name whenever renaming back worked,
// and the caller deletes it plainly. Only regular files are written, never through a link, and
// (POSIX) never a file with other hard links or a mounted one. Each pass writes the stretches
// that hold data (a sparse file's holes stay holes); the size never changes. `stop`, when given,
// is read at the start of every pass and before every piece written: once it is set the writing
// ends there and the file goes back under its name, written in part, and false is returned.
bool SecureDeleteFile(TPlatform& os, const TEntryRef& file, int passes,
                      const std::atomic<bool>* stop = nullptr);
