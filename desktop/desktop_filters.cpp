#include "desktop_filters.h"

#include <algorithm>

#include "ascii_text.h"
#include "mask_match.h"

namespace {

bool IsExcluded(const TFilterOptions& options, const TEntryRef& file) {
  if (!options.ExclusionsEnabled()) return false;
  const std::vector<NativeString>& exclusions = options.Exclusions();
  if (exclusions.empty()) return false;
  const NativeString path = file.Path();
  return std::any_of(exclusions.begin(), exclusions.end(), [&path](const NativeString& entry) {
    return MatchesMask(TrimBlanksAndControls(entry), path);
  });
}

// The verdict of the active condition; N is compared signed, as the spin edit holds it.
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

bool PassesFilters(TPlatform& os, const TFilterOptions& options, const TEntryRef& file,
                   std::uint64_t entrySize) {
  if (IsExcluded(options, file)) return false;
  const TFileFilterKind kind = options.FilterKind();
  const bool condition = PassesCondition(os, kind, kind == fkNone ? 0 : options.FilterValue(), file,
                                         entrySize);
  if (!options.WildcardMode()) return condition;
  return AnyMaskMatches(options.Wildcards(), file.Path()) && condition;
}
