// The main window of either face, end to end: the settings it loads while it is made, its menus,
// its pages, its link, its tray icon and the About box, each driven as a user does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "desktop/face/face_driver.h"
#include "product_texts.h"

namespace {

class MainWindowFaceTest : public ::testing::Test {
protected:
  // Runs `open`, which shows the About box in a loop of its own, and `whileShown` inside that
  // loop; then the box is closed.
  void WhileAboutShows(const std::function<void()>& open, const std::function<void()>& whileShown) {
    FFace->InNextPump([this, &whileShown] {
      whileShown();
      FFace->CloseAbout();
    });
    open();
  }

  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST(MainWindowStartTest, LoadsTheSettingsFileWhileTheWindowIsMade) {
  const std::unique_ptr<TFaceDriver> face = MakeFaceDriver("[Settings]\ncbBeep=-1\ncbExit=1\ncbRecurse=0\n");
  EXPECT_TRUE(face->Checked("cbBeep"));
  EXPECT_TRUE(face->Checked("cbExit"));
  EXPECT_FALSE(face->Checked("cbRecurse"));
  EXPECT_FALSE(face->Enabled("cbSkipMain")) << "the page rules ran after loading";
  EXPECT_TRUE(face->Tree().Exists(face->DataFolder() + "/Reports/Failed"));
  EXPECT_TRUE(face->Tree().Exists(face->DataFolder() + "/Reports/Simulation"));
}

// What a load shows is what the core holds: the batch and the rules read the same state.
TEST(MainWindowStartTest, ALoadedPageShowsTheStateTheCoreReads) {
  const std::unique_ptr<TFaceDriver> face = MakeFaceDriver(
      "[Settings]\ncb=2\nspEdit3=36\n[Settings2]\nRadioButton1=0\nRadioButton2=-1\ncbxNoFileAgeCheck=0\n"
      "cbxDelHour=-1\n");
  EXPECT_TRUE(face->Checked("RadioButton2"));
  EXPECT_FALSE(face->Checked("RadioButton1"));
  EXPECT_TRUE(face->Enabled("cb"));
  EXPECT_TRUE(face->Checked("cbxDelHour"));
  EXPECT_EQ(face->Core().Settings().Values().WipeLevel(), 2);
  EXPECT_EQ(face->Core().Settings().Values().FilterKind(), fkOlderThanHours);
  EXPECT_EQ(face->Core().Settings().Values().FilterValue(), 36);
}

TEST_F(MainWindowFaceTest, SelectDirectoryOpensTheDialogThenShowsTheMainPage) {
  const NativeString chosen = FFace->Tree().Path("chosen");
  FFace->Tree().MakeFolder("chosen");
  FFace->AnswerFolderDialog(chosen);
  FFace->TurnPage("PC1", 1);
  FFace->ClickMenuItem("SelectDirectory1");
  EXPECT_EQ(FFace->FolderDialogs(), 1);
  ASSERT_EQ(FFace->RowCount(), 1);
  EXPECT_EQ(FFace->Row(0)[0], chosen);
  EXPECT_EQ(FFace->CurrentPage("PC1"), 0);
}

TEST_F(MainWindowFaceTest, ShowingTheMainPageDerivesStopAndAddFromDelete) {
  FFace->Core().Commands().Set(cmDelete, false);  // what a running batch shows
  FFace->TurnPage("PC1", 1);
  FFace->TurnPage("PC1", 0);
  EXPECT_TRUE(FFace->Enabled("btnStop"));
  EXPECT_FALSE(FFace->Enabled("opnFld"));
  FFace->Core().Commands().Set(cmDelete, true);
  FFace->TurnPage("PC1", 1);
  FFace->TurnPage("PC1", 0);
  EXPECT_FALSE(FFace->Enabled("btnStop"));
  EXPECT_TRUE(FFace->Enabled("opnFld"));
}

TEST_F(MainWindowFaceTest, ShowingTheSettingsPageTurnsToItsGeneralPage) {
  FFace->TurnPage("PageControl1", 2);
  FFace->TurnPage("PC1", 1);
  EXPECT_EQ(FFace->CurrentPage("PageControl1"), 0);
  EXPECT_EQ(FFace->CurrentPage("PC1"), 1);
}

TEST_F(MainWindowFaceTest, EveryHomepageLinkOpensTheWebAddress) {
  FFace->ShowWindow();
  FFace->ClickMenuItem("Homepage1");
  FFace->ClickTrayItem("Homepage2");
  FFace->ClickLink("Label9");
  const NativeString page = WebAddress();
  EXPECT_EQ(FFace->Opened(), (std::vector<NativeString>{page, page, page}));
}

TEST_F(MainWindowFaceTest, ASingleClickOnTheTrayIconChangesNothing) {
  FFace->ShowWindow();
  FFace->ClickTrayItem("ShowWindow1");
  FFace->ClickTrayIcon();
  EXPECT_FALSE(FFace->WindowVisible());
  EXPECT_TRUE(FFace->TrayIconVisible());
}

// A second loop would nest inside the first: the click returns at once, serves no messages and
// leaves the box where it is. What is served next closes the box, even in a loop nested wrongly.
TEST_F(MainWindowFaceTest, AboutFromTheMainMenuDoesNothingWhileTheBoxShows) {
  int loops = 0;
  bool clicking = false;
  bool servedDuringTheClick = true;
  TScreenRect place;
  FFace->InNextPump([&] {
    ++loops;
    FFace->MoveAbout(33, 44);
    FFace->InNextPump([&] {
      servedDuringTheClick = clicking;
      place = FFace->AboutPlace();
      FFace->CloseAbout();
    });
    clicking = true;
    FFace->ClickMenuItem("About1");
    clicking = false;
  });
  FFace->ClickMenuItem("About1");
  EXPECT_EQ(loops, 1);
  EXPECT_FALSE(servedDuringTheClick);
  EXPECT_EQ(place.Left, 33);
  EXPECT_EQ(place.Top, 44);
  EXPECT_FALSE(FFace->AboutShowing());
}

// The window moves off the screen's centre, where it starts, so that the two centres differ.
TEST_F(MainWindowFaceTest, AboutFromTheTrayIsCentredOnTheScreenFirstThenStaysWhereItWas) {
  FFace->ShowWindow();
  FFace->MoveWindow(0, 0);
  const auto fromTheTray = [this] { FFace->ClickTrayItem("About2"); };
  TScreenRect first;
  WhileAboutShows(fromTheTray, [&] {
    first = FFace->AboutPlace();
    FFace->MoveAbout(33, 44);
  });
  const TScreenRect screen = FFace->WorkArea();
  EXPECT_NEAR(first.CentreX(), screen.CentreX(), 1);
  EXPECT_NEAR(first.CentreY(), screen.CentreY(), 1);
  TScreenRect second;
  WhileAboutShows(fromTheTray, [&] { second = FFace->AboutPlace(); });
  EXPECT_EQ(second.Left, 33);
  EXPECT_EQ(second.Top, 44);
}

}  // namespace
