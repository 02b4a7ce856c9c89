// The About box opened from the main menu and from the tray, while it is closed and while it
// shows: never a second modal loop on it.
#include "about_box_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_views.h"

namespace {

struct TOpeningCase {
  std::string Label;
  void (*Open)(TAboutView& box);
  bool Showing;
  std::vector<std::string> Asked;
};

class AboutBoxOpeningTest : public ::testing::TestWithParam<TOpeningCase> {};

TEST_P(AboutBoxOpeningTest, AsksTheBoxForOneShowingAtMost) {
  TFakeAboutView box;
  box.Shown = GetParam().Showing;
  GetParam().Open(box);
  EXPECT_EQ(box.Events, GetParam().Asked);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, AboutBoxOpeningTest,
    ::testing::Values(TOpeningCase{"MainMenuWhileClosed", OpenAboutFromMainMenu, false, {"CentredOnOwner"}},
                      TOpeningCase{"MainMenuWhileShowing", OpenAboutFromMainMenu, true, {}},
                      TOpeningCase{"TrayWhileClosed", OpenAboutFromTray, false, {"InOwnPlace"}},
                      TOpeningCase{"TrayWhileShowing", OpenAboutFromTray, true, {"Forward"}}),
    [](const auto& row) { return row.param.Label; });

}  // namespace
