#include "page_filter_values.h"

#include <array>
#include <string_view>

#include "control_names.h"
#include "secure_delete.h"

namespace {

// One filter radio button and the spin edit that gives its N (none for fkNone).
struct TKindControls {
  TFileFilterKind Kind;
  std::string_view Button;
  std::string_view Value;
};

constexpr std::array<TKindControls, 6> kKinds = {{
    {fkNone, kNoFilterButton, {}},
    {fkOlderThanDays, kOlderThanDaysButton, kOlderThanDaysSpin},
    {fkUnmodifiedDays, kUnmodifiedDaysButton, kUnmodifiedDaysSpin},
    {fkOlderThanHours, kOlderThanHoursButton, kOlderThanHoursSpin},
    {fkLargerThan, kLargerThanButton, kLargerThanSpin},
    {fkSmallerThan, kSmallerThanButton, kSmallerThanSpin},
}};

}  // namespace

void TPageFilterValues::Read(const TPageState& page) {
  FExclusionsEnabled = page.Checked(kExclusionsBox);
  FExclusions = page.Items(kExclusionList);
  // A loaded file can leave the group with no button checked: that is no filter.
  FKind = fkNone;
  FValue = 0;
  for (const TKindControls& kind : kKinds) {
    if (!page.Checked(kind.Button)) continue;
    FKind = kind.Kind;
    FValue = kind.Value.empty() ? 0 : page.Value(kind.Value);
    break;
  }
  FWildcardMode = page.ItemIndex(kFileMatchCombo) == 1;
  FWildcards = page.Items(kWildcardList);
  FWipeLevel = page.ItemIndex(kWipeLevelCombo);
}

int TPageFilterValues::Passes() const { return PassesForLevel(FWipeLevel + 1); }
