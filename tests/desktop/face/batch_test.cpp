// The batch on the real window of either face, end to end: clicks on its buttons, the cells of its
// list, its progress bar, its timer and the tray. What the batch does case by case is tested on
// the core with stand-in views.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"

namespace {

// What a batch's phases show on the window's commands and bar.
struct TCommandsShowing {
  bool Delete;
  bool Stop;
  bool AddFolder;
  TProgressBarShowing Bar;
  // Compares the three flags and the bar together, so one expectation checks a whole phase of the
  // window.
  bool operator==(const TCommandsShowing&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when a comparison fails;
// the flags print as 1 or 0.
void PrintTo(const TCommandsShowing& showing, std::ostream* out) {
  *out << "{Delete " << showing.Delete << ", btnStop " << showing.Stop << ", opnFld "
       << showing.AddFolder << ", ";
  // This overload hides the global one from ordinary lookup; the call still reaches it because the
  // bar's type is declared in the global namespace.
  PrintTo(showing.Bar, out);
  *out << '}';
}

constexpr TCommandsShowing kIdle{true, false, true, pbEmpty};

class BatchWindowTest : public ::testing::Test {
protected:
  // Tests serve the timer themselves, so no tick lands in a cell they compare.
  void SetUp() override { FFace->StopTimer1(); }

  NativeString Path(const std::string& relative) { return FFace->Tree().Path(relative); }
  // The user answers the question before the next batch with Delete. Armed before any action
  // for the batch's pumps, which would otherwise be served inside the question's dialog.
  void ConfirmNextDelete() { FFace->AnswerNextQuestion(N("Delete")); }
  bool Exists(const std::string& relative) { return FFace->Tree().Exists(relative); }
  void WriteFile(const std::string& relative) { FFace->Tree().WriteFile(relative); }
  void Queue(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) FFace->AddFolder(Path(folder));
  }
  TQueueRow Cells(const char* folder, const char* status, const char* filesDeleted) {
    return {Path(folder), N(status), N(filesDeleted), N("-")};
  }
  TCommandsShowing Showing() {
    return {FFace->Enabled("Delete"), FFace->Enabled("btnStop"), FFace->Enabled("opnFld"),
            FFace->ProgressBar()};
  }
  // The lines of the reports in the folder `kind` ("Simulation", "Failed").
  std::string Reports(const std::string& kind) {
    std::string folder = FFace->DataFolder();
    folder += "/Reports/";
    folder += kind;
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(FFace->Tree().FsPath(folder))) {
      std::string report = folder;
      report += '/';
      report += entry.path().filename().string();
      text += FFace->Tree().Read(report);
    }
    return text;
  }

  // GoogleTest builds a new fixture object for each test, so each gets its own window and tree,
  // made before SetUp runs.
  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST_F(BatchWindowTest, RunsTwoQueuedFoldersAndLeavesTheExactCells) {
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  WriteFile("a/2.txt");
  WriteFile("a/sub/3.txt");
  WriteFile("b/x.txt");
  Queue({"a", "b"});
  FFace->Click("Delete");
  ASSERT_EQ(FFace->RowCount(), 2);
  EXPECT_EQ(FFace->Row(0), Cells("a", "Done.", "3 (0 Failed)"));
  EXPECT_EQ(FFace->Row(1), Cells("b", "Done.", "1 (0 Failed)"));
  EXPECT_FALSE(Exists("a"));
  EXPECT_FALSE(Exists("b"));
  EXPECT_EQ(Showing(), kIdle);
  EXPECT_TRUE(FFace->Events().empty());
}

TEST_F(BatchWindowTest, AClickOnStopDuringAWalkMarksTheQueueStopped) {
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  WriteFile("b/1.txt");
  Queue({"a", "b"});
  FFace->Click("cbBeep");
  FFace->InNextPump([&] { FFace->Click("btnStop"); });
  FFace->Click("Delete");
  EXPECT_EQ(FFace->Row(0), Cells("a", "Stopped.", "0 (0 Failed)"));
  EXPECT_EQ(FFace->Row(1), Cells("b", "Stopped.", "0 (0 Failed)"));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("b/1.txt"));
  EXPECT_TRUE(FFace->Events().empty()) << "no completion events after a stop";
  EXPECT_EQ(Showing(), kIdle);
}

TEST_F(BatchWindowTest, ButtonsAndProgressBarFollowThePhases) {
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  Queue({"a"});
  TCommandsShowing running{};
  TCommandsShowing unwinding{};
  FFace->InNextPump([&] {
    running = Showing();
    FFace->Click("btnStop");
    unwinding = Showing();
  });
  FFace->Click("Delete");
  EXPECT_EQ(running, (TCommandsShowing{false, true, false, pbMarquee}));
  EXPECT_EQ(unwinding, (TCommandsShowing{true, false, true, pbMarquee}))
      << "the marquee while the batch unwinds";
  EXPECT_EQ(Showing(), kIdle);
}

TEST_F(BatchWindowTest, Timer1WritesTheRunningFoldersElapsedTime) {
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  Queue({"a"});
  FFace->Os().Tick = 1000;
  NativeString during;
  FFace->InNextPump([&] {
    FFace->Os().Tick = 1000 + 3723000;
    FFace->Timer1Tick();
    during = FFace->Row(0)[qcElapsedTime];
  });
  FFace->Click("Delete");
  EXPECT_EQ(during, N("1:2:3"));
}

TEST_F(BatchWindowTest, TheTrayMenuStopsARunningBatchAndItsHintShowsTheCounts) {
  WriteFile("a/1.txt");
  Queue({"a"});
  ConfirmNextDelete();
  EXPECT_FALSE(FFace->TrayItemEnabled("Stop1"));
  bool stopEnabled = false;
  NativeString hint;
  FFace->InNextPump([&] {
    stopEnabled = FFace->TrayItemEnabled("Stop1");
    hint = FFace->TrayHint();
    FFace->ClickTrayItem("Stop1");
  });
  FFace->Click("Delete");
  EXPECT_TRUE(stopEnabled);
  EXPECT_EQ(hint, N("Quellix: 0 (0 Failed)"));
  EXPECT_EQ(FFace->Row(0), Cells("a", "Stopped.", "0 (0 Failed)"));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_FALSE(FFace->TrayItemEnabled("Stop1"));
  EXPECT_EQ(FFace->TrayHint(), N("Quellix"));
}

TEST_F(BatchWindowTest, SimulationListsTheFilesAndDeletesNothing) {
  WriteFile("a/1.txt");
  WriteFile("a/sub/2.txt");
  Queue({"a"});
  FFace->Click("cbxSimulateDeletion");
  FFace->Click("Delete");
  // A simulated run ends as "Done." too, but the files it lists are not counted as deleted.
  EXPECT_EQ(FFace->Row(0), Cells("a", "Done.", "0 (0 Failed)"));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("a/sub/2.txt"));
  const std::string listed = Reports("Simulation");
  EXPECT_NE(listed.find("1.txt"), std::string::npos) << listed;
  EXPECT_NE(listed.find("2.txt"), std::string::npos) << listed;
}

