// The "  Settings  " page's behaviour: its state, its handlers, its rules, its stored state, and
// the values a batch reads from it.
#pragma once

#include <string_view>

#include "ini_file.h"
#include "page_filter_values.h"
#include "page_state.h"
#include "views.h"

class TSettingsPage {
public:
  // The page in its starting state, shown on `view`.
  explicit TSettingsPage(TSettingsView& view);

  // The user changed control `name` (a click, a typed value, an item picked, an entry selected):
  // it now holds `value`. Then, for an item of `ComboBox1`, the wildcard editor; then the page
  // rules, then the values the walk reads.
  void ControlChanged(std::string_view name, const TControlValue& value);
  void Button4Click();  // Add a wildcard
  void Button5Click();  // Remove the selected wildcard
  void Button8Click();  // Add an exclusion
  void Button9Click();  // Remove the selected exclusion
  // The page comes to the front: it opens on "  General  ".
  void TabSheet2Show();
  void UpdateWildcardEditor();

  void Load(const TIniFile& file);
  void Save(TIniFile& file) const;

  // What each control holds now.
  const TPageState& State() const { return FState; }
  // The filter options and the wipe level as of the last change.
  const TPageFilterValues& Values() const { return FValues; }
  // The same, for a running walk's workers: a new copy after every change.
  const TPublishedOptions& Published() const { return FPublished; }

private:
  void Changed();
  void ReadValues();

  TPageState FState;
  TPageFilterValues FValues;
  TPublishedOptions FPublished;
};
