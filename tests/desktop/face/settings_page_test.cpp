// The settings page of either face, end to end: clicks, picks, typing and selections on its real
// controls reach the core, whose rules and editors show their outcome there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"

namespace {

class SettingsPageFaceTest : public ::testing::Test {
protected:
  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST_F(SettingsPageFaceTest, OnlyTheSecureMethodEnablesTheWipeLevel) {
  FFace->Click("RadioButton2");
  EXPECT_TRUE(FFace->Checked("RadioButton2"));
  EXPECT_FALSE(FFace->Checked("RadioButton1")) << "one button of the group";
  EXPECT_TRUE(FFace->Enabled("cb"));
  FFace->Click("RadioButton3");
  EXPECT_FALSE(FFace->Checked("RadioButton2"));
  EXPECT_FALSE(FFace->Enabled("cb"));
  FFace->Click("RadioButton2");
  FFace->Click("RadioButton1");
  EXPECT_FALSE(FFace->Enabled("cb"));
  EXPECT_TRUE(FFace->Core().Settings().State().Checked("RadioButton1"));
}

// Each editor: its edit box, its Add and Remove buttons and its list.
struct TEditor {
  const char* Edit;
  const char* Add;
  const char* Remove;
  const char* List;
};
constexpr TEditor kEditors[] = {{"Edit3", "Button4", "Button5", "Lb2"},
                                {"Edit4", "Button8", "Button9", "ListBox1"}};

// A real list moves its current entry to the removed one's neighbour; a second Remove takes
// nothing more.
TEST_F(SettingsPageFaceTest, RemoveTakesTheSelectedEntryOnly) {
  FFace->Pick("ComboBox1", 1);
  FFace->Click("CheckBox2");
  const std::vector<NativeString> rest{N("*.c"), N("*.a")};
  for (const TEditor& editor : kEditors) {
    for (const char* pattern : {"*.a", "*.b", "*.c"}) {
      FFace->Type(editor.Edit, N(pattern));
      FFace->Click(editor.Add);
    }
    FFace->Click(editor.Remove);
    EXPECT_EQ(FFace->Entries(editor.List).size(), 3u) << "nothing selected";
    FFace->SelectEntry(editor.List, 1);
    FFace->Click(editor.Remove);
    EXPECT_EQ(FFace->Entries(editor.List), rest) << editor.List;
    FFace->Click(editor.Remove);
    EXPECT_EQ(FFace->Entries(editor.List), rest) << "the removed entry's neighbour";
  }
  EXPECT_EQ(FFace->Core().Settings().Values().Wildcards(), rest);
  EXPECT_EQ(FFace->Core().Settings().Values().Exclusions(), rest);
}

}  // namespace
