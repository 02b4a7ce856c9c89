#include "filters.h"

#include <algorithm>

#include "mask_match.h"

namespace {

// At 10,000,000 ticks a second, an hour is 36,000,000,000 ticks, too many for 32 bits, so the ULL
// suffix keeps the product in 64.
constexpr std::uint64_t kTicksPerHour = 10'000'000ULL * 60 * 60;
constexpr std::uint64_t kTicksPerDay = kTicksPerHour * 24;

enum TWhichTime { wtCreated, wtLastWritten };

// Whole `unit`s from the file's chosen time to the platform's UTC now, 0 when that time lies in
// the future; nothing when the times cannot be read.
std::optional<std::int64_t> AgeOf(TPlatform& os, const TEntryRef& file, TWhichTime which,
                                  std::uint64_t unit) {
  TFileTime created = 0;
  TFileTime lastWritten = 0;
  if (!ReadFileTimes(os, file, created, lastWritten)) return std::nullopt;
  const TFileTime then = which == wtCreated ? created : lastWritten;
  const TFileTime now = os.UtcNow();
  if (then >= now) return 0;
  // Unsigned, so that no pair of stored times can overflow the difference.
  const std::uint64_t elapsed = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(then);
  // The division drops the remainder: 47 hours are 1 day, and 59 minutes are 0 hours.
  return static_cast<std::int64_t>(elapsed / unit);
}

}  // namespace

bool AnyMaskMatches(const std::vector<NativeString>& masks, const NativeString& path) {
  return std::any_of(masks.begin(), masks.end(),
                     [&path](const NativeString& mask) { return MatchesMask(mask, path); });
}

std::uint64_t ListedFileSize(TPlatform& os, const TEntry& entry, const TEntryRef& file) {
  std::uint64_t size = entry.Size;
  if (!entry.SizeKnown && !os.FileSize(file, size).IsOk()) size = 0;
  return size;
}

bool ReadFileTimes(TPlatform& os, const TEntryRef& file, TFileTime& created,
                   TFileTime& lastWritten) {
  return os.ReadFileTimes(file, created, lastWritten).IsOk();
}

std::optional<std::int64_t> FileAgeDays(TPlatform& os, const TEntryRef& file) {
  return AgeOf(os, file, wtCreated, kTicksPerDay);
}

std::int64_t FileUnmodifiedDays(TPlatform& os, const TEntryRef& file) {
  return AgeOf(os, file, wtLastWritten, kTicksPerDay).value_or(0);
}

std::int64_t FileAgeHours(TPlatform& os, const TEntryRef& file) {
  return AgeOf(os, file, wtCreated, kTicksPerHour).value_or(0);
}
