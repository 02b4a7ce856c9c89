#include "page_rules.h"

#include <array>
#include <span>
#include <string_view>

#include "control_names.h"

namespace {

constexpr std::array kExclusionEditor = {
    kExclusionList, kExclusionEdit, kAddExclusionButton, kRemoveExclusionButton};
// The two labels are left out: they are shown and hidden with the editor but never enabled or
// disabled here.
constexpr std::array kWildcardEditorInputs = {
    kWildcardList, kWildcardEdit, kAddWildcardButton, kRemoveWildcardButton};
constexpr std::array kWildcardEditor = {
    kWildcardTitleLabel, kWildcardHintLabel, kWildcardList, kWildcardEdit, kAddWildcardButton,
    kRemoveWildcardButton};

void SetEnabled(TPageState& page, std::span<const std::string_view> names, bool enabled) {
  for (std::string_view name : names) page.SetEnabled(name, enabled);
}

}  // namespace

void ApplyPageRules(TPageState& page) {
  page.SetEnabled(kWipeLevelCombo, page.Checked(kSecureDeletionButton));
  const bool recurse = page.Checked(kRecurseBox);
  page.SetEnabled(kSkipMainFolderBox, recurse);
  if (!recurse) page.SetChecked(kSkipMainFolderBox, false);
  SetEnabled(page, kExclusionEditor, page.Checked(kExclusionsBox));
}

void UpdateWildcardEditor(TPageState& page) {
  const bool shown = page.ItemIndex(kFileMatchCombo) == 1;
  for (std::string_view name : kWildcardEditor) page.SetVisible(name, shown);
  SetEnabled(page, kWildcardEditorInputs, true);
}

void SetStartingState(TPageState& page) {
  ApplyPageRules(page);
  for (std::string_view name : kWildcardEditor) page.SetVisible(name, false);
  SetEnabled(page, kWildcardEditorInputs, false);
}
