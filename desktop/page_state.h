// The settings page's state, kept by the core: what each control holds and whether it is
// enabled, by the controls' names (control_names.h). It starts as the table of stored controls
// gives it; every change made here is shown on the view at once, and a user's change on the view
// comes in through Take. The batch, the page rules, the filter values and Settings.ini read it
// here, never from a widget.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "views.h"

class TPageState {
public:
  // Seeds every control from the table and shows it on `view`.
  explicit TPageState(TSettingsView& view);
  TPageState(const TPageState&) = delete;
  TPageState& operator=(const TPageState&) = delete;

  bool Checked(std::string_view name) const { return At(name).Checked; }
  // A checked radio button stays the only one of its group only through Take, as a click leaves
  // it; set from here it touches no other button, as Settings.ini loads it.
  void SetChecked(std::string_view name, bool checked);
  // Combo boxes: the selected item, -1 for none.
  int ItemIndex(std::string_view name) const { return At(name).Number; }
  void SetItemIndex(std::string_view name, int index);
  // Spin edits.
  int Value(std::string_view name) const { return At(name).Number; }
  void SetValue(std::string_view name, int value);
  // List boxes: the entries top first, and the selected one (-1 for none).
  const std::vector<NativeString>& Items(std::string_view name) const { return At(name).Items; }
  void InsertItem(std::string_view name, int index, const NativeString& text);
  void DeleteItem(std::string_view name, int index);
  int SelectedItem(std::string_view name) const { return At(name).Number; }
  void ClearSelection(std::string_view name);
  // Edit boxes.
  const NativeString& Text(std::string_view name) const { return At(name).Text; }
  void SetText(std::string_view name, const NativeString& text);
  bool Enabled(std::string_view name) const { return At(name).Enabled; }
  void SetEnabled(std::string_view name, bool enabled);
  // Shown only: nothing the program does depends on it.
  void SetVisible(std::string_view name, bool visible) { FView.SetVisible(name, visible); }
  void ShowGeneralPage() { FView.ShowGeneralPage(); }

  // The user changed control `name` on the view, which shows the change already. A radio button
  // checked unchecks the others of its group, as the click did on the view.
  void Take(std::string_view name, const TControlValue& value);

private:
  struct TControl {
    bool Checked = false;
    int Number = 0;  // a combo box's item, a spin edit's value, a list box's selected entry
    std::vector<NativeString> Items;
    NativeString Text;
    bool Enabled = true;  // as a face makes its controls
  };

  TControl& At(std::string_view name);
  const TControl& At(std::string_view name) const;

  TSettingsView& FView;
  std::map<std::string, TControl, std::less<>> FControls;
};
