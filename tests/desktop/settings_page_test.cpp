// The settings page's behaviour on a stand-in page: the rules a user's change runs (the stand-in
// raises no event when the core sets a control), and the values the walk reads from the page.
#include "settings_page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "fake_views.h"
#include "page_rules.h"
#include "support/native_text.h"

namespace {

// The controls that CheckBox2 enables and disables together.
constexpr std::initializer_list<const char*> kExclusionEditor = {"ListBox1", "Edit4", "Button8", "Button9"};
// The part of the wildcard editor that is checked for being enabled. The title and the hint are
// left out here and appear just in the longer list below, which is used for visibility.
constexpr std::initializer_list<const char*> kWildcardControls = {"Lb2", "Edit3", "Button4", "Button5"};
constexpr std::initializer_list<const char*> kWildcardEditor = {"WildcardTitle", "WildcardHint", "Lb2",
                                                                "Edit3",         "Button4",      "Button5"};
// The spin edits that hold a filter's value, listed together so that a test can fill the ones a
// filter should not read as well as the one it should.
constexpr std::initializer_list<const char*> kSpinEdits = {"SpEdit", "spEdit2", "spEdit3", "spBigDel",
                                                           "spSmallDel"};

class SettingsPageTest : public ::testing::Test {
protected:
  // The order of these members matters: they are built in the order declared, and the core is
  // given the view, then the user is given both.
  TFakeSettingsView FView;
  TSettingsPage FCore{FView};
  TUser FUser{FView, FCore};
};

// The stand-in page is made as a face makes its page, ending in the starting state.
TEST_F(SettingsPageTest, StartsWithTheRulesAppliedAndTheWildcardEditorHiddenAndDisabled) {
  EXPECT_FALSE(FView["cb"].Enabled);
  EXPECT_TRUE(FView["cbSkipMain"].Enabled);
  for (const char* name : kExclusionEditor) EXPECT_FALSE(FView[name].Enabled) << name;
  for (const char* name : kWildcardEditor) EXPECT_FALSE(FView[name].Visible) << name;
  for (const char* name : kWildcardControls) EXPECT_FALSE(FView[name].Enabled) << name;
}

TEST_F(SettingsPageTest, OnlyTheSecureMethodEnablesTheWipeLevel) {
  FUser.Click("RadioButton2");
  EXPECT_TRUE(FView["cb"].Enabled);
  FUser.Click("RadioButton3");
  EXPECT_FALSE(FView["cb"].Enabled);
  // Goes back to the secure method first, so that leaving it through RadioButton1 is tested as
  // well as through RadioButton3.
  FUser.Click("RadioButton2");
  FUser.Click("RadioButton1");
  EXPECT_FALSE(FView["cb"].Enabled);
}

TEST_F(SettingsPageTest, RecurseGovernsSkipMain) {
  // Checked beforehand, so that losing the check below shows as a change.
  FUser.Click("cbSkipMain");
  ASSERT_TRUE(FView["cbSkipMain"].Checked);
  // The recurse box starts checked, so this click turns it off.
  FUser.Click("cbRecurse");
  EXPECT_FALSE(FView["cbSkipMain"].Enabled);
  EXPECT_FALSE(FView["cbSkipMain"].Checked);
  FUser.Click("cbRecurse");
  EXPECT_TRUE(FView["cbSkipMain"].Enabled);
  // Turning recursion on again gives back the control but not the check it lost.
  EXPECT_FALSE(FView["cbSkipMain"].Checked);
}

TEST_F(SettingsPageTest, CheckBox2GovernsTheExclusionEditor) {
  FUser.Click("CheckBox2");
  for (const char* name : kExclusionEditor) EXPECT_TRUE(FView[name].Enabled) << name;
  FUser.Click("CheckBox2");
  for (const char* name : kExclusionEditor) EXPECT_FALSE(FView[name].Enabled) << name;
}

// As after loading: the rules follow the state the page is in, not the way it got there, and the
// view shows what they decided.
TEST(PageRulesTest, FollowThePageStateHoweverItWasSet) {
  TFakePage page;
  // Set directly on the state, with no click behind it, so the rules' results are due to the
  // ApplyPageRules call below.
  page.State.SetChecked("RadioButton1", false);
  page.State.SetChecked("RadioButton2", true);
  page.State.SetChecked("cbRecurse", false);
  // Clicks do not lead to this pair, skip checked with recursion off; the rules must clear it when
  // a state is put together some other way.
  page.State.SetChecked("cbSkipMain", true);
  page.State.SetChecked("CheckBox2", true);
  ApplyPageRules(page.State);
  EXPECT_TRUE(page.State.Enabled("cb"));
  EXPECT_FALSE(page.State.Enabled("cbSkipMain"));
  EXPECT_FALSE(page.State.Checked("cbSkipMain"));
  for (const char* name : kExclusionEditor) EXPECT_TRUE(page.State.Enabled(name)) << name;
  // The state and the view are checked separately, since a rule could change one and fail to pass
  // it on to the other.
  EXPECT_TRUE(page.View["cb"].Enabled);
  EXPECT_FALSE(page.View["cbSkipMain"].Enabled);
  EXPECT_FALSE(page.View["cbSkipMain"].Checked);
  for (const char* name : kExclusionEditor) EXPECT_TRUE(page.View[name].Enabled) << name;
}

TEST_F(SettingsPageTest, TheUsersChoiceOfComboBox1ShowsOrHidesTheWildcardEditor) {
  FCore.Load(TIniFile("[Settings]\nComboBox1=1\n"));  // not the user's pick: only the rules run
  ASSERT_EQ(FView["ComboBox1"].Index, 1);
  for (const char* name : kWildcardEditor) EXPECT_FALSE(FView[name].Visible) << name;
  // The load has already left the index at 1, so what shows the editor is the user's pick itself,
  // not a change of index.
  FUser.Pick("ComboBox1", 1);
  for (const char* name : kWildcardEditor) EXPECT_TRUE(FView[name].Visible) << name;
  for (const char* name : kWildcardControls) EXPECT_TRUE(FView[name].Enabled) << name;
  FUser.Pick("ComboBox1", 0);
  for (const char* name : kWildcardEditor) EXPECT_FALSE(FView[name].Visible) << name;
  // Going back to the first item hides the editor but leaves its controls enabled, so hidden and
  // disabled cannot be taken for the same thing.
  for (const char* name : kWildcardControls) EXPECT_TRUE(FView[name].Enabled) << name;
}

TEST_F(SettingsPageTest, TabSheet2ShowTurnsToTheGeneralPage) {
  FCore.TabSheet2Show();
  EXPECT_EQ(FView.GeneralPageShown, 1);
}

struct TFilterCase {
  const char* Button;
  // Null for the choice that means no filter, whose value must then read as 0.
  const char* Spin;
  TFileFilterKind Kind;
};
// Lets GoogleTest name the case by its button in messages instead of dumping the struct's bytes.
void PrintTo(const TFilterCase& row, std::ostream* out) { *out << row.Button; }

class SettingsPageFilterTest : public SettingsPageTest, public ::testing::WithParamInterface<TFilterCase> {};

// Every spin edit holds a value, so a value read from the wrong one shows.
TEST_P(SettingsPageFilterTest, FilterOptionsReadTheCheckedButtonAndItsValue) {
  // Taken before the clicks, so the reads below also prove that the reference shows later changes
  // rather than a snapshot.
  const TFilterOptions& options = FCore.Values();
  FUser.Click(GetParam().Button);
  // The case's own spin edit gets 93 and the rest get 7. For cbxDelHour, spEdit3 holds 93, and
  // reading SpEdit by mistake would give 7. With no filter all five hold 7, yet the value must be
  // 0.
  for (const char* spin : kSpinEdits)
    FUser.Type(spin, GetParam().Spin && std::string(spin) == GetParam().Spin ? 93 : 7);
  EXPECT_EQ(options.FilterKind(), GetParam().Kind);
  EXPECT_EQ(options.FilterValue(), GetParam().Spin ? 93 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsPageFilterTest,
    ::testing::Values(TFilterCase{"cbxNoFileAgeCheck", nullptr, fkNone},
                      TFilterCase{"cbxDelFileAge", "SpEdit", fkOlderThanDays},
                      TFilterCase{"cbxDelUnmod", "spEdit2", fkUnmodifiedDays},
                      TFilterCase{"cbxDelHour", "spEdit3", fkOlderThanHours},
                      TFilterCase{"cbBigDel", "spBigDel", fkLargerThan},
                      TFilterCase{"cbSmallDel", "spSmallDel", fkSmallerThan}),
    [](const auto& row) { return std::string(row.param.Button); });

TEST_F(SettingsPageTest, FilterOptionsFollowThePatternControls) {
  const TFilterOptions& options = FCore.Values();
  EXPECT_FALSE(options.ExclusionsEnabled());
  EXPECT_FALSE(options.WildcardMode());
  FUser.Click("CheckBox2");
  FUser.AddPattern("Edit4", U(u8"*\u00E9"));
  // Added second but expected first in the list below, so the order the options give is part of
  // what is tested.
  FUser.AddPattern("Edit4", N("*.tmp"));
  FUser.Pick("ComboBox1", 1);
  FUser.AddPattern("Edit3", N("*.log"));
  EXPECT_TRUE(options.ExclusionsEnabled());
  EXPECT_EQ(options.Exclusions(), (std::vector<NativeString>{N("*.tmp"), U(u8"*\u00E9")}));
  EXPECT_TRUE(options.WildcardMode());
  EXPECT_EQ(options.Wildcards(), std::vector<NativeString>{N("*.log")});

  // The button acts on the selected pattern, so one is selected first; it is the sole one, and the
  // list ends up empty.
  FUser.Select("Lb2", 0);
  FCore.Button5Click();
  EXPECT_TRUE(options.Wildcards().empty());
  FUser.Click("CheckBox2");
  EXPECT_FALSE(options.ExclusionsEnabled());
  // Index -1 means no item is selected, which must not count as wildcard mode.
  FCore.Load(TIniFile("[Settings]\nComboBox1=-1\n"));  // as a loaded file can leave it
  EXPECT_FALSE(options.WildcardMode());
}

TEST_F(SettingsPageTest, NoCheckedFilterButtonIsNoFilter) {
  FUser.Click("cbxDelHour");
  // A value other than 0, so that the 0 expected below cannot simply come from the spin edit.
  FUser.Type("spEdit3", 5);
  // All six buttons are written as 0, because a button left out of the file would take its default
  // for a missing key, and for cbxNoFileAgeCheck that is checked.
  FCore.Load(TIniFile("[Settings2]\ncbxNoFileAgeCheck=0\ncbxDelFileAge=0\ncbxDelUnmod=0\ncbxDelHour=0\n"
                      "cbBigDel=0\ncbSmallDel=0\n"));
  // Makes sure the load really cleared the button; otherwise the checks below would say nothing
  // about a page with none checked.
  ASSERT_FALSE(FView["cbxDelHour"].Checked);
  EXPECT_EQ(FCore.Values().FilterKind(), fkNone);
  EXPECT_EQ(FCore.Values().FilterValue(), 0);
}

TEST_F(SettingsPageTest, WipeLevelIsTheItemOfCb) {
  EXPECT_EQ(FCore.Values().WipeLevel(), 0);
  // The wipe level is disabled until the secure method is chosen, so the click comes before the
  // pick.
  FUser.Click("RadioButton2");
  FUser.Pick("cb", 3);
  EXPECT_EQ(FCore.Values().WipeLevel(), 3);
  // The level must move from the picked 3 to the loaded 1. The file also selects the secure
  // method, under which the level is in use.
  FCore.Load(TIniFile("[Settings]\ncb=1\n[Settings2]\nRadioButton1=0\nRadioButton2=-1\n"));
  EXPECT_EQ(FCore.Values().WipeLevel(), 1) << "a load refreshes the values";
}

}  // namespace
