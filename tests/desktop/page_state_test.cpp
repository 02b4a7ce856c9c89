// The settings page's state as the core keeps it: seeded from the table of stored controls and
// shown, changed by the user's reports, and read back by nothing but the core.
#include "page_state.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_views.h"
#include "settings_table.h"

namespace {

TEST(PageStateTest, StartsAsTheTableGivesItAndShowsEveryControl) {
  TFakeSettingsView view;
  const TPageState state(view);
  for (const TStoredControl& stored : StoredControls()) {
    const std::string name(stored.Name);
    switch (stored.Kind) {
      case ckCheckBox:
      case ckRadioButton:
        EXPECT_EQ(state.Checked(name), stored.Default != 0) << name;
        EXPECT_EQ(view[name].Checked, stored.Default != 0) << name;
        break;
      case ckComboBox:
        EXPECT_EQ(state.ItemIndex(name), stored.Default) << name;
        EXPECT_EQ(view[name].Index, stored.Default) << name;
        break;
      case ckSpinEdit:
        EXPECT_EQ(state.Value(name), stored.Default) << name;
        EXPECT_EQ(view[name].Value, stored.Default) << name;
        break;
      case ckPatternList:
        EXPECT_TRUE(state.Items(name).empty()) << name;
        EXPECT_EQ(state.SelectedItem(name), -1) << name;
        break;
    }
  }
}

// The face has moved its own buttons already; the state and the others shown follow the group.
TEST(PageStateTest, ARadioButtonTheUserCheckedUnchecksItsGroupAndNoOther) {
  TFakePage page;
  page.State.Take("cbxDelHour", true);
  page.State.Take("RadioButton3", true);
  for (const char* name : {"cbxNoFileAgeCheck", "cbxDelFileAge", "cbxDelUnmod", "cbBigDel", "cbSmallDel",
                           "RadioButton1", "RadioButton2"}) {
    EXPECT_FALSE(page.State.Checked(name)) << name;
    EXPECT_FALSE(page.View[name].Checked) << name;
  }
  EXPECT_TRUE(page.State.Checked("cbxDelHour"));
  EXPECT_TRUE(page.State.Checked("RadioButton3"));
}

}  // namespace
