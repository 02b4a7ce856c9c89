// What both programs' filters are made of: mask lists, a file's size and its ages. Each program
// combines them into its own tests (console_filters.h, desktop_filters.h). Ages compare UTC file
// times with the platform's UTC now, so a day is 24 hours in any time zone; a time in the future
// is 0 days and 0 hours old, never old through clock skew. Invalid masks raise EInvalidMask.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"

// True when any of `masks` matches the whole of `path`, tried in list order.
bool AnyMaskMatches(const std::vector<NativeString>& masks, const NativeString& path);

// The size a size filter compares: the listing's when it gave one, else asked for; 0 when
// neither can be had.
std::uint64_t ListedFileSize(TPlatform& os, const TEntry& entry, const TEntryRef& file);

// Creation and last write times; false when the file cannot be opened or read.
bool ReadFileTimes(TPlatform& os, const TEntryRef& file, TFileTime& created,
                   TFileTime& lastWritten);
// Whole days since creation; none when the times are unreadable (each program decides what such
// a file's age is).
std::optional<std::int64_t> FileAgeDays(TPlatform& os, const TEntryRef& file);
// Whole days since the last write; 0 when unreadable.
std::int64_t FileUnmodifiedDays(TPlatform& os, const TEntryRef& file);
// Whole hours since creation; 0 when unreadable.
std::int64_t FileAgeHours(TPlatform& os, const TEntryRef& file);
