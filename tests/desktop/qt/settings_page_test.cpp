// The settings page's Qt face on real widgets: its sheets, the design state of its controls, what
// Qt itself does with typed text and keys, and clicks that reach the core's page rules and editors.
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
#include <string>
#include <vector>

#include "qt_test_support.h"
#include "qt_text.h"
#include "settings_page.h"
#include "settings_page_widget.h"
#include "settings_store.h"
#include "support/native_text.h"
#include "utf8_text.h"

namespace {

// Tests run a real settings widget together with the core that holds its page rules, and a fresh
// pair is built for each test. A test finds controls by objectName, acts on them with simulated
// clicks and keys or with plain setters, and then reads the outcome from the controls or from the
// core's State() and Values(). Tests that send mouse or key input first call ShowSheet, since the
// control must lie on a shown, laid-out sheet of an active window. The derived fixtures add tables
// of cases or two pattern lists loaded from settings text.
class SettingsPageWidgetTest : public ::testing::Test {
protected:
  SettingsPageWidgetTest() { FWidget.ConnectTo(FCore); }

  template <typename TControl>
  TControl* Find(const char* name) {
    // The type is part of the search: a control with this objectName but of another class counts
    // as missing.
    return FindNamed<TControl>(FWidget, name);
  }
  QCheckBox* Box(const char* name) { return Find<QCheckBox>(name); }
  QRadioButton* Radio(const char* name) { return Find<QRadioButton>(name); }
  QWidget* Widget(const char* name) { return Find<QWidget>(name); }
  // Shows the page with the sheet that holds the control, so that it takes clicks and keys.
  void ShowSheet(const char* pageControl1Sheet, const char* pageControl2Sheet = nullptr) {
    FWidget.show();
    FWidget.activateWindow();
    // Qt gives keyboard focus only within an active window, so setFocus and the focus changes in
    // the tests depend on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&FWidget));
    Find<QTabWidget>("PageControl1")->setCurrentWidget(Widget(pageControl1Sheet));
    if (pageControl2Sheet) Find<QTabWidget>("PageControl2")->setCurrentWidget(Widget(pageControl2Sheet));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // place the newly shown sheet
  }
  // On the box or the round button itself: a check box or radio button takes clicks only there
  // and on its caption, not on the rest of its row.
  void Click(QAbstractButton* button) {
    // The point is relative to the button: 6 pixels from the left edge and halfway down, so one 20
    // pixels high is clicked at (6, 10). The height is right only after the sheet has been laid
    // out, hence ShowSheet comes first.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  // The label on sheet `sheet` that shows `text`.
  QLabel* LabelWithText(const char* sheet, const QString& text) {
    // For labels the tests know by their caption alone; the first match wins.
    for (QLabel* label : Widget(sheet)->findChildren<QLabel*>())
      if (label->text() == text) return label;
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  // The order of these two members matters: the core is built on a reference to the widget, so the
  // widget must come first. The constructor's ConnectTo runs when both exist.
  TSettingsPageWidget FWidget;
  TSettingsPage FCore{FWidget};
};

TEST_F(SettingsPageWidgetTest, IsTheSettingsSheetWithItsPagesInOrder) {
  EXPECT_EQ(FWidget.objectName(), "TabSheet2");
  struct TSheet {
    const char* PageControl;
    int Index;
    const char* Name;
    const char* Caption;
  };
  // Captions are compared with their padding spaces. The indexes matter beyond this test, as
  // others turn to a page by number.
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

TEST_F(SettingsPageWidgetTest, StartsInTheDesignState) {
  for (const char* name : {"cbWorkBackg", "cbReduceMem", "CheckBox1", "cbExit", "cbBeep", "cbSkipMain",
                           "CheckBox2", "cbxSimulateDeletion", "cbxAutoOpenSimulationFolder",
                           "cbxAutoOpenFailedDeletionsFolder"})
    EXPECT_FALSE(Box(name)->isChecked()) << name;
  EXPECT_TRUE(Box("cbRecurse")->isChecked());
  EXPECT_TRUE(Box("CbSaveReport")->isChecked());
  // Enabled because cbRecurse starts checked; RecurseGovernsSkipMain shows the rule that ties
  // them.
  EXPECT_TRUE(Box("cbSkipMain")->isEnabled());
  EXPECT_TRUE(Radio("RadioButton1")->isChecked());
  EXPECT_TRUE(Radio("cbxNoFileAgeCheck")->isChecked());
  auto* level = Find<QComboBox>("cb");
  // RadioButton1 is the starting choice; the level list opens once RadioButton2 is checked.
  EXPECT_FALSE(level->isEnabled());
  EXPECT_EQ(level->currentIndex(), 0);
  EXPECT_EQ(level->count(), 4);
  EXPECT_EQ(level->itemText(3), "Gutmann (35 Passes)");
  EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentIndex(), 0);
  for (const char* name : {"Lb2", "Edit3", "Button4", "Button5"}) {
    // The page is never shown in this test, so isVisible would be false for every control;
    // isHidden tells which ones were hidden on their own account.
    EXPECT_TRUE(Widget(name)->isHidden()) << name;
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
  }
  // This editor stays in view but disabled until CheckBox2 is checked, unlike the wildcard editor
  // above, which is hidden as well.
  for (const char* name : {"ListBox1", "Edit4", "Button8", "Button9"})
    EXPECT_FALSE(Widget(name)->isEnabled()) << name;
  EXPECT_TRUE(Box("CheckBox2")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>("Edit4")->toolTip(), "Example: */file.txt or *.pdf");
  EXPECT_EQ(Find<QPushButton>("btnOpenSimulationFolder")->text(), "&Open Logs Folder...");
  EXPECT_EQ(Find<QPushButton>("btnOpenFailedDeletionsFolder")->text(), "&Open Logs Folder...");
}

// Name serves both as the objectName to look up, where case counts ("SpEdit" but "spEdit2"), and
// as the suffix of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TSpinCase {
  const char* Name;
  int Minimum;
  int Maximum;
  int Value;
};

class SettingsPageWidgetSpinTest : public SettingsPageWidgetTest,
                                   public ::testing::WithParamInterface<TSpinCase> {};

// A plain QSpinBox runs from 0 to 99, so each of these ranges has to be set by the page itself.
TEST_P(SettingsPageWidgetSpinTest, HasItsRangeAndDefault) {
  auto* spin = Find<QSpinBox>(GetParam().Name);
  EXPECT_EQ(spin->minimum(), GetParam().Minimum);
  EXPECT_EQ(spin->maximum(), GetParam().Maximum);
  EXPECT_EQ(spin->value(), GetParam().Value);
  EXPECT_TRUE(spin->isEnabled());
}

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(SpinEdits, SettingsPageWidgetSpinTest,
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

class SettingsPageWidgetSpinTextTest : public SettingsPageWidgetTest,
                                       public ::testing::WithParamInterface<TSpinTextCase> {};

TEST_P(SettingsPageWidgetSpinTextTest, IsCorrectedWhenTheBoxLosesTheFocus) {
  ShowSheet("TabSheet3", "TabSheet8");
  auto* spin = Find<QSpinBox>(GetParam().Spin);
  spin->setFocus();
  spin->selectAll();
  // Clears the box before typing. The cases with empty text rely on it, since keyClicks then sends
  // nothing.
  QTest::keyClick(spin, Qt::Key_Delete);
  QTest::keyClicks(spin, GetParam().Typed);
  // QSpinBox lets unfinished text stand while it is edited and corrects it when the focus leaves,
  // so the value is read only after this move to another control on the same sheet.
  Radio("cbxDelHour")->setFocus();
  EXPECT_EQ(spin->value(), GetParam().Value);
}

// spEdit3 starts at 12 with a minimum of 1, so an empty box ending at 1 shows that the old value
// is not restored. spBigDel starts at 1 and its minimum is the lowest int, yet an empty box there
// gives 0, not that minimum. "-12" can be typed only because spSmallDel allows negative numbers.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsPageWidgetSpinTextTest,
    ::testing::Values(TSpinTextCase{"BelowTheRange", "spEdit3", "0", 1},
                      TSpinTextCase{"EmptyIsTheLowerBound", "spEdit3", "", 1},
                      TSpinTextCase{"EmptyByteCountIsZero", "spBigDel", "", 0},
                      TSpinTextCase{"NegativeByteCount", "spSmallDel", "-12", -12},
                      TSpinTextCase{"InRange", "SpEdit", "99999", 99999}),
    [](const auto& row) { return std::string(row.param.Name); });

// The rules themselves are the core's; a box set by code outside the core reaches it as a click
// does, as Qt raises toggled for both.
TEST_F(SettingsPageWidgetTest, ARadioButtonSetByCodeReachesThePageRules) {
  ShowSheet("TabSheet3", "TabSheet4");
  Radio("RadioButton2")->setChecked(true);
  EXPECT_TRUE(Find<QComboBox>("cb")->isEnabled());
  EXPECT_TRUE(FCore.State().Checked("RadioButton2"));
  // Checking one button of the group unchecks the other, and the core's state must agree on both.
  EXPECT_FALSE(FCore.State().Checked("RadioButton1"));
}

TEST_F(SettingsPageWidgetTest, RecurseGovernsSkipMain) {
  ShowSheet("TabSheet3", "TabSheet4");
  QCheckBox* recurse = Box("cbRecurse");
  QCheckBox* skipMain = Box("cbSkipMain");
  // Checked first, so that there is a mark for the next click to clear.
  Click(skipMain);
  ASSERT_TRUE(skipMain->isChecked());
  Click(recurse);
  EXPECT_FALSE(skipMain->isEnabled());
  EXPECT_FALSE(skipMain->isChecked());
  // Turning recursion back on enables cbSkipMain again but does not bring back its earlier mark.
  Click(recurse);
  EXPECT_TRUE(skipMain->isEnabled());
  EXPECT_FALSE(skipMain->isChecked());
  recurse->setChecked(false);  // from code
  EXPECT_FALSE(skipMain->isEnabled());
}

const QString kPatternHint = QStringLiteral("Enter wildcard to match full filename (allowed ? and * chars):");

// Only a pick by the user runs ComboBox1's handler; an index set by code leaves the editor alone.
TEST_F(SettingsPageWidgetTest, TheUsersChoiceOfComboBox1ShowsOrHidesTheWildcardEditor) {
  ShowSheet("TabSheet3", "TabSheet9");
  auto* mode = Find<QComboBox>("ComboBox1");
  const QList<QWidget*> editor{Widget("Lb2"), Widget("Edit3"), Widget("Button4"), Widget("Button5"),
                               LabelWithText("TabSheet9", "Manage Wildcards:"),
                               LabelWithText("TabSheet9", kPatternHint)};
  // setCurrentIndex raises currentIndexChanged but not activated, which Qt keeps for a choice made
  // by the user.
  mode->setCurrentIndex(1);  // from code
  EXPECT_TRUE(Widget("Lb2")->isHidden());
  // Back to the first item, so that the Down key below moves from 0 to 1 and counts as a pick.
  mode->setCurrentIndex(0);
  mode->setFocus();
  QTest::keyClick(mode, Qt::Key_Down);
  ASSERT_EQ(mode->currentIndex(), 1);
  for (QWidget* control : editor) EXPECT_TRUE(control->isVisible());
  for (QWidget* control : editor) EXPECT_TRUE(control->isEnabled());
  EXPECT_TRUE(FCore.Values().WildcardMode());
  QTest::keyClick(mode, Qt::Key_Up);
  for (QWidget* control : editor) EXPECT_TRUE(control->isHidden());
  // Leaving wildcard mode only hides the editor. Its list stays enabled, unlike in the design
  // state, where it is both hidden and disabled.
  EXPECT_TRUE(Widget("Lb2")->isEnabled());
  EXPECT_FALSE(FCore.Values().WildcardMode());
}

TEST_F(SettingsPageWidgetTest, ATypedValueReachesTheFilterValues) {
  ShowSheet("TabSheet3", "TabSheet8");
  Click(Radio("cbxDelHour"));
  auto* spin = Find<QSpinBox>("spEdit3");
  spin->setFocus();
  spin->selectAll();
  // The digits replace the selected text, and the value follows each key: 4, then 48. Both lie in
  // the range, so no loss of focus is needed before the core reads it.
  QTest::keyClicks(spin, "48");
  EXPECT_EQ(FCore.Values().FilterKind(), fkOlderThanHours);
  EXPECT_EQ(FCore.Values().FilterValue(), 48);
}

TEST_F(SettingsPageWidgetTest, TabSheet2ShowTurnsToTheGeneralPage) {
  auto* pages = Find<QTabWidget>("PageControl1");
  // Starts away from the General page, so that the return to index 0 is a visible change.
  pages->setCurrentIndex(3);
  FCore.TabSheet2Show();
  EXPECT_EQ(pages->currentIndex(), 0);
}

// Each editor: the edit box, its Add and Remove buttons, its list, and the sheet that shows it.
struct TEditor {
  const char* Edit;
  const char* Add;
  const char* Remove;
  const char* List;
  const char* Sheet;
};
// Both editors are expected to behave alike, so each test below runs the same steps on the two
// rows; the lists are separate, and each round starts from its own loaded patterns.
constexpr TEditor kEditors[] = {{"Edit3", "Button4", "Button5", "Lb2", "TabSheet9"},
                                {"Edit4", "Button8", "Button9", "ListBox1", "TabSheet11"}};

const NativeString kUmlaut = U(u8"*.\u00E4");

class PatternEditorWidgetTest : public SettingsPageWidgetTest {
protected:
  // Both editors open, each holding "*.txt" and "*.ä", as a loaded file gives them.
  void SetUp() override {
    FCore.UpdateWildcardEditor();
    // Enables the second editor, whose controls start disabled; a disabled button would ignore the
    // clicks.
    Box("CheckBox2")->setChecked(true);
    // In the settings text a list is one value with "|" before each pattern, so "|*.txt|*.ä" gives
    // two rows. The text is turned into UTF-8 for TIniFile.
    FCore.Load(TIniFile(Utf8FromNative(U(u8"[Wildcards]\nLb2=|*.txt|*.\u00E4\n[WildcardExcl]\nListBox1=|*.txt|*.\u00E4\n"))));
  }
  // Rows are read from top to bottom, so comparisons with the result check the order as well as
  // the content.
  std::vector<NativeString> Items(const TEditor& editor) {
    std::vector<NativeString> items;
    const auto* list = Find<QListWidget>(editor.List);
    for (int row = 0; row < list->count(); ++row) items.push_back(FromQt(list->item(row)->text()));
    return items;
  }
  void Type(const TEditor& editor, const QString& text) {
    // The two editors lie on different sheets, so the right one is brought up each time before its
    // button or box gets input.
    ShowSheet("TabSheet3", editor.Sheet);
    Find<QLineEdit>(editor.Edit)->setText(text);
  }
};

// The accepted patterns themselves are the core's; these show the real buttons reach it, and the
// text comes back unchanged.
TEST_F(PatternEditorWidgetTest, AddsAtTheTopOrDropsAndClearsTheBox) {
  for (const TEditor& editor : kEditors) {
    Type(editor, QStringLiteral(" *.\u00C4 "));
    Click(Find<QPushButton>(editor.Add));
    // The spaces around the pattern are gone, and "*.Ä" is added although "*.ä" is in the list:
    // the two count as different.
    EXPECT_EQ(Items(editor), (std::vector<NativeString>{U(u8"*.\u00C4"), N("*.txt"), kUmlaut}))
        << editor.List;
    EXPECT_TRUE(Find<QLineEdit>(editor.Edit)->text().isEmpty()) << editor.Edit;
    Type(editor, QStringLiteral("*.TXT"));
    Click(Find<QPushButton>(editor.Add));
    // "*.TXT" counts as the "*.txt" already there, so the list keeps its three rows, but the edit
    // box is emptied all the same.
    EXPECT_EQ(Items(editor).size(), 3u) << editor.List;
    EXPECT_TRUE(Find<QLineEdit>(editor.Edit)->text().isEmpty()) << editor.Edit;
  }
}

TEST_F(PatternEditorWidgetTest, EnterInTheEditBoxPressesAdd) {
  for (const TEditor& editor : kEditors) {
    Type(editor, QStringLiteral("*.bak"));
    // Key_Return is the main Enter key; the test below sends Key_Enter, the one on the keypad.
    QTest::keyClick(Find<QLineEdit>(editor.Edit), Qt::Key_Return);
    EXPECT_EQ(Items(editor), (std::vector<NativeString>{N("*.bak"), N("*.txt"), kUmlaut}))
        << editor.List;
  }
}

TEST_F(PatternEditorWidgetTest, EnterOnTheFocusedAddButtonPressesItOnce) {
  for (const TEditor& editor : kEditors) {
    Type(editor, QStringLiteral("*.bak"));
    auto* add = Find<QPushButton>(editor.Add);
    int clicks = 0;
    QObject::connect(add, &QPushButton::clicked, [&clicks] { ++clicks; });
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Enter);
    // The list alone might not reveal a second press, as the first one already empties the edit
    // box, so the clicks are counted.
    EXPECT_EQ(clicks, 1) << editor.Add;
    EXPECT_EQ(Items(editor), (std::vector<NativeString>{N("*.bak"), N("*.txt"), kUmlaut}))
        << editor.List;
  }
}

}  // namespace
