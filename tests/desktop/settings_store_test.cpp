// Settings.ini on real files: the file a save writes, and the page state a load gives.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <utility>
#include <vector>

#include "page_filter_options.h"
#include "settings_page.h"
#include "settings_store.h"
#include "support/temp_tree.h"

// Failure messages show texts as text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
static void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(QStringLiteral("\", \"")).toStdString() << ']';
}

namespace {

struct TSplitCase {
  const char* Name;
  QString Text;
  QStringList Pieces;
};

class SplitDelimitedTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitDelimitedTest, GivesEveryPieceLiterally) {
  QStringList pieces{"left over"};
  SplitDelimited(u'|', GetParam().Text, pieces);
  EXPECT_EQ(pieces, GetParam().Pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitDelimitedTest,
    ::testing::Values(TSplitCase{"Empty", "", {""}}, TSplitCase{"OnePiece", "a b", {"a b"}},
                      TSplitCase{"LeadingDelimiter", "|a|b", {"", "a", "b"}},
                      TSplitCase{"TrailingDelimiter", "a|", {"a", ""}},
                      TSplitCase{"DelimiterOnly", "|", {"", ""}},
                      TSplitCase{"BlanksKept", "| a ||b ", {"", " a ", "", "b "}}),
    [](const auto& row) { return std::string(row.param.Name); });

// The state of a control as one text: a box "-1" or "0", a combo its index, a spin edit its value,
// a list its stored value; " disabled" added for a disabled control.
QString StateOf(const QWidget& control) {
  QString state;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
    state = button->isChecked() ? "-1" : "0";
  else if (const auto* combo = qobject_cast<const QComboBox*>(&control))
    state = QString::number(combo->currentIndex());
  else if (const auto* spin = qobject_cast<const QSpinBox*>(&control))
    state = QString::number(spin->value());
  else if (const auto* list = qobject_cast<const QListWidget*>(&control))
    state = PatternListValue(*list);
  return control.isEnabled() ? state : state + " disabled";
}

class SettingsStoreTest : public ::testing::Test {
protected:
  QString IniPath() const { return FromNativeString(FTree.Path("Settings.ini")); }
  template <typename TControl>
  TControl& Control(TSettingsPage& page, const char* name) {
    auto* control = page.findChild<TControl*>(QString::fromLatin1(name));
    if (!control) throw std::runtime_error(name);
    return *control;
  }
  QString State(TSettingsPage& page, const char* name) { return StateOf(Control<QWidget>(page, name)); }

  TTempTree FTree;
};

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
  TSettingsPage page;
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  EXPECT_EQ(FTree.Read("Settings.ini"), kDefaultFile);
  EXPECT_EQ(FTree.CountEntries(), 1u);
}

TEST_F(SettingsStoreTest, SavingWritesEveryStateInItsForm) {
  TSettingsPage page;
  Control<QCheckBox>(page, "CheckBox1").setChecked(true);
  Control<QRadioButton>(page, "RadioButton2").setChecked(true);
  Control<QComboBox>(page, "cb").setCurrentIndex(3);
  Control<QComboBox>(page, "ComboBox1").setCurrentIndex(-1);
  Control<QRadioButton>(page, "cbSmallDel").setChecked(true);
  Control<QSpinBox>(page, "spSmallDel").setValue(-2147483647 - 1);
  Control<QListWidget>(page, "Lb2").addItems({"*.txt", " a b "});
  Control<QListWidget>(page, "ListBox1").addItem("*x");
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  const std::string file = FTree.Read("Settings.ini");
  EXPECT_EQ(file.find("CheckBox1"), std::string::npos);
  for (const char* line : {"\ncb=3\n", "\nComboBox1=-1\n", "\nspSmallDel=-2147483648\n", "\nRadioButton1=0\n",
                           "\nRadioButton2=-1\n", "\ncbSmallDel=-1\n", "\nLb2=|*.txt| a b \n",
                           "\nListBox1=|*x\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(SettingsStoreTest, SkipMainIsLeftUnwrittenWhileRecurseIsOff) {
  TSettingsPage page;
  Control<QCheckBox>(page, "cbRecurse").setChecked(false);
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  EXPECT_EQ(FTree.Read("Settings.ini").find("cbSkipMain"), std::string::npos);

  Control<QCheckBox>(page, "cbRecurse").setChecked(true);
  Control<QCheckBox>(page, "cbSkipMain").setChecked(true);
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  Control<QCheckBox>(page, "cbRecurse").setChecked(false);
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  const std::string file = FTree.Read("Settings.ini");
  EXPECT_NE(file.find("cbxAutoOpenFailedDeletionsFolder=0\ncbSkipMain=-1\n[Settings2]"), std::string::npos)
      << "added at the end of its section, then kept while disabled";
  EXPECT_NE(file.find("cbRecurse=0\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, SavingFailsWhereNoFileCanBeWritten) {
  TSettingsPage page;
  EXPECT_FALSE(SaveSettings(page, FromNativeString(FTree.Path("missing/Settings.ini"))));
  EXPECT_FALSE(FTree.Exists("missing"));
}

TEST_F(SettingsStoreTest, NoFileLeavesTheDesignState) {
  TSettingsPage page;
  LoadSettings(page, IniPath());
  ASSERT_TRUE(SaveSettings(page, IniPath()));
  EXPECT_EQ(FTree.Read("Settings.ini"), kDefaultFile);
}

TEST_F(SettingsStoreTest, ASavedPageLoadsBackTheSame) {
  TSettingsPage saved;
  Control<QCheckBox>(saved, "cbBeep").setChecked(true);
  Control<QCheckBox>(saved, "CheckBox2").setChecked(true);
  Control<QRadioButton>(saved, "RadioButton2").setChecked(true);
  Control<QComboBox>(saved, "cb").setCurrentIndex(2);
  Control<QComboBox>(saved, "ComboBox1").setCurrentIndex(1);
  Control<QRadioButton>(saved, "cbxDelUnmod").setChecked(true);
  Control<QSpinBox>(saved, "spEdit2").setValue(999999);
  Control<QListWidget>(saved, "Lb2").addItems({QStringLiteral("*\u00E9t\u00E9*"), "* a*"});
  Control<QListWidget>(saved, "ListBox1").addItem("*.tmp");
  ASSERT_TRUE(SaveSettings(saved, IniPath()));
  const std::string file = FTree.Read("Settings.ini");

  TSettingsPage loaded;
  LoadSettings(loaded, IniPath());
  for (QWidget* control : saved.findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
    EXPECT_EQ(StateOf(*control), StateOf(Control<QWidget>(loaded, control->objectName().toLatin1())))
        << control->objectName().toStdString();
  }
  ASSERT_TRUE(SaveSettings(loaded, IniPath()));
  EXPECT_EQ(FTree.Read("Settings.ini"), file);
}

struct TLoadCase {
  const char* Name;
  std::string File;
  std::vector<std::pair<const char*, QString>> States;
};

class SettingsLoadTest : public SettingsStoreTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(SettingsLoadTest, GivesTheDocumentedState) {
  FTree.WriteFile("Settings.ini", GetParam().File);
  TSettingsPage page;
  LoadSettings(page, IniPath());
  for (const auto& [name, state] : GetParam().States) EXPECT_EQ(State(page, name), state) << name;
}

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
