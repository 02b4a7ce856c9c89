// The controls of the settings page whose state outlives the program, in the order the page
// creates them: the order Settings.ini holds their keys in. Both faces build the controls' first
// state from here, and the settings store reads and writes the keys from here.
#pragma once

#include <span>
#include <string_view>

enum TControlKind { ckCheckBox, ckRadioButton, ckComboBox, ckSpinEdit, ckPatternList };

struct TStoredControl {
  std::string_view Name;     // the control's name, also its key
  TControlKind Kind;
  std::string_view Section;  // empty: never stored
  int Default;               // checked (1) or not, the item index, or the value, as the page starts
  int Minimum = 0;           // spin edits: the range
  int Maximum = 0;
  std::string_view Meaning;
};

// Every stored control, and CheckBox1 (the shutdown option, never stored).
std::span<const TStoredControl> StoredControls();
// The entry of `name`; the name must be in the table.
const TStoredControl& StoredControl(std::string_view name);

// The radio buttons of one group, in their order on the page; a checked one unchecks the others.
std::span<const std::string_view> RadioGroupOf(std::string_view name);
