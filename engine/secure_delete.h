// Overwriting a file in place before it is deleted.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

// 1, 3, 7 or 35 passes for wipe levels 1 to 4; 1 for any other level.
int PassesForLevel(int level);
constexpr int kMostSecureLevel = 4;

// Renames the file to "$TMP<n>.tmp" (n from 0 to 4999) in its own folder. The renamed entry, or
// `file` unchanged when the rename failed (a taken name fails; it is never replaced).
TEntryRef RenameToTempName(TPlatform& os, const TEntryRef& file);

// How a secure deletion ended. Unless soDeleted, the file is back under its name whenever
// renaming back worked.
enum TSecureOutcome : std::uint8_t {
  soDeleted,         // all of its data overwritten as asked (an empty file has none), and gone
  soNotOverwritten,  // not all of its data could be overwritten; Reason says what prevented it
  soNoData,          // it holds no data of its own to overwrite (a link, a FIFO, a device)
  soNotDeleted,      // overwritten, but the delete was refused
  soStopped,         // the stop ended the writing part way
};

struct TSecureDeleteResult {
  TSecureOutcome Outcome;
  TStatus Reason = TStatus::Ok();  // why not, for soNotOverwritten
  explicit operator bool() const { return Outcome == soDeleted; }
};

// Overwrites the file `passes` + 1 times under a temporary name, then deletes it; the caller
// deletes plainly what this did not. Only regular files are written, never through a link, and
// (POSIX) never a file with other hard links or a mounted one. Each pass writes the stretches
// that hold data (a sparse file's holes stay holes); the size never changes. A write or flush
// that fails ends the writing: the data was not all overwritten. A file whose holes the file
// system cannot tell from its data is not written when it takes less room than its length. No
// temporary name is left behind, not even when memory runs out (soNotOverwritten). `stop`, when
// given, is read at the start of every pass and before every piece written: once it is set the
// writing ends there and the file goes back under its name, written in part.
TSecureDeleteResult SecureDeleteFile(TPlatform& os, const TEntryRef& file, int passes,
                                     const std::atomic<bool>* stop = nullptr);
