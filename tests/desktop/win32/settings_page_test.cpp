// The settings page on its real Win32 controls under wine: the design state from the table of
// stored controls, clicks, picks and typing that reach the core's page rules and editors, the
// spin edits' own corrections, and a round trip through Settings.ini.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "settings_table.h"
#include "test_form.h"
#include "win32_test_support.h"

namespace {

using TTexts = std::vector<std::wstring>;

// Looks at the control's own style bit. The tests here never show the form, so IsWindowVisible
// would be false for every control on it.
bool Visible(HWND control) { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// The index starts at 0, and a box with nothing picked gives -1.
int ItemIndex(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

class SettingsPageWindowTest : public ::testing::Test {
protected:
  HWND Control(const char* name) { return FTest.Control(name); }
  TSettingsPage& Page() { return FTest.Form->Core().Settings(); }
  // Enter typed into a control, as the window's message loop hands it on.
  void PressEnter(const char* name) {
    // Posted rather than sent, so that the keys pass through the message loop, which sees them
    // before the control does. The last parameter holds a repeat count of 1, and for the release
    // also the two top bits: the key was down before and is now going up.
    PostMessageW(Control(name), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Control(name), WM_KEYUP, VK_RETURN, 0xC0000001);
    FTest.Form->PumpMessages();
  }

  TTestForm FTest;
};

// Runs through the same table that names the stored controls, so a control added there is covered
// without a change here. The default is read by kind: nonzero means ticked, for a combo box it is
// the item's index, and for a spin edit the number shown. Pattern lists have to start empty.
TEST_F(SettingsPageWindowTest, StartsInTheDesignStateOfTheStoredControls) {
  for (const TStoredControl& stored : StoredControls()) {
    const std::string name(stored.Name);
    HWND control = Control(name.c_str());
    ASSERT_NE(control, nullptr) << name;
    switch (stored.Kind) {
      case ckCheckBox:
      case ckRadioButton: EXPECT_EQ(Checked(control), stored.Default != 0) << name; break;
      case ckComboBox: EXPECT_EQ(ItemIndex(control), stored.Default) << name; break;
      case ckSpinEdit: EXPECT_EQ(WindowText(control), std::to_wstring(stored.Default)) << name; break;
      case ckPatternList: EXPECT_TRUE(ListItems(control).empty()) << name; break;
    }
  }
  // Both pattern editors and the box cb start disabled. The wildcard editor is hidden as well, as
  // the next loop checks.
  for (const char* name :
       {"cb", "Lb2", "Edit3", "Button4", "Button5", "ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_FALSE(Enabled(Control(name))) << name;
  for (const char* name : {"WildcardTitle", "WildcardHint", "Lb2", "Edit3", "Button4", "Button5"})
    EXPECT_FALSE(Visible(Control(name))) << name;
}

// Both ends belong to the range. Name also becomes the name of the generated test, so it has to be
// unique in the list and made of letters, digits and underscores.
struct TSpinCase {
  const char* Name;
  int Minimum;
  int Maximum;
};

class SettingsPageWindowSpinTest : public SettingsPageWindowTest,
                                   public ::testing::WithParamInterface<TSpinCase> {};

TEST_P(SettingsPageWindowSpinTest, HasTheRangeOfItsStoredControl) {
  int minimum = 0;
  int maximum = 0;
  HWND edit = Control(GetParam().Name);
  // The up-down control is the edit box's buddy: the next window after it.
  HWND buddy = GetWindow(edit, GW_HWNDNEXT);
  // The 32-bit message writes through both pointers. The older UDM_GETRANGE packs its limits into
  // 16 bits each and could not carry 99999.
  SendMessageW(buddy, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
  EXPECT_EQ(minimum, GetParam().Minimum);
  EXPECT_EQ(maximum, GetParam().Maximum);
}

INSTANTIATE_TEST_SUITE_P(SpinEdits, SettingsPageWindowSpinTest,
                         ::testing::Values(TSpinCase{"SpEdit", 0, 99999}, TSpinCase{"spEdit2", 0, 999999},
                                           TSpinCase{"spEdit3", 1, 999999999},
                                           TSpinCase{"spBigDel", INT_MIN, INT_MAX},
                                           TSpinCase{"spSmallDel", INT_MIN, INT_MAX}),
                         [](const auto& row) { return std::string(row.param.Name); });

// Label names the generated test, because several cases share one control. Value is what the box
// must show after the correction.
struct TSpinTextCase {
  std::string Label;
  const char* Name;
  std::wstring Typed;
  int Value;
};

class SettingsPageWindowSpinTextTest : public SettingsPageWindowTest,
                                       public ::testing::WithParamInterface<TSpinTextCase> {};

TEST_P(SettingsPageWindowSpinTextTest, IsReadIntoTheRangeAndCorrectedWhenTheBoxIsLeft) {
  HWND edit = Control(GetParam().Name);
  Type(edit, GetParam().Typed);
  // Leaving the box is played by sending its parent the notification an edit control gives on
  // losing the focus. The correction is tied to it, so the text is compared only afterwards.
  SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(WindowText(edit), std::to_wstring(GetParam().Value));
}

// Spaces around a number are ignored. A number outside the range moves to the nearer end: 100000
// becomes 99999, and -5 becomes 1. Text that is not wholly a number gives the minimum, so "12x"
// becomes 1 and not 12. Digits beyond any int still count as a number and end at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsPageWindowSpinTextTest,
    ::testing::Values(TSpinTextCase{"InRange", "SpEdit", L" 42 ", 42},
                      TSpinTextCase{"AboveTheRange", "SpEdit", L"100000", 99999},
                      TSpinTextCase{"BelowTheRange", "spEdit3", L"-5", 1},
                      TSpinTextCase{"NoNumber", "spEdit3", L"12x", 1},
                      TSpinTextCase{"NoNumberInAByteCount", "spBigDel", L"abc", INT_MIN},
                      TSpinTextCase{"NegativeByteCount", "spSmallDel", L"-2147483648", INT_MIN},
                      TSpinTextCase{"BeyondAnyInteger", "spBigDel", L"99999999999999999999", INT_MAX}),
    [](const auto& row) { return row.param.Label; });

TEST_F(SettingsPageWindowTest, RecurseGovernsSkipMainAndExclusionsTheirEditor) {
  Click(Control("cbSkipMain"));
  // Recursion starts ticked, so this click turns it off. Skip main must then be both disabled and
  // unticked, not merely greyed with its tick kept.
  Click(Control("cbRecurse"));
  EXPECT_FALSE(Enabled(Control("cbSkipMain")));
  EXPECT_FALSE(Checked(Control("cbSkipMain")));
  Click(Control("CheckBox2"));
  for (const char* name : {"ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_TRUE(Enabled(Control(name))) << name;
  EXPECT_TRUE(Page().Values().ExclusionsEnabled());
}

TEST_F(SettingsPageWindowTest, TheUsersPickOfComboBox1ShowsOrHidesTheWildcardEditor) {
  // Pick plays the user's choice. Setting the selection with CB_SETCURSEL alone would send the
  // page no notification, and the editor would not follow.
  Pick(Control("ComboBox1"), 1);
  for (const char* name : {"WildcardTitle", "WildcardHint", "Lb2", "Edit3", "Button4", "Button5"})
    EXPECT_TRUE(Visible(Control(name))) << name;
  EXPECT_TRUE(Enabled(Control("Lb2")));
  EXPECT_TRUE(Page().Values().WildcardMode());
  Pick(Control("ComboBox1"), 0);
  EXPECT_FALSE(Visible(Control("Lb2")));
}

// The value is read straight after typing, without the notification of leaving the box that the
// spin edit tests send.
TEST_F(SettingsPageWindowTest, AFilterAndItsTypedValueReachTheWalksValues) {
  Click(Control("cbxDelHour"));
  Type(Control("spEdit3"), L"36");
  EXPECT_EQ(Page().Values().FilterKind(), fkOlderThanHours);
  EXPECT_EQ(Page().Values().FilterValue(), 36);
}

// The list after each step: "*.tmp" alone, then "*.log" above it, then no change for "*.TMP",
// which differs only in case, and no change for "plain", which is not taken as a pattern. The edit
// box is empty after the refused text too. The editor is switched on first by CheckBox2.
TEST_F(SettingsPageWindowTest, EnterInAnEditBoxOrOnItsAddButtonAddsAPatternAtTheTop) {
  Click(Control("CheckBox2"));
  Type(Control("Edit4"), L"*.tmp");
  PressEnter("Edit4");
  Type(Control("Edit4"), L"*.log");
  PressEnter("Button8");
  Type(Control("Edit4"), L"*.TMP");
  PressEnter("Edit4");
  Type(Control("Edit4"), L"plain");
  Click(Control("Button8"));
  EXPECT_EQ(ListItems(Control("ListBox1")), (TTexts{L"*.log", L"*.tmp"}));
  EXPECT_EQ(WindowText(Control("Edit4")), L"");
  EXPECT_EQ(Page().Values().Exclusions(), (std::vector<NativeString>{L"*.log", L"*.tmp"}));
}

// Settings.ini ---------------------------------------------------------------------------------

TEST(SettingsRoundTripTest, WhatTheUserSetComesBackAtTheNextStart) {
  // Kept outside the block, because the first form and its tree are gone before the second one
  // starts.
  std::string saved;
  {
    TTestForm first;
    Click(first.Control("cbBeep"));
    Click(first.Control("CheckBox1"));
    // The box cb starts disabled, so its radio button is chosen before an item is picked in it.
    Click(first.Control("RadioButton2"));
    Pick(first.Control("cb"), 2);
    Click(first.Control("cbRecurse"));
    Pick(first.Control("ComboBox1"), 1);
    Type(first.Control("Edit3"), L"*.bak");
    Click(first.Control("Button4"));
    Click(first.Control("cbSmallDel"));
    Type(first.Control("spSmallDel"), L"-7");
    // The close writes the file before SendMessageW returns, so it can be read at once.
    SendMessageW(first.Form->Handle(), WM_CLOSE, 0, 0);
    saved = first.Tree.Read("program/Settings.ini");
  }
  TTestForm second([&](const TTempTree& tree) { tree.WriteFile("program/Settings.ini", saved); });
  EXPECT_TRUE(Checked(second.Control("cbBeep")));
  // It was clicked in the first run as well, so this shows that the click is left out of the file.
  EXPECT_FALSE(Checked(second.Control("CheckBox1"))) << "never stored";
  EXPECT_TRUE(Checked(second.Control("RadioButton2")));
  EXPECT_FALSE(Checked(second.Control("RadioButton1")));
  EXPECT_TRUE(Enabled(second.Control("cb")));
  EXPECT_EQ(ItemIndex(second.Control("cb")), 2);
  EXPECT_FALSE(Checked(second.Control("cbRecurse")));
  // Not a stored state but the page's rule, applied again to the loaded values: with recursion
  // off, skip main is disabled.
  EXPECT_FALSE(Enabled(second.Control("cbSkipMain")));
  EXPECT_EQ(ItemIndex(second.Control("ComboBox1")), 1);
  EXPECT_EQ(ListItems(second.Control("Lb2")), TTexts{L"*.bak"});
  EXPECT_TRUE(Checked(second.Control("cbSmallDel")));
  // Choosing cbSmallDel in the first run took the choice away from this button, and loading must
  // not bring it back.
  EXPECT_FALSE(Checked(second.Control("cbxNoFileAgeCheck")));
  EXPECT_EQ(WindowText(second.Control("spSmallDel")), L"-7");
  // The loaded number has to reach the values the walk uses, not just the text of the box.
  EXPECT_EQ(second.Form->Core().Settings().Values().FilterValue(), -7);
  SendMessageW(second.Form->Handle(), WM_CLOSE, 0, 0);
  // Loading and saving again must give the same text to the last character, so a value lost,
  // changed or moved on the way shows up here even if no check above names it.
  EXPECT_EQ(second.Tree.Read("program/Settings.ini"), saved) << "the same page, the same file";
}

}  // namespace
