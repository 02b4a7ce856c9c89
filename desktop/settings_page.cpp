/*
 * Handles changes to the page in one order: the edit itself, then the page rules, then a fresh
 * read of the values.
 */
#include "settings_page.h"

#include <memory>

#include "control_names.h"
#include "page_rules.h"
#include "pattern_editor.h"
#include "settings_store.h"

TSettingsPage::TSettingsPage(TSettingsView& view)
    : FView(view), FPublished(std::make_shared<const TPageFilterValues>()) {
  // The view must already hold its controls, because they are read here.
  ReadValues();
}

void TSettingsPage::ReadValues() {
  FValues.Read(FView);
  // Publishes a const copy, as the next read overwrites FValues in place.
  FPublished.Publish(std::make_shared<const TPageFilterValues>(FValues));
}

void TSettingsPage::Changed() {
  // The rules can enable or disable controls, so they run before the values are read.
  ApplyPageRules(FView);
  ReadValues();
}

void TSettingsPage::ComboBox1Change() {
  UpdateWildcardEditor();
  Changed();
}

void TSettingsPage::Button4Click() {
  AddPattern(FView, kWildcardEdit, kWildcardList);
  Changed();
}

void TSettingsPage::Button5Click() {
  RemoveSelectedPattern(FView, kWildcardList);
  Changed();
}

void TSettingsPage::Button8Click() {
  AddPattern(FView, kExclusionEdit, kExclusionList);
  Changed();
}

void TSettingsPage::Button9Click() {
  RemoveSelectedPattern(FView, kExclusionList);
  Changed();
}

void TSettingsPage::TabSheet2Show() { FView.ShowGeneralPage(); }

// Without the `::` the name would find this method, which takes no argument.
void TSettingsPage::UpdateWildcardEditor() { ::UpdateWildcardEditor(FView); }

void TSettingsPage::Load(const TIniFile& file) {
  LoadSettings(FView, file);
  ReadValues();
}

void TSettingsPage::Save(TIniFile& file) const { SaveSettings(FView, file); }
