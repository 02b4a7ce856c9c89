// The settings page's two pattern editors on a stand-in page: which typed pattern Add accepts and
// where it goes, and what Remove takes.
#include "pattern_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fake_views.h"
#include "settings_page.h"
#include "settings_store.h"
#include "support/native_text.h"

namespace {

// Each editor: its edit box, its list and its Remove button's handler.
struct TEditor {
  const char* Edit;
  const char* List;
  // A pointer to member lets one loop press either Remove button, with the call written as
  // (FCore.*editor.Remove)().
  void (TSettingsPage::*Remove)();
};
constexpr TEditor kEditors[] = {{"Edit3", "Lb2", &TSettingsPage::Button5Click},
                                {"Edit4", "ListBox1", &TSettingsPage::Button9Click}};

const NativeString kUmlaut = U(u8"*.\u00E4");
const NativeString kCyrillic = U(u8"*.\u0434\u043E\u043A");  // "*.док"

class PatternEditorTest : public ::testing::Test {
protected:
  // Both editors open, each holding "*.txt", "*.ä" and "*.док".
  void SetUp() override {
    FUser.Pick("ComboBox1", 1);
    FUser.Click("CheckBox2");
    for (const TEditor& editor : kEditors) List(editor, Listed());
  }
  static std::vector<NativeString> Listed() { return {N("*.txt"), kUmlaut, kCyrillic}; }
  // The editor's list holds `entries`, as a loaded file gives them.
  void List(const TEditor& editor, const std::vector<NativeString>& entries) {
    const std::string section = editor.List == std::string("Lb2") ? "[Wildcards]\n" : "[WildcardExcl]\n";
    FCore.Load(TIniFile(section + editor.List + "=" + PatternListValue(entries) + "\n"));
  }

  // The order of these members matters: FCore takes FView, and FUser takes both, so each must be
  // constructed after the ones it refers to.
  TFakeSettingsView FView;
  TSettingsPage FCore{FView};
  TUser FUser{FView, FCore};
};

struct TAddCase {
  const char* Name;
  NativeString Typed;
  NativeString Accepted;  // empty: refused
};
// GoogleTest finds this by its name and uses it to print the parameter, so a failure shows the
// case's name instead of a dump of the struct's bytes.
void PrintTo(const TAddCase& row, std::ostream* out) { *out << row.Name; }

// WithParamInterface and not TestWithParam, because PatternEditorTest already derives from
// testing::Test and a second such base would be ambiguous.
class PatternEditorAddTest : public PatternEditorTest, public ::testing::WithParamInterface<TAddCase> {};

TEST_P(PatternEditorAddTest, AddsAtTheTopOrDropsAndClearsTheBox) {
  // The rule is first checked alone, then through both editors, so a failure tells whether the
  // rule or its use on the page is wrong.
  EXPECT_EQ(AcceptedPattern(GetParam().Typed, Listed()), GetParam().Accepted);
  std::vector<NativeString> expected = Listed();
  if (!GetParam().Accepted.empty()) expected.insert(expected.begin(), GetParam().Accepted);
  for (const TEditor& editor : kEditors) {
    FUser.AddPattern(editor.Edit, GetParam().Typed);
    EXPECT_EQ(FView[editor.List].Items, expected) << editor.List;
    // The box is emptied after a refusal as well, so a rejected pattern does not stay there to be
    // corrected.
    EXPECT_TRUE(FView[editor.Edit].Text.empty()) << editor.Edit;
  }
}

// Trimming comes before the duplicate check, so " *.txt " is refused because "*.txt" is listed.
// Only ASCII letters fold: "*.TXT" is a duplicate, but the capital forms of the umlaut and
// Cyrillic patterns are accepted beside their small ones. The bar is refused because it separates
// the entries of a list, and line breaks are refused only inside the text, since trimming removes
// them at the end.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternEditorAddTest,
    ::testing::Values(TAddCase{"Star", N("*.pdf"), N("*.pdf")},
                      TAddCase{"QuestionMark", N("a?c"), N("a?c")},
                      TAddCase{"TrimmedOfBlanksAndControls", N(" \t*.log\x01 "), N("*.log")},
                      TAddCase{"LineBreakAtTheEndTrimmed", N("*.log\r\n"), N("*.log")},
                      TAddCase{"BlanksInsideKept", N("my *.doc"), N("my *.doc")},
                      TAddCase{"NoWildcard", N("file.txt"), {}},
                      TAddCase{"Blank", N("   "), {}},
                      TAddCase{"DuplicateInOtherCase", N("*.TXT"), {}},
                      TAddCase{"DuplicateAfterTrimming", N(" *.txt "), {}},
                      TAddCase{"OnlyAsciiLettersFold", U(u8"*.\u00C4"), U(u8"*.\u00C4")},
                      TAddCase{"CyrillicLettersDoNotFold", U(u8"*.\u0414\u041E\u041A"),
                               U(u8"*.\u0414\u041E\u041A")},
                      TAddCase{"DuplicateBeyondAscii", U(u8"*.\u0434\u043E\u043A"), {}},
                      TAddCase{"InvalidMaskOpenSet", N("*[ab"), {}},
                      TAddCase{"InvalidMaskEmptySet", N("*[]"), {}},
                      TAddCase{"ListDelimiter", N("*a|b"), {}},
                      TAddCase{"LineBreakInside", N("*a\nb"), {}},
                      TAddCase{"CarriageReturnInside", N("*a\rb"), {}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(PatternEditorTest, RemoveTakesTheSelectedEntryOnly) {
  for (const TEditor& editor : kEditors) {
    (FCore.*editor.Remove)();
    EXPECT_EQ(FView[editor.List].Items, Listed()) << "nothing selected";
    FUser.Select(editor.List, 1);
    (FCore.*editor.Remove)();
    EXPECT_EQ(FView[editor.List].Items, (std::vector<NativeString>{N("*.txt"), kCyrillic}));
    EXPECT_EQ(FView[editor.List].Selected, -1) << editor.List;
    (FCore.*editor.Remove)();
    EXPECT_EQ(FView[editor.List].Items, (std::vector<NativeString>{N("*.txt"), kCyrillic}))
        << "the removed entry's neighbour";
  }
}

}  // namespace
