/*
 * Holds the constant table that tells saving and loading which controls exist, where each is
 * stored and which range it may take, along with the two groups of radio buttons. Both directions
 * walk the table from top to bottom, while the lookups serve code that has only a control's name.
 * The data is never changed and lives as long as the program, so the spans and references handed
 * out stay valid.
 */
#include "settings_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

#include "control_names.h"

namespace {

constexpr std::string_view kSettings = "Settings";
// Used for the radio buttons alone. The other kinds go under kSettings, except the pattern lists,
// which have a section each.
constexpr std::string_view kSettings2 = "Settings2";
// The two size filters take the whole range of int, so the loader's clamp never alters their
// values.
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Row order matters: within a loading pass, a control can enable or disable only those read after
// it, so moving a row can change what is restored. The row with `{}` as its section is neither
// saved nor loaded. The last two numbers are the bounds the loader applies: a stored 100000 for
// kOlderThanDaysSpin becomes 99999. For a combo box the last number is its highest item index, so
// 3 stands for four items.
constexpr std::array kControls = {
    TStoredControl{kWorkInBackgroundBox, ckCheckBox, kSettings, 0, 0, 0,
                   "hide to the tray while a batch runs"},
    TStoredControl{kReduceMemoryBox, ckCheckBox, kSettings, 0, 0, 0, "pause 10 ms at every entry"},
    TStoredControl{kPowerOffBox, ckCheckBox, {}, 0, 0, 0, "power off after a completed batch"},
    TStoredControl{kExitWhenFinishedBox, ckCheckBox, kSettings, 0, 0, 0,
                   "end the program after a completed batch"},
    TStoredControl{kBeepWhenFinishedBox, ckCheckBox, kSettings, 0, 0, 0, "beep after a completed batch"},
    TStoredControl{kStandardDeletionButton, ckRadioButton, kSettings2, 1, 0, 0, "standard deletion"},
    TStoredControl{kSecureDeletionButton, ckRadioButton, kSettings2, 0, 0, 0, "overwrite, then delete"},
    TStoredControl{kWipeLevelCombo, ckComboBox, kSettings, 0, 0, 3, "overwrite passes: 1, 3, 7 or 35"},
    TStoredControl{kDeleteAtRebootButton, ckRadioButton, kSettings2, 0, 0, 0, "delete at the next restart"},
    TStoredControl{kRecurseBox, ckCheckBox, kSettings, 1, 0, 0, "walk into sub-folders"},
    TStoredControl{kSkipMainFolderBox, ckCheckBox, kSettings, 0, 0, 0,
                   "keep the files of the queued folder itself"},
    TStoredControl{kFileMatchCombo, ckComboBox, kSettings, 0, 0, 1, "1: only files that match Lb2"},
    TStoredControl{kWildcardList, ckPatternList, "Wildcards", 0, 0, 0, "the wildcard masks"},
    TStoredControl{kNoFilterButton, ckRadioButton, kSettings2, 1, 0, 0, "no additional filter"},
    TStoredControl{kOlderThanDaysButton, ckRadioButton, kSettings2, 0, 0, 0, "only files N days old"},
    TStoredControl{kOlderThanDaysSpin, ckSpinEdit, kSettings, 2, 0, 99999, "N days since creation"},
    TStoredControl{kUnmodifiedDaysButton, ckRadioButton, kSettings2, 0, 0, 0, "only files unmodified N days"},
    TStoredControl{kUnmodifiedDaysSpin, ckSpinEdit, kSettings, 2, 0, 999999, "N days since the last write"},
    TStoredControl{kOlderThanHoursButton, ckRadioButton, kSettings2, 0, 0, 0, "only files N hours old"},
    TStoredControl{kOlderThanHoursSpin, ckSpinEdit, kSettings, 12, 1, 999999999, "N hours since creation"},
    TStoredControl{kLargerThanButton, ckRadioButton, kSettings2, 0, 0, 0, "only files larger than N bytes"},
    TStoredControl{kLargerThanSpin, ckSpinEdit, kSettings, 1, kMinInt, kMaxInt, "N bytes, lower bound"},
    TStoredControl{kSmallerThanButton, ckRadioButton, kSettings2, 0, 0, 0, "only files smaller than N bytes"},
    TStoredControl{kSmallerThanSpin, ckSpinEdit, kSettings, 1, kMinInt, kMaxInt, "N bytes, upper bound"},
    TStoredControl{kExclusionList, ckPatternList, "WildcardExcl", 0, 0, 0, "the exclusion masks"},
    TStoredControl{kExclusionsBox, ckCheckBox, kSettings, 0, 0, 0, "never delete files that match ListBox1"},
    TStoredControl{kSimulateBox, ckCheckBox, kSettings, 0, 0, 0, "list files instead of deleting"},
    TStoredControl{kOpenSimulationFolderBox, ckCheckBox, kSettings, 0, 0, 0,
                   "open the simulation reports' folder after a batch"},
    TStoredControl{kSaveFailureReportBox, ckCheckBox, kSettings, 1, 0, 0, "report the files that failed"},
    TStoredControl{kOpenFailureFolderBox, ckCheckBox, kSettings, 0, 0, 0,
                   "open the failure reports' folder after a batch"},
};

// LoadRadio unchecks these names before it checks one of them, so a group must list all the
// buttons that exclude each other, and no button may be in both groups.
constexpr std::array<std::string_view, 3> kMethodGroup = {kStandardDeletionButton, kSecureDeletionButton,
                                                          kDeleteAtRebootButton};
// A new filter button needs a row in the table and a place here; without the latter, loading
// another button as checked would not uncheck it.
constexpr std::array<std::string_view, 6> kFilterGroup = {kNoFilterButton,       kOlderThanDaysButton,
                                                          kUnmodifiedDaysButton, kOlderThanHoursButton,
                                                          kLargerThanButton,     kSmallerThanButton};

}  // namespace

std::span<const TStoredControl> StoredControls() { return kControls; }

const TStoredControl& StoredControl(std::string_view name) {
  // A linear search that compares whole names, letter case included. The caller must pass a name
  // from the table, as there is no result that reports a miss.
  const auto* found = std::find_if(kControls.begin(), kControls.end(),
                                   [name](const TStoredControl& control) { return control.Name == name; });
  assert(found != kControls.end());
  return *found;
}

std::span<const std::string_view> RadioGroupOf(std::string_view name) {
  // Only the method group is searched; every other name gets the filter group, even one that is no
  // radio button. A third group would need a test of its own before the final return.
  if (std::find(kMethodGroup.begin(), kMethodGroup.end(), name) != kMethodGroup.end())
    return kMethodGroup;
  return kFilterGroup;
}
