// The batch on the real Win32 window under wine, end to end: clicks on its buttons, the cells of
// its list, its progress bar, the timer and the tray. What the batch does case by case is tested
// on the core with stand-in views.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "test_form.h"
#include "win32_test_support.h"

namespace {

struct TRowCells {
  std::wstring Folder;
  std::wstring Status;
  std::wstring FilesDeleted;
  std::wstring ElapsedTime;
  bool operator==(const TRowCells&) const = default;
};

void PrintTo(const TRowCells& row, std::ostream* out) {
  *out << ::testing::PrintToString(row.Folder) << " | " << ::testing::PrintToString(row.Status) << " | "
       << ::testing::PrintToString(row.FilesDeleted) << " | " << ::testing::PrintToString(row.ElapsedTime);
}

class BatchWindowTest : public ::testing::Test {
protected:
  // Tests serve the timer themselves, so no tick lands in a cell they compare.
  void SetUp() override { KillTimer(FTest.Form->Handle(), TForm1::kTimer1); }

  TForm1& Form() { return *FTest.Form; }
  HWND Control(const char* name) { return FTest.Control(name); }
  std::wstring Path(const std::string& relative) { return FTest.Path(relative); }
  bool Exists(const std::string& relative) { return FTest.Tree.Exists(relative); }
  void Queue(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
      FTest.ChosenFolder = Path(folder);
      Click(Control("opnFld"));
    }
  }
  TRowCells Row(int row) {
    HWND lv = Control("Lv");
    return {Cell(lv, row, qcFolder), Cell(lv, row, qcStatus), Cell(lv, row, qcFilesDeleted),
            Cell(lv, row, qcElapsedTime)};
  }
  bool Marquee() { return (GetWindowLongPtrW(Control("ProgressBar1"), GWL_STYLE) & PBS_MARQUEE) != 0; }
  void ExpectIdle() {
    EXPECT_TRUE(Enabled(Control("Delete")));
    EXPECT_FALSE(Enabled(Control("btnStop")));
    EXPECT_TRUE(Enabled(Control("opnFld")));
    EXPECT_FALSE(Marquee());
    EXPECT_EQ(SendMessageW(Control("ProgressBar1"), PBM_GETPOS, 0, 0), 0);
  }
  // The lines of the reports in the folder `kind` ("Simulation", "Failed").
  std::string Reports(const std::string& kind) {
    std::string text;
    const std::string folder = "program/Reports/" + kind;
    for (const auto& entry : std::filesystem::directory_iterator(FTest.Tree.FsPath(folder)))
      text += FTest.Tree.Read(folder + "/" + entry.path().filename().string());
    return text;
  }

  TTestForm FTest;
  TPumpedActions FActions;
};

TEST_F(BatchWindowTest, RunsTwoQueuedFoldersAndLeavesTheExactCells) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  FTest.Tree.WriteFile("a/sub/3.txt");
  FTest.Tree.WriteFile("b/x.txt");
  Queue({"a", "b"});
  Click(Control("Delete"));
  ASSERT_EQ(RowCount(Control("Lv")), 2);
  EXPECT_EQ(Row(0), (TRowCells{Path("a"), L"Done.", L"3 (0 Failed)", L"-"}));
  EXPECT_EQ(Row(1), (TRowCells{Path("b"), L"Done.", L"1 (0 Failed)", L"-"}));
  EXPECT_FALSE(Exists("a"));
  EXPECT_FALSE(Exists("b"));
  ExpectIdle();
  EXPECT_TRUE(FTest.Events.empty());
}

TEST_F(BatchWindowTest, AClickOnStopDuringAWalkMarksTheQueueStopped) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("b/1.txt");
  Queue({"a", "b"});
  Click(Control("cbBeep"));
  FActions.InNextPump([&] { Click(Control("btnStop")); });
  Click(Control("Delete"));
  EXPECT_EQ(Row(0), (TRowCells{Path("a"), L"Stopped.", L"0 (0 Failed)", L"-"}));
  EXPECT_EQ(Row(1), (TRowCells{Path("b"), L"Stopped.", L"0 (0 Failed)", L"-"}));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("b/1.txt"));
  EXPECT_TRUE(FTest.Events.empty()) << "no completion events after a stop";
  ExpectIdle();
}

TEST_F(BatchWindowTest, ButtonsAndProgressBarFollowThePhases) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  bool running[4] = {};
  bool unwinding[4] = {};
  FActions.InNextPump([&] {
    running[0] = Enabled(Control("Delete"));
    running[1] = Enabled(Control("btnStop"));
    running[2] = Enabled(Control("opnFld"));
    running[3] = Marquee();
    Click(Control("btnStop"));
    unwinding[0] = Enabled(Control("Delete"));
    unwinding[1] = Enabled(Control("btnStop"));
    unwinding[2] = Enabled(Control("opnFld"));
    unwinding[3] = Marquee();
  });
  Click(Control("Delete"));
  EXPECT_FALSE(running[0]);
  EXPECT_TRUE(running[1]);
  EXPECT_FALSE(running[2]);
  EXPECT_TRUE(running[3]) << "the marquee moves";
  EXPECT_TRUE(unwinding[0]);
  EXPECT_FALSE(unwinding[1]);
  EXPECT_TRUE(unwinding[2]);
  EXPECT_TRUE(unwinding[3]) << "the marquee while the batch unwinds";
  ExpectIdle();
}

TEST_F(BatchWindowTest, Timer1WritesTheRunningFoldersElapsedTime) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  FTest.Os.Tick = 1000;
  std::wstring during;
  FActions.InNextPump([&] {
    FTest.Os.Tick = 1000 + 3723000;
    SendMessageW(Form().Handle(), WM_TIMER, TForm1::kTimer1, 0);
    during = Cell(Control("Lv"), 0, qcElapsedTime);
  });
  Click(Control("Delete"));
  EXPECT_EQ(during, L"1:2:3");
}

TEST_F(BatchWindowTest, SimulationListsTheFilesAndDeletesNothing) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/sub/2.txt");
  Queue({"a"});
  Click(Control("cbxSimulateDeletion"));
  Click(Control("Delete"));
  EXPECT_EQ(Row(0), (TRowCells{Path("a"), L"Done.", L"0 (0 Failed)", L"-"}));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("a/sub/2.txt"));
  const std::string listed = Reports("Simulation");
  EXPECT_NE(listed.find("1.txt"), std::string::npos) << listed;
  EXPECT_NE(listed.find("2.txt"), std::string::npos) << listed;
}

TEST_F(BatchWindowTest, InTheBackgroundTheWindowGoesToTheTrayAndComesBackAfterTheRun) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Click(Control("cbWorkBackg"));
  ShowWindow(Form().Handle(), SW_SHOWNORMAL);
  bool visible = true;
  bool tray = false;
  FActions.InNextPump([&] {
    visible = IsWindowVisible(Form().Handle()) != FALSE;
    tray = Form().TrayIconVisible();
  });
  Click(Control("Delete"));
  EXPECT_FALSE(visible);
  EXPECT_TRUE(tray);
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  EXPECT_FALSE(IsIconic(Form().Handle()));
  EXPECT_FALSE(Form().TrayIconVisible());
}

TEST_F(BatchWindowTest, ACompletedBatchBeepsAndExitsThroughTheStandIns) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Click(Control("cbBeep"));
  Click(Control("cbExit"));
  Click(Control("Delete"));
  EXPECT_EQ(FTest.Events, (std::vector<std::string>{"Exit", "Beep"}));
}

}  // namespace
