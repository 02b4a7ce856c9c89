// The console's filters, as its command line and pattern files set them, and the test of each:
// exclusion and wildcard lists, and one test per condition on a file's size and age.
#pragma once

#include <cstdint>
#include <vector>

#include "filters.h"

struct TConsoleFilters {
  std::vector<NativeString> Exclusions;
  std::vector<NativeString> Wildcards;
  bool WildcardMode = false;
  bool SizeFilter = false;
  std::uint64_t LargerThan = 0;  // bytes; files over 4 GiB are common
  std::uint64_t SmallerThan = 0;
  bool AgeDaysFilter = false;
  std::int32_t AgeDays = 0;
  bool AgeHoursFilter = false;
  std::uint32_t AgeHours = 0;
  bool UnmodifiedFilter = false;
  std::uint32_t UnmodifiedDays = 0;
};

// Each entry of the list is tried first as an extension (dot included, case folded as masks fold
// it; an empty entry selects files without one), then as a mask on the full path, in list order.
bool IsExcluded(const TConsoleFilters& filters, const NativeString& path);
bool MatchesWildcards(const TConsoleFilters& filters, const NativeString& path);
// A bound of 0 is off; either bound that is on may pass the file.
bool PassesSizeTest(const TConsoleFilters& filters, std::uint64_t size);
// More than AgeDays whole days since creation; never when AgeDays is 0 or the times are unreadable.
bool PassesAgeDaysTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);
// More than AgeHours whole hours since creation; never when that is 0 hours.
bool PassesHoursTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);
// At least UnmodifiedDays whole days since the last write; never when that is 0 days.
bool PassesUnmodifiedTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);
