#include "settings_page.h"

#include <memory>

#include "control_names.h"
#include "page_rules.h"
#include "pattern_editor.h"
#include "settings_store.h"

TSettingsPage::TSettingsPage(TSettingsView& view)
    : FState(view), FPublished(std::make_shared<const TPageFilterValues>()) {
  SetStartingState(FState);
  ReadValues();
}

void TSettingsPage::ReadValues() {
  FValues.Read(FState);
  FPublished.Publish(std::make_shared<const TPageFilterValues>(FValues));
}

void TSettingsPage::Changed() {
  ApplyPageRules(FState);
  ReadValues();
}

void TSettingsPage::ControlChanged(std::string_view name, const TControlValue& value) {
  FState.Take(name, value);
  if (name == kFileMatchCombo) UpdateWildcardEditor();
  Changed();
}

void TSettingsPage::Button4Click() {
  AddPattern(FState, kWildcardEdit, kWildcardList);
  Changed();
}

void TSettingsPage::Button5Click() {
  RemoveSelectedPattern(FState, kWildcardList);
  Changed();
}

void TSettingsPage::Button8Click() {
  AddPattern(FState, kExclusionEdit, kExclusionList);
  Changed();
}

void TSettingsPage::Button9Click() {
  RemoveSelectedPattern(FState, kExclusionList);
  Changed();
}

void TSettingsPage::TabSheet2Show() { FState.ShowGeneralPage(); }

void TSettingsPage::UpdateWildcardEditor() { ::UpdateWildcardEditor(FState); }

void TSettingsPage::Load(const TIniFile& file) {
  LoadSettings(FState, file);
  ReadValues();
}

void TSettingsPage::Save(TIniFile& file) const { SaveSettings(FState, file); }
