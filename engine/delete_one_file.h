// Deleting one file: the three ways and the dispatcher that picks one.
#pragma once

#include "platform/platform.h"
#include "delete_settings.h"

// The bare native delete (attributes cleared first); no fallback.
bool NativeDeleteFile(TPlatform& os, const TEntryRef& file);
// The shell's delete.
bool ShellDeleteFile(TPlatform& os, const TEntryRef& file);
// The native delete, and the shell's only after a refusal.
bool FastDeleteFile(TPlatform& os, const TEntryRef& file);
// Schedules the file's removal at the next restart; the file stays until then.
bool DeleteAtReboot(TPlatform& os, const TEntryRef& file);

// Deletes the file the way `way` says. drNotFound (and nothing tried) when no non-folder entry is
// there; a link is an entry and is never followed. An overwrite that fails falls back to the plain
// delete; one ended by `way.Stop` does not (drStopped). Under dmSecure a file counts as deleted
// only when all of its data was overwritten (an empty file, a link or a FIFO has none to
// overwrite); one that goes by the plain delete without is drDeletedPlainly, with the reason.
TDeleteOutcome DeleteOneFile(TPlatform& os, const TEntryRef& file, const TDeleteWay& way);
