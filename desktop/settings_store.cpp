#include "settings_store.h"

#include <algorithm>
#include <charconv>

#include "ascii_text.h"
#include "control_names.h"
#include "page_rules.h"
#include "settings_table.h"
#include "utf8_text.h"

namespace {

constexpr char kListDelimiter = '|';

// An optional sign, then decimal digits only.
bool IsDecimal(std::string_view text) {
  // A lone sign leaves nothing behind and fails the empty test below.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ToInteger(std::string_view text, int& value) {
  if (!IsDecimal(text)) return false;
  // std::from_chars accepts a leading '-' but no '+', so "+5" must become "5" first. A number
  // outside the range of int comes back as an error.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

void SaveControl(const TPageState& page, const TStoredControl& control, TIniFile& file) {
  if (control.Kind == ckComboBox)
    file.WriteString(control.Section, control.Name, std::to_string(page.ItemIndex(control.Name)));
  else if (control.Kind == ckSpinEdit && page.Enabled(control.Name))
    file.WriteString(control.Section, control.Name, std::to_string(page.Value(control.Name)));
  else if (control.Kind == ckCheckBox && page.Enabled(control.Name))
    file.WriteString(control.Section, control.Name, BoolValue(page.Checked(control.Name)));
}

void LoadCheck(TPageState& page, const TStoredControl& control, const TIniFile& file) {
  bool checked = false;
  if (ToBoolean(file.ReadString(control.Section, control.Name, ""), checked))
    page.SetChecked(control.Name, checked);
}

// An index above the last item selects item 0; a negative one selects none.
void LoadCombo(TPageState& page, const TStoredControl& control, const TIniFile& file) {
  int index = 0;
  if (!ToInteger(file.ReadString(control.Section, control.Name, "0"), index)) return;
  page.SetItemIndex(control.Name, index > control.Maximum ? 0 : std::max(index, -1));
}

void LoadSpin(TPageState& page, const TStoredControl& control, const TIniFile& file) {
  int value = 0;
  if (ToInteger(file.ReadString(control.Section, control.Name, "10"), value))
    page.SetValue(control.Name, std::clamp(value, control.Minimum, control.Maximum));
}

// Checked unchecks the other buttons of its group; unchecked touches no other button.
void LoadRadio(TPageState& page, const TStoredControl& control, const TIniFile& file) {
  bool checked = false;
  if (!ToBoolean(file.ReadString(control.Section, control.Name, ""), checked)) return;
  if (checked)
    for (std::string_view other : RadioGroupOf(control.Name)) page.SetChecked(other, false);
  page.SetChecked(control.Name, checked);
}

// Appends every piece whose text is not blank, unchanged and in order.
void LoadPatternList(TPageState& page, const TStoredControl& control, const TIniFile& file) {
  int row = static_cast<int>(page.Items(control.Name).size());
  const std::string value = file.ReadString(control.Section, control.Name, "");
  for (const std::string& piece : SplitDelimited(kListDelimiter, value)) {
    const NativeString entry = NativeFromUtf8(piece);
    if (!std::all_of(entry.begin(), entry.end(), IsBlankOrControl)) page.InsertItem(control.Name, row++, entry);
  }
}

// Read last, as text: the pass over the combo boxes skipped it while it was disabled.
void LoadWipeLevel(TPageState& page, const TIniFile& file) {
  const TStoredControl& level = StoredControl(kWipeLevelCombo);
  int index = 0;
  if (!ToInteger(file.ReadString(level.Section, level.Name, ""), index)) index = 0;
  page.SetItemIndex(level.Name, index >= 0 && index <= level.Maximum ? index : 0);
}

}  // namespace

std::string BoolValue(bool checked) { return checked ? "-1" : "0"; }

// Any number, however long, is a state: zero unchecked, anything else checked.
bool ToBoolean(std::string_view text, bool& value) {
  if (IsDecimal(text)) {
    if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
    // Looks at the digits without converting them, so a long number cannot overflow: "-1" gives
    // true, "-000" false.
    value = std::any_of(text.begin(), text.end(), [](char c) { return c != '0'; });
    return true;
  }
  if (SameTextAscii<char>(text, "true")) value = true;
  else if (SameTextAscii<char>(text, "false")) value = false;
  else return false;
  return true;
}

std::vector<std::string> SplitDelimited(char delimiter, std::string_view text) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(delimiter, start);
    // For the last piece `end` is npos, and substr cuts the oversized count to what is left. After
    // a trailing delimiter `start` equals the text's size, which substr still accepts, giving an
    // empty piece.
    pieces.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::string PatternListValue(const std::vector<NativeString>& entries) {
  std::string value;
  // Entries "*.tmp" and "*.bak" give "|*.tmp|*.bak". The empty first piece this makes on reading
  // is dropped by LoadPatternList as blank.
  for (const NativeString& entry : entries) (value += kListDelimiter) += Utf8FromNative(entry);
  return value;
}

void SaveSettings(const TPageState& page, TIniFile& file) {
  for (const TStoredControl& control : StoredControls())
    if (!control.Section.empty()) SaveControl(page, control, file);
  for (const TStoredControl& control : StoredControls())
    if (control.Kind == ckRadioButton && page.Enabled(control.Name))
      file.WriteString(control.Section, control.Name, BoolValue(page.Checked(control.Name)));
  for (const TStoredControl& control : StoredControls())
    if (control.Kind == ckPatternList)
      file.WriteString(control.Section, control.Name, PatternListValue(page.Items(control.Name)));
}

void LoadSettings(TPageState& page, const TIniFile& file) {
  for (const TStoredControl& control : StoredControls()) {
    if (control.Section.empty() || !page.Enabled(control.Name)) continue;
    if (control.Kind == ckSpinEdit) LoadSpin(page, control, file);
    else if (control.Kind == ckComboBox) LoadCombo(page, control, file);
    else if (control.Kind == ckCheckBox) LoadCheck(page, control, file);
    ApplyPageRules(page);
  }
  for (const TStoredControl& control : StoredControls()) {
    if (control.Kind != ckRadioButton || !page.Enabled(control.Name)) continue;
    LoadRadio(page, control, file);
    ApplyPageRules(page);
  }
  for (const TStoredControl& control : StoredControls())
    if (control.Kind == ckPatternList) LoadPatternList(page, control, file);
  LoadWipeLevel(page, file);
}
