// The settings page on real widgets: its design state, its rules and its two pattern editors.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <limits>

#include "settings_page.h"

// Failure messages show texts as text.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
static void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '[' << texts.join(QStringLiteral("\", \"")).toStdString() << ']';
}

namespace {

class SettingsPageTest : public ::testing::Test {
protected:
  template <typename TControl>
  TControl* Find(const char* name) {
    auto* control = FPage.findChild<TControl*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
  QRadioButton* Radio(const char* name) { return Find<QRadioButton>(name); }
  QWidget* Widget(const char* name) { return Find<QWidget>(name); }
  QStringList Entries(const char* listName) {
    QListWidget* list = Find<QListWidget>(listName);
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) entries.append(list->item(row)->text());
    return entries;
  }
  // Shows the page with the sheet that holds the control, so that it takes clicks and keys.
  void ShowSheet(const char* pageControl1Sheet, const char* pageControl2Sheet = nullptr) {
    FPage.show();
    FPage.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FPage));
    Find<QTabWidget>("PageControl1")->setCurrentWidget(Widget(pageControl1Sheet));
    if (pageControl2Sheet) Find<QTabWidget>("PageControl2")->setCurrentWidget(Widget(pageControl2Sheet));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // place the newly shown sheet
  }
  // On the box or the round button itself: a check box or radio button takes clicks only there
  // and on its caption, not on the rest of its row.
  void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  QLabel* LabelWithText(const QString& text) {
    for (QLabel* label : FPage.findChildren<QLabel*>())
      if (label->text() == text) return label;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  TSettingsPage FPage;
};

TEST_F(SettingsPageTest, IsTheSettingsSheetWithItsPagesInOrder) {
  EXPECT_EQ(FPage.objectName(), "TabSheet2");
  struct TSheet {
    const char* PageControl;
    int Index;
    const char* Name;
    const char* Caption;
  };
  for (const TSheet& sheet : {TSheet{"PageControl1", 0, "TabSheet5", "  General  "},
                              TSheet{"PageControl1", 1, "TabSheet3", "  Deletion  "},
                              TSheet{"PageControl1", 2, "TabSheet12", " Testing "},
                              TSheet{"PageControl1", 3, "TabSheet7", "  Reports  "},
                              TSheet{"PageControl2", 0, "TabSheet4", " Deletion "},
                              TSheet{"PageControl2", 1, "TabSheet9", " File Match "},
                              TSheet{"PageControl2", 2, "TabSheet8", " Additional Filters "},
                              TSheet{"PageControl2", 3, "TabSheet11", " Exclusions "}}) {
    auto* pages = Find<QTabWidget>(sheet.PageControl);
    EXPECT_EQ(pages->tabText(sheet.Index), sheet.Caption);
    EXPECT_EQ(pages->widget(sheet.Index)->objectName(), sheet.Name);
  }
}

