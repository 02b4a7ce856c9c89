// The "  Settings  " page's behaviour: its handlers, its rules, its stored state, and the values
// a batch reads from it.
#pragma once

#include <string_view>

#include "ini_file.h"
#include "page_filter_values.h"
#include "views.h"

class TSettingsPage {
public:
  explicit TSettingsPage(TSettingsView& view);

  // After any change the user makes to a control of the page (a click, a typed value, an item
  // picked): the page rules, then the values the walk reads.
  void Changed();
  // The user picked an item of `ComboBox1`.
  void ComboBox1Change();
  void Button4Click();  // Add a wildcard
  void Button5Click();  // Remove the selected wildcard
  void Button8Click();  // Add an exclusion
  void Button9Click();  // Remove the selected exclusion
  // The page comes to the front: it opens on "  General  ".
  void TabSheet2Show();
  void UpdateWildcardEditor();

  void Load(const TIniFile& file);
  void Save(TIniFile& file) const;

  // A check box or radio button, read at the moment the batch asks.
  bool Checked(std::string_view name) const { return FView.Checked(name); }
  // The filter options and the wipe level as of the last change.
  const TPageFilterValues& Values() const { return FValues; }
  // The same, for a running walk's workers: a new copy after every change.
  const TPublishedOptions& Published() const { return FPublished; }

private:
  void ReadValues();

  TSettingsView& FView;
  TPageFilterValues FValues;
  TPublishedOptions FPublished;
};