TEST_F(BatchWindowTest, ACompletedBatchBeepsAndExitsThroughTheStandIns) {
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  Queue({"a"});
  FFace->Click("cbBeep");
  FFace->Click("cbExit");
  FFace->Click("Delete");
  EXPECT_EQ(FFace->Events(), (std::vector<std::string>{"Exit", "Beep"}));
}

// TrayAvailable sets up the desktop; the two During fields are what the test expects to see in the
// middle of the run. Label becomes part of the test's name, so it must be unique and free of
// spaces.
struct TBackgroundCase {
  std::string Label;
  bool TrayAvailable;
  bool VisibleDuring;
  bool TrayDuring;
};

class BatchWindowBackgroundTest : public BatchWindowTest,
                                  public ::testing::WithParamInterface<TBackgroundCase> {};

// Without a tray the window goes to the task bar, where it can always be brought back.
TEST_P(BatchWindowBackgroundTest, HidesForTheRunAndComesBackAfterIt) {
  if (!GetParam().TrayAvailable && !FFace->TakeAwayTheTray())
    GTEST_SKIP() << "this face has no stand-in for a desktop without a tray";
  ConfirmNextDelete();
  WriteFile("a/1.txt");
  Queue({"a"});
  FFace->Click("cbWorkBackg");
  FFace->ShowWindow();
  bool visible = !GetParam().VisibleDuring;
  bool minimised = false;
  bool tray = !GetParam().TrayDuring;
  FFace->InNextPump([&] {
    visible = FFace->WindowVisible();
    minimised = FFace->WindowMinimised();
    tray = FFace->TrayIconVisible();
  });
  FFace->Click("Delete");
  EXPECT_EQ(visible, GetParam().VisibleDuring);
  EXPECT_TRUE(minimised) << "so it comes back as it went";
  EXPECT_EQ(tray, GetParam().TrayDuring);
  EXPECT_TRUE(FFace->WindowVisible());
  EXPECT_FALSE(FFace->WindowMinimised());
  EXPECT_FALSE(FFace->TrayIconVisible());
}

INSTANTIATE_TEST_SUITE_P(Desktops, BatchWindowBackgroundTest,
                         ::testing::Values(TBackgroundCase{"WithTray", true, false, true},
                                           TBackgroundCase{"WithoutTray", false, true, false}),
                         [](const auto& row) { return row.param.Label; });

// Uses no fixture because BatchWindowTest stops the timer in SetUp.
TEST(BatchTimerTest, Timer1RunsEvery100MillisecondsFromTheStart) {
  const std::unique_ptr<TFaceDriver> face = MakeFaceDriver();
  EXPECT_TRUE(face->Timer1Running());
  EXPECT_EQ(face->Timer1IntervalMs(), 100);
}

}  // namespace
