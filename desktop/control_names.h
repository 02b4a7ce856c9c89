// The settings page's controls by what they mean. Each string is the control's own name: the key
// Settings.ini holds its state under and the name a face gives the control, so it never changes.
#pragma once

#include <string_view>

// "  General  "
inline constexpr std::string_view kWorkInBackgroundBox = "cbWorkBackg";
inline constexpr std::string_view kReduceMemoryBox = "cbReduceMem";
inline constexpr std::string_view kPowerOffBox = "CheckBox1";
inline constexpr std::string_view kExitWhenFinishedBox = "cbExit";
inline constexpr std::string_view kBeepWhenFinishedBox = "cbBeep";

// " Deletion ": the method, the wipe level and the walk's options
inline constexpr std::string_view kStandardDeletionButton = "RadioButton1";
inline constexpr std::string_view kSecureDeletionButton = "RadioButton2";
inline constexpr std::string_view kWipeLevelCombo = "cb";
inline constexpr std::string_view kDeleteAtRebootButton = "RadioButton3";
inline constexpr std::string_view kRecurseBox = "cbRecurse";
inline constexpr std::string_view kSkipMainFolderBox = "cbSkipMain";

// " File Match ": all files or only those that match the wildcard editor's masks. The editor's
// two labels have no name in the product; the faces know them by these.
inline constexpr std::string_view kFileMatchCombo = "ComboBox1";
inline constexpr std::string_view kWildcardTitleLabel = "WildcardTitle";
inline constexpr std::string_view kWildcardList = "Lb2";
inline constexpr std::string_view kWildcardHintLabel = "WildcardHint";
inline constexpr std::string_view kWildcardEdit = "Edit3";
inline constexpr std::string_view kAddWildcardButton = "Button4";
inline constexpr std::string_view kRemoveWildcardButton = "Button5";

// " Additional Filters ": one radio button per filter, and the spin edit that gives its N
inline constexpr std::string_view kNoFilterButton = "cbxNoFileAgeCheck";
inline constexpr std::string_view kOlderThanDaysButton = "cbxDelFileAge";
inline constexpr std::string_view kOlderThanDaysSpin = "SpEdit";
inline constexpr std::string_view kUnmodifiedDaysButton = "cbxDelUnmod";
inline constexpr std::string_view kUnmodifiedDaysSpin = "spEdit2";
inline constexpr std::string_view kOlderThanHoursButton = "cbxDelHour";
inline constexpr std::string_view kOlderThanHoursSpin = "spEdit3";
inline constexpr std::string_view kLargerThanButton = "cbBigDel";
inline constexpr std::string_view kLargerThanSpin = "spBigDel";
inline constexpr std::string_view kSmallerThanButton = "cbSmallDel";
inline constexpr std::string_view kSmallerThanSpin = "spSmallDel";

// " Exclusions "
inline constexpr std::string_view kExclusionsBox = "CheckBox2";
inline constexpr std::string_view kExclusionList = "ListBox1";
inline constexpr std::string_view kExclusionEdit = "Edit4";
inline constexpr std::string_view kAddExclusionButton = "Button8";
inline constexpr std::string_view kRemoveExclusionButton = "Button9";

// " Testing " and "  Reports  "
inline constexpr std::string_view kSimulateBox = "cbxSimulateDeletion";
inline constexpr std::string_view kOpenSimulationFolderBox = "cbxAutoOpenSimulationFolder";
inline constexpr std::string_view kSaveFailureReportBox = "CbSaveReport";
inline constexpr std::string_view kOpenFailureFolderBox = "cbxAutoOpenFailedDeletionsFolder";
