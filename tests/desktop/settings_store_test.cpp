// Settings.ini on real files: the file a save writes, and the page state a load gives, with the
// page rules run by the core itself (the stand-in page raises no event when the core sets it), and
// what a load shows on the page.
#include "settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fake_views.h"
#include "settings_page.h"
#include "settings_table.h"
#include "support/native_text.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct TSplitCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Pieces;
};

class SplitDelimitedTest : public ::testing::TestWithParam<TSplitCase> {};

// A text with n delimiters gives n + 1 pieces, so an empty text gives one empty piece. "| a ||b "
// has three delimiters and gives four: an empty one, " a ", another empty one and "b ". Dropping
// blank pieces is left to the loading of pattern lists, tested further down.
TEST_P(SplitDelimitedTest, GivesEveryPieceLiterally) {
  EXPECT_EQ(SplitDelimited('|', GetParam().Text), GetParam().Pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitDelimitedTest,
    ::testing::Values(TSplitCase{"Empty", "", {""}}, TSplitCase{"OnePiece", "a b", {"a b"}},
                      TSplitCase{"LeadingDelimiter", "|a|b", {"", "a", "b"}},
                      TSplitCase{"TrailingDelimiter", "a|", {"a", ""}},
                      TSplitCase{"DelimiterOnly", "|", {"", ""}},
                      TSplitCase{"BlanksKept", "| a ||b ", {"", " a ", "", "b "}}),
    [](const auto& row) { return std::string(row.param.Name); });

// What the stand-in view shows, read as the page's state is.
struct TShown {
  // Held by reference, so the view must outlive this object. The methods carry the names that the
  // page's state uses, which lets the StateOf template take either one and compare the two as
  // text.
  const TFakeSettingsView& View;
  bool Checked(std::string_view name) const { return View[name].Checked; }
  int ItemIndex(std::string_view name) const { return View[name].Index; }
  int Value(std::string_view name) const { return View[name].Value; }
  const std::vector<NativeString>& Items(std::string_view name) const { return View[name].Items; }
  bool Enabled(std::string_view name) const { return View[name].Enabled; }
};

// The state of a control as one text: a box "-1" or "0", a combo its index, a spin edit its value,
// a list its stored value, an edit box nothing; " disabled" added for a disabled control.
template <typename TPage>
std::string StateOf(const TPage& page, const std::string& name) {
  std::string state;
  // Looks the name up in the table of stored controls, in its exact letter case; the table gives
  // the control's kind.
  const auto stored = std::find_if(StoredControls().begin(), StoredControls().end(),
                                   [&name](const TStoredControl& control) { return control.Name == name; });
  // A name outside the table gets its kind from its spelling. The search at position 0 matches a
  // prefix only, so "Button8" is read as a box while a name such as "RadioButton1" would not
  // match. Other names fall to the list kind.
  const TControlKind kind = stored != StoredControls().end() ? stored->Kind
                            : name.rfind("Button", 0) == 0   ? ckCheckBox
                                                             : ckPatternList;
  // The last branch asks for a stored control, so an edit box outside the table matches none of
  // them and its state stays empty.
  if (kind == ckCheckBox || kind == ckRadioButton) state = BoolValue(page.Checked(name));
  else if (kind == ckComboBox) state = std::to_string(page.ItemIndex(name));
  else if (kind == ckSpinEdit) state = std::to_string(page.Value(name));
  else if (stored != StoredControls().end()) state = PatternListValue(page.Items(name));
  // A disabled combo at its first item gives "0 disabled". A disabled list with no patterns gives
  // " disabled", with the blank in front, and the load cases below spell it that way.
  return page.Enabled(name) ? state : state + " disabled";
}

class SettingsStoreTest : public ::testing::Test {
protected:
  NativeString IniPath() const { return FTree.Path("Settings.ini"); }
  // As the program saves at exit: the file as it is, every key written into it, one replace.
  bool Save(const TPageState& page, const NativeString& path) {
    // The existing file is read first and the page is written into it, so keys that this save
    // leaves out keep their old lines. The test of cbSkipMain depends on that.
    TIniRead file = ReadIniFile(TestPlatform(), path);
    // Gives up before anything is written, so a file that could not be read is not replaced by one
    // made from the page alone. A file that does not exist yet still counts as read, or the first
    // save would fail.
    if (!file.Read) return false;
    SaveSettings(page, file.File);
    return WriteIniFile(TestPlatform(), path, file.File);
  }
  bool Save(const TPageState& page) { return Save(page, IniPath()); }
  void Load(TPageState& page) {
    const TIniRead file = ReadIniFile(TestPlatform(), IniPath());
    // Without a file nothing is loaded and the page keeps its design state, where SpEdit is 2. An
    // empty file does exist, so it is loaded, and its missing keys give other defaults: SpEdit
    // becomes 10.
    if (file.Exists && file.Read) LoadSettings(page, file.File);
  }
  std::string Written() const { return FTree.Read("Settings.ini"); }

  TTempTree FTree;
};

// Compared as a whole, so the order of sections and keys is part of the format. Booleans are -1 or
// 0, and an empty pattern list is a key with nothing after the equals sign.
const std::string kDefaultFile =
    "[Settings]\n"
    "cbWorkBackg=0\n"
    "cbReduceMem=0\n"
    "cbExit=0\n"
    "cbBeep=0\n"
    "cb=0\n"
    "cbRecurse=-1\n"
    "cbSkipMain=0\n"
    "ComboBox1=0\n"
    "SpEdit=2\n"
    "spEdit2=2\n"
    "spEdit3=12\n"
    "spBigDel=1\n"
    "spSmallDel=1\n"
    "CheckBox2=0\n"
    "cbxSimulateDeletion=0\n"
    "cbxAutoOpenSimulationFolder=0\n"
    "CbSaveReport=-1\n"
    "cbxAutoOpenFailedDeletionsFolder=0\n"
    "[Settings2]\n"
    "RadioButton1=-1\n"
    "RadioButton2=0\n"
    "RadioButton3=0\n"
    "cbxNoFileAgeCheck=-1\n"
    "cbxDelFileAge=0\n"
    "cbxDelUnmod=0\n"
    "cbxDelHour=0\n"
    "cbBigDel=0\n"
    "cbSmallDel=0\n"
    "[Wildcards]\n"
    "Lb2=\n"
    "[WildcardExcl]\n"
    "ListBox1=\n";


TEST_F(SettingsStoreTest, SavingTheDesignStateWritesTheDocumentedFile) {
  TFakePage page;
  ASSERT_TRUE(Save(page.State));
  EXPECT_EQ(Written(), WithPlatformBreaks(kDefaultFile));
  // Settings.ini must be the one entry in the folder: the replace may leave no temporary file
  // behind.
  EXPECT_EQ(FTree.CountEntries(), 1u);
}

TEST_F(SettingsStoreTest, SavingWritesEveryStateInItsForm) {
  TFakePage page;
  // Checked on purpose, so that its absence from the file below shows it is left out whatever its
  // state.
  page.State.SetChecked("CheckBox1", true);
  // Taking one radio button must also release the one checked before, which is why RadioButton1=0
  // is expected below.
  page.State.Take("RadioButton2", true);
  page.State.SetItemIndex("cb", 3);
  page.State.SetItemIndex("ComboBox1", -1);
  page.State.Take("cbSmallDel", true);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal. The lowest int must reach the file unchanged.
  page.State.SetValue("spSmallDel", -2147483647 - 1);
  page.State.InsertItem("Lb2", 0, N("*.txt"));
  page.State.InsertItem("Lb2", 1, N(" a b "));
  page.State.InsertItem("ListBox1", 0, N("*x"));
  ASSERT_TRUE(Save(page.State));
  const std::string file = Written();
  EXPECT_EQ(file.find("CheckBox1"), std::string::npos);
  // Each text includes the line breaks around it, so "cb=3" must be a whole line and cannot match
  // the end of another key. In a list every pattern follows its own bar, and blanks inside a
  // pattern stay.
  for (const char* line : {"\ncb=3\n", "\nComboBox1=-1\n", "\nspSmallDel=-2147483648\n", "\nRadioButton1=0\n",
                           "\nRadioButton2=-1\n", "\ncbSmallDel=-1\n", "\nLb2=|*.txt| a b \n",
                           "\nListBox1=|*x\n"})
    EXPECT_NE(file.find(WithPlatformBreaks(line)), std::string::npos) << line;
}

TEST_F(SettingsStoreTest, PatternsKeepEveryCharacterAPathMayHold) {
  const std::vector<NativeString> patterns{U(u8"*été*"), U(u8"*Документы*"), U(u8"*\u65e5\u672c*"),
                                           N("* a*")};
  TFakePage saved;
  // Inserting at the current size appends, which keeps the patterns in the order they are compared
  // in after loading.
  for (const NativeString& pattern : patterns)
    saved.State.InsertItem("Lb2", static_cast<int>(saved.State.Items("Lb2").size()), pattern);
  ASSERT_TRUE(Save(saved.State));
  TFakePage loaded;
  Load(loaded.State);
  EXPECT_EQ(loaded.State.Items("Lb2"), patterns);
  EXPECT_EQ(loaded.View["Lb2"].Items, patterns) << "shown";
}

TEST_F(SettingsStoreTest, SkipMainIsLeftUnwrittenWhileRecurseIsOff) {
  TFakeSettingsView page;
  TSettingsPage core(page);
  TUser user(page, core);
  // Turning recursion off disables cbSkipMain, and the first save then leaves its key out of the
  // new file.
  user.Click("cbRecurse");
  ASSERT_TRUE(Save(core.State()));
  EXPECT_EQ(Written().find("cbSkipMain"), std::string::npos);

  // With recursion on again the box is enabled and can be checked, so the second save adds its
  // key. The file already holds the rest of the section, so the key lands at the end of [Settings]
  // and not in its usual place after cbRecurse.
  user.Click("cbRecurse");
  user.Click("cbSkipMain");
  ASSERT_TRUE(Save(core.State()));
  // Unchecks and disables cbSkipMain on the page. The third save skips the key, so the -1 from the
  // second save must still be in the file.
  user.Click("cbRecurse");
  ASSERT_TRUE(Save(core.State()));
  const std::string file = Written();
  EXPECT_NE(file.find(WithPlatformBreaks("cbxAutoOpenFailedDeletionsFolder=0\ncbSkipMain=-1\n[Settings2]")),
            std::string::npos)
      << "added at the end of its section, then kept while disabled";
  EXPECT_NE(file.find(WithPlatformBreaks("cbRecurse=0\n")), std::string::npos);
}

TEST_F(SettingsStoreTest, SavingFailsWhereNoFileCanBeWritten) {
  TFakePage page;
  EXPECT_FALSE(Save(page.State, FTree.Path("missing/Settings.ini")));
  // The failed save must not create the missing folder on its way.
  EXPECT_FALSE(FTree.Exists("missing"));
}

TEST_F(SettingsStoreTest, NoFileLeavesTheDesignState) {
  TFakePage page;
  // There is no file yet, so this must change nothing; the save that follows would show any
  // difference from the design state.
  Load(page.State);
  ASSERT_TRUE(Save(page.State));
  EXPECT_EQ(Written(), WithPlatformBreaks(kDefaultFile));
}

TEST_F(SettingsStoreTest, ASavedPageLoadsBackTheSame) {
  TFakeSettingsView saved;
  TSettingsPage core(saved);
  TUser user(saved, core);
  user.Click("cbBeep");
  user.Click("CheckBox2");
  user.Click("RadioButton2");
  user.Pick("cb", 2);
  user.Pick("ComboBox1", 1);
  user.Click("cbxDelUnmod");
  user.Type("spEdit2", 999999);
  user.AddPattern("Edit3", N("* a*"));
  user.AddPattern("Edit3", U(u8"*été*"));
  user.AddPattern("Edit4", N("*.tmp"));
  ASSERT_TRUE(Save(core.State()));
  // Kept for the end of the test, where saving the loaded page must give the same text.
  const std::string file = Written();

  TFakePage loaded;
  Load(loaded.State);
  // The saved and the loaded page are compared control by control, enabled state included, so the
  // rules must come out the same after a load as after the clicks.
  for (const TStoredControl& control : StoredControls()) {
    const std::string name(control.Name);
    // Picking ComboBox1's item enabled the wildcard editor; loading never touches it.
    if (name == "Lb2") continue;
    EXPECT_EQ(StateOf(loaded.State, name), StateOf(core.State(), name)) << name;
  }
  // The patterns alone are compared here: the list is enabled on the saved page and disabled on
  // the loaded one.
  EXPECT_EQ(loaded.State.Items("Lb2"), core.State().Items("Lb2"));
  // Saves over the same file, so a load followed by a save must leave it unchanged.
  ASSERT_TRUE(Save(loaded.State));
  EXPECT_EQ(Written(), file);
}

struct TLoadCase {
  const char* Name;
  std::string File;
  // Pairs of a control's name and the text StateOf must give for it. Just the controls that matter
  // to the case are listed.
  std::vector<std::pair<std::string, std::string>> States;
};

// Brings the fixture's temporary tree and its Load together with a case, so both tests below run
// on the same list of files.
class SettingsLoadTest : public SettingsStoreTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(SettingsLoadTest, GivesTheDocumentedState) {
  FTree.WriteFile("Settings.ini", GetParam().File);
  TFakePage page;
  Load(page.State);
  // The name in the message tells which control of a case differs, since one file can set many.
  for (const auto& [name, state] : GetParam().States) EXPECT_EQ(StateOf(page.State, name), state) << name;
}

// The view shows every control as the loaded state holds it, the rules' enabled states included.
TEST_P(SettingsLoadTest, ShowsTheLoadedStateOnTheView) {
  FTree.WriteFile("Settings.ini", GetParam().File);
  TFakePage page;
  Load(page.State);
  // Goes through the whole table, so a control the case does not list must be shown correctly too.
  for (const TStoredControl& control : StoredControls()) {
    const std::string name(control.Name);
    EXPECT_EQ(StateOf(TShown{page.View}, name), StateOf(page.State, name)) << name;
  }
  // Repeats the case's own list against the view, because it may name controls outside the table,
  // such as Button8, that the loop above does not reach.
  for (const auto& [name, state] : GetParam().States)
    EXPECT_EQ(StateOf(TShown{page.View}, name), StateOf(page.State, name)) << name;
}

// A missing key and a bad value differ: without its key SpEdit becomes 10, while "12abc" leaves it
// at 2. A spin value that is a number but out of range is moved to the nearest limit, so 100000
// gives 99999, yet 2147483648 is past the largest int and counts as bad. A negative ComboBox1
// selects nothing, but a negative cb gives the first item. In the Lb2 line the empty, blank and
// tab pieces go, while "  b c " and the repeated "*.a" stay.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoadTest,
    ::testing::Values(
        TLoadCase{"EmptyFileGivesTheMissingKeyDefaults", "",
                  {{"cbRecurse", "-1"}, {"CbSaveReport", "-1"}, {"RadioButton1", "-1"},
                   {"cbxNoFileAgeCheck", "-1"}, {"ComboBox1", "0"}, {"cb", "0 disabled"},
                   {"SpEdit", "10"}, {"spEdit2", "10"}, {"spEdit3", "10"}, {"spBigDel", "10"},
                   {"spSmallDel", "10"}, {"Lb2", " disabled"}, {"ListBox1", " disabled"}}},
        TLoadCase{"BooleanReadings",
                  "[Settings]\ncbWorkBackg=7\ncbReduceMem=+0\ncbExit=TRUE\ncbBeep=tRuE\nCbSaveReport=False\n"
                  "cbxSimulateDeletion=123456789012345678901234567890\n",
                  {{"cbWorkBackg", "-1"}, {"cbReduceMem", "0"}, {"cbExit", "-1"}, {"cbBeep", "-1"},
                   {"CbSaveReport", "0"}, {"cbxSimulateDeletion", "-1"}}},
        TLoadCase{"BadValuesLeaveTheControl",
                  "[Settings]\ncbRecurse=yes\nCbSaveReport=\ncbExit=1.0\nComboBox1=one\nSpEdit=12abc\n"
                  "spEdit2=5 \nspEdit3=0x10\nspSmallDel=2147483648\n[Settings2]\nRadioButton1=\n",
                  {{"cbRecurse", "-1"}, {"CbSaveReport", "-1"}, {"cbExit", "0"}, {"ComboBox1", "0"},
                   {"SpEdit", "2"}, {"spEdit2", "2"}, {"spEdit3", "12"}, {"spSmallDel", "1"},
                   {"RadioButton1", "-1"}}},
        TLoadCase{"SpinValuesAreBroughtIntoRange",
                  "[Settings]\nSpEdit=100000\nspEdit2=-5\nspEdit3=0\nspBigDel=-2147483648\n"
                  "spSmallDel=2147483647\n",
                  {{"SpEdit", "99999"}, {"spEdit2", "0"}, {"spEdit3", "1"}, {"spBigDel", "-2147483648"},
                   {"spSmallDel", "2147483647"}}},
        TLoadCase{"ComboIndexAboveTheLastSelectsTheFirst", "[Settings]\nComboBox1=2\ncb=4\n[Settings2]\nRadioButton2=-1\n",
                  {{"ComboBox1", "0"}, {"cb", "0"}}},
        TLoadCase{"NegativeComboBox1SelectsNothing", "[Settings]\nComboBox1=-3\ncb=-1\n",
                  {{"ComboBox1", "-1"}, {"cb", "0 disabled"}}},
        TLoadCase{"WipeLevelRestoredLastWithTheSecureMethod",
                  "[Settings]\ncb=3\nComboBox1=1\n[Settings2]\nRadioButton1=0\nRadioButton2=-1\n",
                  {{"cb", "3"}, {"ComboBox1", "1"}, {"RadioButton1", "0"}, {"RadioButton2", "-1"},
                   {"Lb2", " disabled"}}},
        TLoadCase{"BadWipeLevelGivesTheFirst", "[Settings]\ncb=x\n[Settings2]\nRadioButton2=-1\n",
                  {{"cb", "0"}}},
        TLoadCase{"LaterOfTwoCheckedRadioButtonsWins",
                  "[Settings2]\nRadioButton1=-1\nRadioButton2=-1\nRadioButton3=0\ncbxNoFileAgeCheck=-1\n"
                  "cbxDelHour=-1\ncbSmallDel=0\n",
                  {{"RadioButton1", "0"}, {"RadioButton2", "-1"}, {"cb", "0"}, {"cbxNoFileAgeCheck", "0"},
                   {"cbxDelHour", "-1"}}},
        TLoadCase{"AllRadioButtonsOfAGroupAtZeroLeaveNoneChecked",
                  "[Settings2]\nRadioButton1=0\nRadioButton2=0\nRadioButton3=0\ncbxNoFileAgeCheck=0\n"
                  "cbxDelFileAge=0\ncbxDelUnmod=0\ncbxDelHour=0\ncbBigDel=0\ncbSmallDel=0\n",
                  {{"RadioButton1", "0"}, {"RadioButton2", "0"}, {"RadioButton3", "0"}, {"cb", "0 disabled"},
                   {"cbxNoFileAgeCheck", "0"}, {"cbxDelHour", "0"}}},
        TLoadCase{"RecurseOffDisablesAndUnchecksSkipMain", "[Settings]\ncbRecurse=0\ncbSkipMain=-1\n",
                  {{"cbRecurse", "0"}, {"cbSkipMain", "0 disabled"}}},
        TLoadCase{"SkipMainRestoredUnderRecurse", "[Settings]\ncbRecurse=-1\ncbSkipMain=-1\n",
                  {{"cbSkipMain", "-1"}}},
        TLoadCase{"ShutdownIsNeverRestored", "[Settings]\nCheckBox1=-1\n", {{"CheckBox1", "0"}}},
        TLoadCase{"CheckBox2OpensTheExclusionEditor", "[Settings]\nCheckBox2=-1\n",
                  {{"CheckBox2", "-1"}, {"ListBox1", ""}, {"Edit4", ""}, {"Button8", "0"}, {"Button9", "0"}}},
        TLoadCase{"PatternListsDropBlankPiecesOnly",
                  "[Wildcards]\nLb2=*.a|| |\t|  b c |*.A|*.a\n[WildcardExcl]\nListBox1=|x*\n",
                  {{"Lb2", "|*.a|  b c |*.A|*.a disabled"}, {"ListBox1", "|x* disabled"}}},
        TLoadCase{"NamesIgnoreCase", "[SETTINGS]\nCBEXIT=-1\n[settings2]\nradiobutton3=-1\n",
                  {{"cbExit", "-1"}, {"RadioButton3", "-1"}, {"RadioButton1", "0"}}}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
