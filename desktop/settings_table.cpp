#include "settings_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace {

constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kSettings2 = "Settings2";
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

constexpr std::array kControls = {
    TStoredControl{"cbWorkBackg", ckCheckBox, kSettings, 0, 0, 0, "hide to the tray while a batch runs"},
    TStoredControl{"cbReduceMem", ckCheckBox, kSettings, 0, 0, 0, "pause 10 ms at every entry"},
    TStoredControl{"CheckBox1", ckCheckBox, {}, 0, 0, 0, "power off after a completed batch"},
    TStoredControl{"cbExit", ckCheckBox, kSettings, 0, 0, 0, "end the program after a completed batch"},
    TStoredControl{"cbBeep", ckCheckBox, kSettings, 0, 0, 0, "beep after a completed batch"},
    TStoredControl{"RadioButton1", ckRadioButton, kSettings2, 1, 0, 0, "standard deletion"},
    TStoredControl{"RadioButton2", ckRadioButton, kSettings2, 0, 0, 0, "overwrite, then delete"},
    TStoredControl{"cb", ckComboBox, kSettings, 0, 0, 3, "overwrite passes: 1, 3, 7 or 35"},
    TStoredControl{"RadioButton3", ckRadioButton, kSettings2, 0, 0, 0, "delete at the next restart"},
    TStoredControl{"cbRecurse", ckCheckBox, kSettings, 1, 0, 0, "walk into sub-folders"},
    TStoredControl{"cbSkipMain", ckCheckBox, kSettings, 0, 0, 0, "keep the files of the queued folder itself"},
    TStoredControl{"ComboBox1", ckComboBox, kSettings, 0, 0, 1, "1: only files that match Lb2"},
    TStoredControl{"Lb2", ckPatternList, "Wildcards", 0, 0, 0, "the wildcard masks"},
    TStoredControl{"cbxNoFileAgeCheck", ckRadioButton, kSettings2, 1, 0, 0, "no additional filter"},
    TStoredControl{"cbxDelFileAge", ckRadioButton, kSettings2, 0, 0, 0, "only files N days old"},
    TStoredControl{"SpEdit", ckSpinEdit, kSettings, 2, 0, 99999, "N days since creation"},
    TStoredControl{"cbxDelUnmod", ckRadioButton, kSettings2, 0, 0, 0, "only files unmodified N days"},
    TStoredControl{"spEdit2", ckSpinEdit, kSettings, 2, 0, 999999, "N days since the last write"},
    TStoredControl{"cbxDelHour", ckRadioButton, kSettings2, 0, 0, 0, "only files N hours old"},
    TStoredControl{"spEdit3", ckSpinEdit, kSettings, 12, 1, 999999999, "N hours since creation"},
    TStoredControl{"cbBigDel", ckRadioButton, kSettings2, 0, 0, 0, "only files larger than N bytes"},
    TStoredControl{"spBigDel", ckSpinEdit, kSettings, 1, kMinInt, kMaxInt, "N bytes, lower bound"},
    TStoredControl{"cbSmallDel", ckRadioButton, kSettings2, 0, 0, 0, "only files smaller than N bytes"},
    TStoredControl{"spSmallDel", ckSpinEdit, kSettings, 1, kMinInt, kMaxInt, "N bytes, upper bound"},
    TStoredControl{"ListBox1", ckPatternList, "WildcardExcl", 0, 0, 0, "the exclusion masks"},
    TStoredControl{"CheckBox2", ckCheckBox, kSettings, 0, 0, 0, "never delete files that match ListBox1"},
    TStoredControl{"cbxSimulateDeletion", ckCheckBox, kSettings, 0, 0, 0, "list files instead of deleting"},
    TStoredControl{"cbxAutoOpenSimulationFolder", ckCheckBox, kSettings, 0, 0, 0,
                   "open the simulation reports' folder after a batch"},
    TStoredControl{"CbSaveReport", ckCheckBox, kSettings, 1, 0, 0, "report the files that failed"},
    TStoredControl{"cbxAutoOpenFailedDeletionsFolder", ckCheckBox, kSettings, 0, 0, 0,
                   "open the failure reports' folder after a batch"},
};

constexpr std::array<std::string_view, 3> kMethodGroup = {"RadioButton1", "RadioButton2",
                                                          "RadioButton3"};
constexpr std::array<std::string_view, 6> kFilterGroup = {
    "cbxNoFileAgeCheck", "cbxDelFileAge", "cbxDelUnmod", "cbxDelHour", "cbBigDel", "cbSmallDel"};

}  // namespace

std::span<const TStoredControl> StoredControls() { return kControls; }

const TStoredControl& StoredControl(std::string_view name) {
  const auto* found = std::find_if(kControls.begin(), kControls.end(),
                                   [name](const TStoredControl& control) { return control.Name == name; });
  assert(found != kControls.end());
  return *found;
}

std::span<const std::string_view> RadioGroupOf(std::string_view name) {
  if (std::find(kMethodGroup.begin(), kMethodGroup.end(), name) != kMethodGroup.end())
    return kMethodGroup;
  return kFilterGroup;
}
