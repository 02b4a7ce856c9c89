// The settings page's controls as the core shows its state on them (TSettingsView). Setting a
// control from here raises no change of the page: an edit box's EN_CHANGE is ignored while code
// writes it.
#include <windows.h>
#include <commctrl.h>

#include "settings_page_window.h"
#include "settings_table.h"

namespace {

// A spin edit's text as its value: an integer, brought into the range; else the lower bound.
int SpinValue(const std::wstring& text, int minimum, int maximum) {
  // With a range of 1 to 100, " 42 " gives 42, "250" gives 100 and "-5" gives 1; "12a", a lone
  // sign and an empty text give 1 as well.
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) ++at;
  };
  skipBlanks();
  const bool negative = at < text.size() && text[at] == L'-';
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) ++at;
  const std::size_t digitsStart = at;
  long long value = 0;
  // Once the value reaches this bound, further digits are read but not added, so a very long
  // number cannot overflow and still ends at the nearer limit instead of counting as bad text.
  constexpr long long kBeyondAnyInt = 1LL << 40;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
    if (value < kBeyondAnyInt) value = value * 10 + (text[at] - L'0');
  skipBlanks();
  // Either no digit was found or something other than blanks follows the number.
  if (at == digitsStart || at != text.size()) return minimum;
  if (negative) value = -value;
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return static_cast<int>(value);
}

}  // namespace

// BM_SETCHECK leaves the other buttons of a radio group as they are.
void TSettingsPageWindow::SetChecked(std::string_view name, bool checked) {
  // To move the choice within a radio group, the caller therefore has to uncheck the old button
  // too.
  SendMessageW(Control(name), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TSettingsPageWindow::SetItemIndex(std::string_view name, int index) {
  SendMessageW(Control(name), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TSettingsPageWindow::SpinValueOf(std::string_view name) const {
  const TStoredControl& stored = StoredControl(name);
  return SpinValue(WindowText(Control(name)), stored.Minimum, stored.Maximum);
}

void TSettingsPageWindow::SetValue(std::string_view name, int value) {
  // The edit box's EN_CHANGE arrives while the message below is still being handled, so the flag
  // has to be up before it and down after it. The name must be that of a spin edit, as the up-down
  // is looked up without a check.
  FSettingFromCode = true;
  SendMessageW(FUpDowns.find(name)->second, UDM_SETPOS32, 0, value);
  FSettingFromCode = false;
}

void TSettingsPageWindow::InsertItem(std::string_view name, int index, const NativeString& text) {
  // LB_INSERTSTRING puts the text exactly at the index, without sorting; -1 would append it.
  SendMessageW(Control(name), LB_INSERTSTRING, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.c_str()));
}

void TSettingsPageWindow::DeleteItem(std::string_view name, int index) {
  // Later items move up by one, so indexes taken before this call are stale for them.
  SendMessageW(Control(name), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TSettingsPageWindow::ClearSelection(std::string_view name) {
  SendMessageW(Control(name), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void TSettingsPageWindow::SetText(std::string_view name, const NativeString& text) {
  // SetWindowTextW sends EN_CHANGE before it returns, so the flag covers just this write.
  FSettingFromCode = true;
  SetWindowTextW(Control(name), text.c_str());
  FSettingFromCode = false;
}

void TSettingsPageWindow::SetEnabled(std::string_view name, bool enabled) {
  EnableWindow(Control(name), enabled);
  // A spin edit is two windows, and its arrows must follow the edit box or they would stay usable
  // beside a disabled one. Other controls have no entry in FUpDowns and are done already.
  if (const auto upDown = FUpDowns.find(name); upDown != FUpDowns.end())
    EnableWindow(upDown->second, enabled);
}

void TSettingsPageWindow::SetVisible(std::string_view name, bool visible) {
  ShowWindow(Control(name), visible ? SW_SHOW : SW_HIDE);
  // The arrows are a separate window here too and would otherwise stay on the page alone.
  if (const auto upDown = FUpDowns.find(name); upDown != FUpDowns.end())
    ShowWindow(upDown->second, visible ? SW_SHOW : SW_HIDE);
}
