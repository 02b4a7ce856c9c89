#include "console_filters.h"

#include <algorithm>
#include <optional>

#include "folders.h"
#include "name_case.h"

namespace {

// From the last "." of the file name on, dot included; empty when the name has none.
NativeString FileExtension(const NativeString& path) {
  const NativeString name = ExtractFileName(path);
  const std::size_t dot = name.rfind(NTEXT('.'));
  return dot == NativeString::npos ? NativeString() : name.substr(dot);
}

// Every entry as an extension first, then as a mask.
bool ListSelects(const std::vector<NativeString>& list, const NativeString& path) {
  const NativeString extension = FileExtension(path);
  const bool isExtension = std::any_of(
      list.begin(), list.end(),
      [&extension](const NativeString& entry) { return SameNameText(entry, extension); });
  return isExtension || AnyMaskMatches(list, path);
}

}  // namespace

bool IsExcluded(const TConsoleFilters& filters, const NativeString& path) {
  return ListSelects(filters.Exclusions, path);
}

bool MatchesWildcards(const TConsoleFilters& filters, const NativeString& path) {
  return ListSelects(filters.Wildcards, path);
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
