#include "page_filter_values.h"

#include <array>
#include <string_view>

namespace {

// One filter radio button and the spin edit that gives its N (none for fkNone).
struct TKindControls {
  TFileFilterKind Kind;
  std::string_view Button;
  std::string_view Value;
};

constexpr std::array<TKindControls, 6> kKinds = {{
    {fkNone, "cbxNoFileAgeCheck", {}},
    {fkOlderThanDays, "cbxDelFileAge", "SpEdit"},
    {fkUnmodifiedDays, "cbxDelUnmod", "spEdit2"},
    {fkOlderThanHours, "cbxDelHour", "spEdit3"},
    {fkLargerThan, "cbBigDel", "spBigDel"},
    {fkSmallerThan, "cbSmallDel", "spSmallDel"},
}};

}  // namespace

void TPageFilterValues::Read(const TSettingsView& page) {
  FExclusionsEnabled = page.Checked("CheckBox2");
  FExclusions = page.Items("ListBox1");
  // A loaded file can leave the group with no button checked: that is no filter.
  FKind = fkNone;
  FValue = 0;
  for (const TKindControls& kind : kKinds) {
    if (!page.Checked(kind.Button)) continue;
    FKind = kind.Kind;
    FValue = kind.Value.empty() ? 0 : page.Value(kind.Value);
    break;
  }
  FWildcardMode = page.ItemIndex("ComboBox1") == 1;
  FWildcards = page.Items("Lb2");
  FWipeLevel = page.ItemIndex("cb");
}
