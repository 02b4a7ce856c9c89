#include "filters.h"

#include <algorithm>
#include <optional>

#include "ascii_text.h"
#include "folders.h"
#include "mask_match.h"
#include "name_case.h"

namespace {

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
  return static_cast<std::int64_t>(elapsed / unit);
}

// From the last "." of the file name on, dot included; empty when the name has none.
NativeString FileExtension(const NativeString& path) {
  const NativeString name = ExtractFileName(path);
  const std::size_t dot = name.rfind(NTEXT('.'));
  return dot == NativeString::npos ? NativeString() : name.substr(dot);
}

bool AnyMaskMatches(const std::vector<NativeString>& masks, const NativeString& path) {
  return std::any_of(masks.begin(), masks.end(),
                     [&path](const NativeString& mask) { return MatchesMask(mask, path); });
}

// The console's pattern lists: every entry as an extension first, then as a mask.
bool ListSelects(const std::vector<NativeString>& list, const NativeString& path) {
  const NativeString extension = FileExtension(path);
  const bool isExtension = std::any_of(
      list.begin(), list.end(),
      [&extension](const NativeString& entry) { return SameNameText(entry, extension); });
  return isExtension || AnyMaskMatches(list, path);
}

bool IsExcludedInGui(const TFilterOptions& options, const TEntryRef& file) {
  if (!options.ExclusionsEnabled()) return false;
  const std::vector<NativeString>& exclusions = options.Exclusions();
  if (exclusions.empty()) return false;
  const NativeString path = file.Path();
  return std::any_of(exclusions.begin(), exclusions.end(), [&path](const NativeString& entry) {
    return MatchesMask(TrimBlanksAndControls(entry), path);
  });
}

// The verdict of the GUI's active condition; N is compared signed, as the spin edit holds it.
bool PassesCondition(TPlatform& os, TFileFilterKind kind, std::int64_t n, const TEntryRef& file,
                     std::uint64_t entrySize) {
  const auto size = static_cast<std::int64_t>(entrySize);
  switch (kind) {
    case fkNone: return true;
    case fkOlderThanDays: return FileAgeDays(os, file).value_or(0) > n;
    case fkUnmodifiedDays: return FileUnmodifiedDays(os, file) >= n;
    case fkOlderThanHours: return FileAgeHours(os, file) >= n;
    case fkLargerThan: return size > n;
    case fkSmallerThan: return size < n;
  }
  return true;
}

}  // namespace

bool IsExcluded(const TConsoleFilters& filters, const NativeString& path) {
  return ListSelects(filters.Exclusions, path);
}

bool MatchesWildcards(const TConsoleFilters& filters, const NativeString& path) {
  return ListSelects(filters.Wildcards, path);
}

std::uint64_t ListedFileSize(TPlatform& os, const TEntry& entry, const TEntryRef& file) {
  std::uint64_t size = entry.Size;
  if (!entry.SizeKnown && !os.FileSize(file, size).IsOk()) size = 0;
  return size;
}

bool PassesSizeTest(const TConsoleFilters& filters, std::uint64_t size) {
  return (filters.LargerThan != 0 && size > filters.LargerThan) ||
         (filters.SmallerThan != 0 && size < filters.SmallerThan);
}

bool PassesAgeDaysTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file) {
  if (filters.AgeDays == 0) return false;
  const std::optional<std::int64_t> days = FileAgeDays(os, file);
  return days && *days > filters.AgeDays;
}

bool PassesHoursTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file) {
  const std::int64_t hours = FileAgeHours(os, file);
  return hours != 0 && hours > filters.AgeHours;
}

bool PassesUnmodifiedTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file) {
  const std::int64_t days = FileUnmodifiedDays(os, file);
  return days != 0 && days >= filters.UnmodifiedDays;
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

bool PassesFilters(TPlatform& os, const TFilterOptions& options, const TEntryRef& file,
                   std::uint64_t entrySize) {
  if (IsExcludedInGui(options, file)) return false;
  const TFileFilterKind kind = options.FilterKind();
  const bool condition = PassesCondition(os, kind, kind == fkNone ? 0 : options.FilterValue(), file,
                                         entrySize);
  if (!options.WildcardMode()) return condition;
  return AnyMaskMatches(options.Wildcards(), file.Path()) && condition;
}