TEST_F(SettingsPageTest, StartsInTheDesignState) {
  for (const char* name : {"cbWorkBackg", "cbReduceMem", "CheckBox1", "cbExit", "cbBeep", "cbSkipMain",
                           "CheckBox2", "cbxSimulateDeletion", "cbxAutoOpenSimulationFolder",
                           "cbxAutoOpenFailedDeletionsFolder"})
    EXPECT_FALSE(Box(name)->isChecked()) << name;
  EXPECT_TRUE(Box("cbRecurse")->isChecked());
  EXPECT_TRUE(Box("CbSaveReport")->isChecked());
  EXPECT_TRUE(Box("cbSkipMain")->isEnabled());
  EXPECT_TRUE(Radio("RadioButton1")->isChecked());
  EXPECT_TRUE(Radio("cbxNoFileAgeCheck")->isChecked());
  auto* level = Find<QComboBox>("cb");
  EXPECT_FALSE(level->isEnabled());
  EXPECT_EQ(level->currentIndex(), 0);
  EXPECT_EQ(level->count(), 4);
  EXPECT_EQ(level->itemText(3), "Gutmann (35 Passes)");
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentIndex(), 0);
  for (const char* name : {"Lb2", "Edit3", "Button4", "Button5"}) {
    EXPECT_TRUE(Widget(name)->isHidden()) << name;
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
  }
  for (const char* name : {"ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
  EXPECT_TRUE(Box("CheckBox2")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>("Edit4")->toolTip(), "Example: */file.txt or *.pdf");
  EXPECT_EQ(Find<QPushButton>("btnOpenSimulationFolder")->text(), "Open Logs Folder...");
  EXPECT_EQ(Find<QPushButton>("btnOpenFailedDeletionsFolder")->text(), "Open Logs Folder...");
}

struct TSpinCase {
  const char* Name;
  int Minimum;
  int Maximum;
  int Value;
};

class SettingsPageSpinTest : public SettingsPageTest,
                             public ::testing::WithParamInterface<TSpinCase> {};

TEST_P(SettingsPageSpinTest, HasItsRangeAndDefault) {
  auto* spin = Find<QSpinBox>(GetParam().Name);
  EXPECT_EQ(spin->minimum(), GetParam().Minimum);
  EXPECT_EQ(spin->maximum(), GetParam().Maximum);
  EXPECT_EQ(spin->value(), GetParam().Value);
  EXPECT_TRUE(spin->isEnabled());
}

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(SpinEdits, SettingsPageSpinTest,
                         ::testing::Values(TSpinCase{"SpEdit", 0, 99999, 2}, TSpinCase{"spEdit2", 0, 999999, 2},
                                           TSpinCase{"spEdit3", 1, 999999999, 12},
                                           TSpinCase{"spBigDel", kMinInt, kMaxInt, 1},
                                           TSpinCase{"spSmallDel", kMinInt, kMaxInt, 1}),
                         [](const auto& row) { return std::string(row.param.Name); });

struct TSpinTextCase {
  const char* Name;
  const char* Spin;
  const char* Typed;
  int Value;
};

class SettingsPageSpinTextTest : public SettingsPageTest,
                                 public ::testing::WithParamInterface<TSpinTextCase> {};

TEST_P(SettingsPageSpinTextTest, IsCorrectedWhenTheBoxLosesTheFocus) {
  ShowSheet("TabSheet3", "TabSheet8");
  auto* spin = Find<QSpinBox>(GetParam().Spin);
  spin->setFocus();
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_Delete);
  QTest::keyClicks(spin, GetParam().Typed);
  Radio("cbxDelHour")->setFocus();
  EXPECT_EQ(spin->value(), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsPageSpinTextTest,
    ::testing::Values(TSpinTextCase{"BelowTheRange", "spEdit3", "0", 1},
                      TSpinTextCase{"EmptyIsTheLowerBound", "spEdit3", "", 1},
                      TSpinTextCase{"EmptyByteCountIsZero", "spBigDel", "", 0},
                      TSpinTextCase{"NegativeByteCount", "spSmallDel", "-12", -12},
                      TSpinTextCase{"InRange", "SpEdit", "99999", 99999}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(SettingsPageTest, OnlyTheSecureMethodEnablesTheWipeLevel) {
  ShowSheet("TabSheet3", "TabSheet4");
  auto* level = Find<QComboBox>("cb");
  Click(Radio("RadioButton2"));
  EXPECT_TRUE(level->isEnabled());
  Click(Radio("RadioButton3"));
  EXPECT_FALSE(level->isEnabled());
  Click(Radio("RadioButton2"));
  Click(Radio("RadioButton1"));
  EXPECT_FALSE(level->isEnabled());
  Radio("RadioButton2")->setChecked(true);  // from code, as loading does
  EXPECT_TRUE(level->isEnabled());
}

TEST_F(SettingsPageTest, RecurseGovernsSkipMain) {
  ShowSheet("TabSheet3", "TabSheet4");
  QCheckBox* recurse = Box("cbRecurse");
  QCheckBox* skipMain = Box("cbSkipMain");
  Click(skipMain);
  ASSERT_TRUE(skipMain->isChecked());
  Click(recurse);
  EXPECT_FALSE(skipMain->isEnabled());
  EXPECT_FALSE(skipMain->isChecked());
  Click(recurse);
  EXPECT_TRUE(skipMain->isEnabled());
  EXPECT_FALSE(skipMain->isChecked());
  recurse->setChecked(false);
  EXPECT_FALSE(skipMain->isEnabled());
}

TEST_F(SettingsPageTest, CheckBox2GovernsTheExclusionEditor) {
  ShowSheet("TabSheet3", "TabSheet11");
  Click(Box("CheckBox2"));
  for (const char* name : {"ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_TRUE(Widget(name)->isEnabled()) << name;
  Click(Box("CheckBox2"));
  for (const char* name : {"ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
}

TEST_F(SettingsPageTest, TheUsersChoiceOfComboBox1ShowsOrHidesTheWildcardEditor) {
  ShowSheet("TabSheet3", "TabSheet9");
  auto* mode = Find<QComboBox>("ComboBox1");
  const QList<QWidget*> editor{Widget("Lb2"), Widget("Edit3"), Widget("Button4"), Widget("Button5"),
                               LabelWithText("Manage Wildcards:")};
  mode->setCurrentIndex(1);  // from code: no handler runs
  EXPECT_TRUE(Widget("Lb2")->isHidden());
  mode->setCurrentIndex(0);
  mode->setFocus();
  QTest::keyClick(mode, Qt::Key_Down);
  ASSERT_EQ(mode->currentIndex(), 1);
  for (QWidget* control : editor) EXPECT_TRUE(control->isVisible());
  for (QWidget* control : editor) EXPECT_TRUE(control->isEnabled());
  QTest::keyClick(mode, Qt::Key_Up);
  for (QWidget* control : editor) EXPECT_TRUE(control->isHidden());
  EXPECT_TRUE(Widget("Lb2")->isEnabled());
}

TEST_F(SettingsPageTest, TabSheet2ShowTurnsToTheGeneralPage) {
  auto* pages = Find<QTabWidget>("PageControl1");
  pages->setCurrentIndex(3);
  FPage.TabSheet2Show();
  EXPECT_EQ(pages->currentIndex(), 0);
}

// Each editor: the edit box, its Add and Remove buttons, its list, and the sheets that show it.
struct TEditor {
  const char* Edit;
  const char* Add;
  const char* Remove;
  const char* List;
};
constexpr TEditor kWildcardEditor{"Edit3", "Button4", "Button5", "Lb2"};
constexpr TEditor kExclusionEditor{"Edit4", "Button8", "Button9", "ListBox1"};

const QString kUmlaut = QStringLiteral("*.\u00E4");

class PatternEditorTest : public SettingsPageTest {
protected:
  // Both editors open, each holding "*.txt" and "*.ä".
  void SetUp() override {
    ShowSheet("TabSheet3", "TabSheet9");
    FPage.UpdateWildcardEditor();
    Box("CheckBox2")->setChecked(true);
    for (const TEditor& editor : {kWildcardEditor, kExclusionEditor})
      Find<QListWidget>(editor.List)->addItems({"*.txt", kUmlaut});
  }
  void Type(const TEditor& editor, const QString& text) {
    ShowSheet("TabSheet3", editor.List == kWildcardEditor.List ? "TabSheet9" : "TabSheet11");
    Find<QLineEdit>(editor.Edit)->setText(text);
  }
};

struct TAddCase {
  const char* Name;
  QString Typed;
  QStringList Expected;
};

class PatternEditorAddTest : public PatternEditorTest, public ::testing::WithParamInterface<TAddCase> {};

TEST_P(PatternEditorAddTest, AddsAtTheTopOrDropsAndClearsTheBox) {
  for (const TEditor& editor : {kWildcardEditor, kExclusionEditor}) {
    Type(editor, GetParam().Typed);
    Click(Find<QPushButton>(editor.Add));
    EXPECT_EQ(Entries(editor.List), GetParam().Expected) << editor.List;
    EXPECT_TRUE(Find<QLineEdit>(editor.Edit)->text().isEmpty()) << editor.Edit;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternEditorAddTest,
    ::testing::Values(
        TAddCase{"Star", "*.pdf", {"*.pdf", "*.txt", kUmlaut}},
        TAddCase{"QuestionMark", "a?c", {"a?c", "*.txt", kUmlaut}},
        TAddCase{"TrimmedOfBlanksAndControls", QStringLiteral(" \t*.log\x01 "), {"*.log", "*.txt", kUmlaut}},
        TAddCase{"BlanksInsideKept", "my *.doc", {"my *.doc", "*.txt", kUmlaut}},
        TAddCase{"NoWildcard", "file.txt", {"*.txt", kUmlaut}},
        TAddCase{"Blank", "   ", {"*.txt", kUmlaut}},
        TAddCase{"DuplicateInOtherCase", "*.TXT", {"*.txt", kUmlaut}},
        TAddCase{"DuplicateAfterTrimming", " *.txt ", {"*.txt", kUmlaut}},
        TAddCase{"OnlyAsciiLettersFold", QStringLiteral("*.\u00C4"), {QStringLiteral("*.\u00C4"), "*.txt", kUmlaut}},
        TAddCase{"InvalidMaskOpenSet", "*[ab", {"*.txt", kUmlaut}},
        TAddCase{"InvalidMaskEmptySet", "*[]", {"*.txt", kUmlaut}},
        TAddCase{"ListDelimiter", "*a|b", {"*.txt", kUmlaut}},
        TAddCase{"LineBreakInside", QStringLiteral("*a\nb"), {"*.txt", kUmlaut}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(PatternEditorTest, EnterInTheEditBoxPressesAdd) {
  for (const TEditor& editor : {kWildcardEditor, kExclusionEditor}) {
    Type(editor, "*.bak");
    QTest::keyClick(Find<QLineEdit>(editor.Edit), Qt::Key_Return);
    EXPECT_EQ(Entries(editor.List), QStringList({"*.bak", "*.txt", kUmlaut})) << editor.List;
  }
}

TEST_F(PatternEditorTest, EnterOnTheFocusedAddButtonPressesItOnce) {
  for (const TEditor& editor : {kWildcardEditor, kExclusionEditor}) {
    Type(editor, "*.bak");
    auto* add = Find<QPushButton>(editor.Add);
    int clicks = 0;
    QObject::connect(add, &QPushButton::clicked, [&clicks] { ++clicks; });
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Enter);
    EXPECT_EQ(clicks, 1) << editor.Add;
    EXPECT_EQ(Entries(editor.List), QStringList({"*.bak", "*.txt", kUmlaut})) << editor.List;
  }
}

TEST_F(PatternEditorTest, RemoveTakesTheSelectedEntryOnly) {
  for (const TEditor& editor : {kWildcardEditor, kExclusionEditor}) {
    auto* list = Find<QListWidget>(editor.List);
    list->clear();
    list->addItems({"*.txt", "*.a", "*.b"});
    auto* remove = Find<QPushButton>(editor.Remove);
    ShowSheet("TabSheet3", editor.List == kWildcardEditor.List ? "TabSheet9" : "TabSheet11");
    Click(remove);
    EXPECT_EQ(Entries(editor.List), QStringList({"*.txt", "*.a", "*.b"})) << "nothing selected";
    list->setCurrentRow(1);
    Click(remove);
    EXPECT_EQ(Entries(editor.List), QStringList({"*.txt", "*.b"}));
    Click(remove);
    EXPECT_EQ(Entries(editor.List), QStringList({"*.txt", "*.b"})) << "the removed entry's neighbour";
  }
}

struct TFilterCase {
  const char* Button;
  const char* Spin;
  TFileFilterKind Kind;
};

class SettingsPageFilterTest : public SettingsPageTest,
                               public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(SettingsPageFilterTest, FilterOptionsReadTheCheckedButtonAndItsValue) {
  const TFilterOptions& options = FPage.FilterOptions();
  Radio(GetParam().Button)->setChecked(true);
  if (GetParam().Spin) Find<QSpinBox>(GetParam().Spin)->setValue(93);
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
  const TFilterOptions& options = FPage.FilterOptions();
  EXPECT_FALSE(options.ExclusionsEnabled());
  EXPECT_FALSE(options.WildcardMode());
  Box("CheckBox2")->setChecked(true);
  Find<QListWidget>("ListBox1")->addItems({"*.tmp", QStringLiteral("*\u00E9")});
  Find<QComboBox>("ComboBox1")->setCurrentIndex(1);
  Find<QListWidget>("Lb2")->addItem("*.log");
  EXPECT_TRUE(options.ExclusionsEnabled());
  EXPECT_EQ(options.Exclusions(), (std::vector<NativeString>{NTEXT("*.tmp"), NTEXT("*\u00E9")}));
  EXPECT_TRUE(options.WildcardMode());
  EXPECT_EQ(options.Wildcards(), std::vector<NativeString>{NTEXT("*.log")});
  Find<QComboBox>("ComboBox1")->setCurrentIndex(-1);
  EXPECT_FALSE(options.WildcardMode());
}

TEST_F(SettingsPageTest, NoCheckedFilterButtonIsNoFilter) {
  Radio("cbxDelHour")->setChecked(true);
  Radio("cbxDelHour")->setAutoExclusive(false);
  Radio("cbxDelHour")->setChecked(false);
  EXPECT_EQ(FPage.FilterOptions().FilterKind(), fkNone);
  EXPECT_EQ(FPage.FilterOptions().FilterValue(), 0);
}

}  // namespace
