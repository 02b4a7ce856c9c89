#include "page_rules.h"

#include <initializer_list>
#include <string_view>

namespace {

void SetEnabled(TSettingsView& page, std::initializer_list<std::string_view> names, bool enabled) {
  for (std::string_view name : names) page.SetEnabled(name, enabled);
}

}  // namespace

void ApplyPageRules(TSettingsView& page) {
  page.SetEnabled("cb", page.Checked("RadioButton2"));
  const bool recurse = page.Checked("cbRecurse");
  page.SetEnabled("cbSkipMain", recurse);
  if (!recurse) page.SetChecked("cbSkipMain", false);
  SetEnabled(page, {"ListBox1", "Edit4", "Button8", "Button9"}, page.Checked("CheckBox2"));
}

void UpdateWildcardEditor(TSettingsView& page) {
  const bool shown = page.ItemIndex("ComboBox1") == 1;
  for (std::string_view name : {"WildcardTitle", "WildcardHint", "Lb2", "Edit3", "Button4", "Button5"})
    page.SetVisible(name, shown);
  SetEnabled(page, {"Lb2", "Edit3", "Button4", "Button5"}, true);
}
