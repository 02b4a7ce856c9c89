#include "page_state.h"

#include <cassert>
#include <type_traits>

#include "control_names.h"
#include "settings_table.h"

namespace {

// The page's controls beyond the stored ones: the pattern editors' boxes and buttons and the
// wildcard editor's labels, which hold only their text or their enabled state.
constexpr std::string_view kUnstoredControls[] = {
    kWildcardEdit,       kExclusionEdit,          kAddWildcardButton,  kRemoveWildcardButton,
    kAddExclusionButton, kRemoveExclusionButton,  kWildcardTitleLabel, kWildcardHintLabel};

}  // namespace

TPageState::TPageState(TSettingsView& view) : FView(view) {
  for (const TStoredControl& stored : StoredControls()) {
    TControl& control = FControls[std::string(stored.Name)];
    switch (stored.Kind) {
      case ckCheckBox:
      case ckRadioButton: SetChecked(stored.Name, stored.Default != 0); break;
      case ckComboBox: SetItemIndex(stored.Name, stored.Default); break;
      case ckSpinEdit: SetValue(stored.Name, stored.Default); break;
      case ckPatternList: control.Number = -1; break;
    }
  }
  for (std::string_view name : kUnstoredControls) FControls[std::string(name)];
}

TPageState::TControl& TPageState::At(std::string_view name) {
  const auto found = FControls.find(name);
  assert(found != FControls.end());
  return found->second;
}

const TPageState::TControl& TPageState::At(std::string_view name) const {
  return const_cast<TPageState&>(*this).At(name);
}

void TPageState::SetChecked(std::string_view name, bool checked) {
  At(name).Checked = checked;
  FView.SetChecked(name, checked);
}

void TPageState::SetItemIndex(std::string_view name, int index) {
  At(name).Number = index;
  FView.SetItemIndex(name, index);
}

void TPageState::SetValue(std::string_view name, int value) {
  At(name).Number = value;
  FView.SetValue(name, value);
}

void TPageState::InsertItem(std::string_view name, int index, const NativeString& text) {
  std::vector<NativeString>& items = At(name).Items;
  items.insert(items.begin() + index, text);
  FView.InsertItem(name, index, text);
}

void TPageState::DeleteItem(std::string_view name, int index) {
  std::vector<NativeString>& items = At(name).Items;
  items.erase(items.begin() + index);
  FView.DeleteItem(name, index);
}

void TPageState::ClearSelection(std::string_view name) {
  At(name).Number = -1;
  FView.ClearSelection(name);
}

void TPageState::SetText(std::string_view name, const NativeString& text) {
  At(name).Text = text;
  FView.SetText(name, text);
}

void TPageState::SetEnabled(std::string_view name, bool enabled) {
  At(name).Enabled = enabled;
  FView.SetEnabled(name, enabled);
}

void TPageState::Take(std::string_view name, const TControlValue& value) {
  TControl& control = At(name);
  std::visit(
      [&](const auto& held) {
        using THeld = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<THeld, bool>) {
          if (held && StoredControl(name).Kind == ckRadioButton)
            for (std::string_view other : RadioGroupOf(name))
              if (other != name) SetChecked(other, false);
          control.Checked = held;
        } else if constexpr (std::is_same_v<THeld, int>) {
          control.Number = held;
        } else {
          control.Text = held;
        }
      },
      value);
}
