// Show/Hide Window on a stand-in window: into the tray and back, and minimised instead where the
// desktop has no tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_views.h"

namespace {

using TEvents = std::vector<std::string>;

// The closing check on Events pins the route as well as the end state: one Hide, then one Show,
// with no Minimise between them.
TEST(HideToTrayTest, WithATrayTheWindowHidesBehindTheIconAndComesBackNormal) {
  TFakeMainView window;
  window.HideToTray();
  EXPECT_EQ(window.WindowShowing(), wsHidden);
  EXPECT_TRUE(window.TrayIcon);
  EXPECT_TRUE(window.HiddenToTray());
  window.BringBackFromTray();
  EXPECT_EQ(window.WindowShowing(), wsNormal);
  EXPECT_FALSE(window.TrayIcon);
  EXPECT_FALSE(window.HiddenToTray());
  EXPECT_EQ(window.Events, (TEvents{"Hide", "Show"}));
}

// With TrayAvailable off, HideToTray ends in wsMinimised and sets no icon, yet HiddenToTray still
// answers true. BringBackFromTray therefore has to work from both kinds of hiding, and here too it
// does so with a single Show.
TEST(HideToTrayTest, WithoutATrayTheWindowIsMinimisedSoTheTaskBarCanBringItBack) {
  TFakeMainView window;
  window.TrayAvailable = false;
  window.HideToTray();
  EXPECT_EQ(window.WindowShowing(), wsMinimised);
  EXPECT_FALSE(window.TrayIcon);
  EXPECT_TRUE(window.HiddenToTray());
  window.BringBackFromTray();
  EXPECT_FALSE(window.HiddenToTray());
  EXPECT_EQ(window.Events, (TEvents{"Minimise", "Show"}));
}

struct THiddenCase {
  std::string Label;
  TWindowShowing Showing;
  bool TrayIcon;
  bool Hidden;
};

class HiddenToTrayTest : public ::testing::TestWithParam<THiddenCase> {};

// State and icon are set directly instead of through HideToTray, so that pairs the hiding tests
// never reach, such as wsMinimised with an icon, are covered too.
TEST_P(HiddenToTrayTest, CountsAWindowOutOfSightOrMinimisedWithoutAnIcon) {
  TFakeMainView window;
  window.ShowWindowAs(GetParam().Showing);
  window.TrayIcon = GetParam().TrayIcon;
  EXPECT_EQ(window.HiddenToTray(), GetParam().Hidden);
}

// The icon decides only for a minimised window: wsMinimised counts as hidden without an icon and
// not with one, while wsHidden counts either way.
INSTANTIATE_TEST_SUITE_P(Windows, HiddenToTrayTest,
                         ::testing::Values(THiddenCase{"Normal", wsNormal, false, false},
                                           THiddenCase{"MinimisedWithoutIcon", wsMinimised, false, true},
                                           THiddenCase{"MinimisedWithIcon", wsMinimised, true, false},
                                           THiddenCase{"HiddenWithoutIcon", wsHidden, false, true},
                                           THiddenCase{"HiddenWithIcon", wsHidden, true, true}),
                         [](const auto& row) { return row.param.Label; });

}  // namespace
