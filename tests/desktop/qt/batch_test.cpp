// The batch on the real window, headless, end to end: clicks on its buttons, the cells of its list,
// its progress bar, its timer and the tray. What the batch does case by case is tested on the
// core with stand-in views.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <QAbstractButton>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "test_form.h"

namespace {

// One list row as the user reads it; the defaulted comparison checks all four cells at once, so a
// single EXPECT_EQ covers the row.
struct TRowCells {
  QString Folder;
  QString Status;
  QString FilesDeleted;
  QString ElapsedTime;
  bool operator==(const TRowCells&) const = default;
};

// GoogleTest finds this through the namespace it shares with TRowCells; without it a failed
// comparison would print the struct as raw bytes.
void PrintTo(const TRowCells& row, std::ostream* out) {
  *out << '{' << row.Folder.toStdString() << " | " << row.Status.toStdString() << " | "
       << row.FilesDeleted.toStdString() << " | " << row.ElapsedTime.toStdString() << '}';
}

class BatchWindowTest : public ::testing::Test {
protected:
  // Tests serve the timer themselves, so no tick lands in a cell they compare.
  void SetUp() override { FTest.Find<QTimer>("Timer1")->stop(); }

  TForm1& Form() { return *FTest.Form; }
  QTreeWidget* Lv() { return FTest.Find<QTreeWidget>("Lv"); }
  QPushButton* Button(const char* name) { return FTest.Find<QPushButton>(name); }
  QString Path(const std::string& relative) { return FTest.TreePath(relative); }
  bool Exists(const std::string& relative) { return FTest.Tree.Exists(relative); }

  // Queues through the form directly, past the folder dialog and the drop code; names are relative
  // to the test's temporary tree.
  void Queue(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) Form().QueueFolder(Path(folder));
  }
  void Click(const char* name) { FTest.Find<QAbstractButton>(name)->click(); }
  void PressDelete() { QTest::mouseClick(Button("Delete"), Qt::LeftButton); }
  void PressStop() { QTest::mouseClick(Button("btnStop"), Qt::LeftButton); }
  // Queued: the batch's next pump serves it.
  void InNextPump(const std::function<void()>& action) { QTimer::singleShot(0, &Form(), action); }

  // topLevelItem gives null for a row that does not exist, so a test has to be sure of the row
  // count before it reads a row.
  TRowCells Row(int row) {
    const QTreeWidgetItem* item = Lv()->topLevelItem(row);
    return {item->text(qcFolder), item->text(qcStatus), item->text(qcFilesDeleted),
            item->text(qcElapsedTime)};
  }

  void ExpectIdle() {
    EXPECT_TRUE(Button("Delete")->isEnabled());
    EXPECT_FALSE(Button("btnStop")->isEnabled());
    EXPECT_TRUE(Button("opnFld")->isEnabled());
    const auto* bar = FTest.Find<QProgressBar>("ProgressBar1");
    // Qt draws a bar whose minimum and maximum are both 0 as a busy marquee, so a maximum above 0
    // shows that the normal range is back.
    EXPECT_GT(bar->maximum(), 0) << "still the marquee";
    EXPECT_EQ(bar->value(), bar->minimum());
  }

  // GoogleTest builds a new fixture for each test, so the window, the tree and the recorded events
  // start fresh.
  TTestForm FTest;
};

TEST_F(BatchWindowTest, RunsTwoQueuedFoldersAndLeavesTheExactCells) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  FTest.Tree.WriteFile("a/sub/3.txt");
  FTest.Tree.WriteFile("b/x.txt");
  Queue({"a", "b"});
  // The click is delivered synchronously and the batch runs inside it, so the cells are final when
  // this call returns.
  PressDelete();
  ASSERT_EQ(Lv()->topLevelItemCount(), 2);
  // The count is of files at every depth: 1.txt, 2.txt and sub/3.txt make 3, and the folder sub
  // adds nothing.
  EXPECT_EQ(Row(0), (TRowCells{Path("a"), "Done.", "3 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{Path("b"), "Done.", "1 (0 Failed)", "-"}));
  EXPECT_FALSE(Exists("a"));
  EXPECT_FALSE(Exists("b"));
  ExpectIdle();
  EXPECT_TRUE(FTest.Events.empty());
}

TEST_F(BatchWindowTest, AClickOnStopDuringAWalkMarksTheQueueStopped) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("b/1.txt");
  Queue({"a", "b"});
  // Asks for a completion event, so that the empty Events below tells something about the stop.
  Click("cbBeep");
  // Has to be posted before PressDelete, which returns only after the batch; the zero timer fires
  // once the batch pumps events.
  InNextPump([&] { PressStop(); });
  PressDelete();
  EXPECT_EQ(Row(0), (TRowCells{Path("a"), "Stopped.", "0 (0 Failed)", "-"}));
  // The second folder was still waiting when Stop came, yet its row is marked as well.
  EXPECT_EQ(Row(1), (TRowCells{Path("b"), "Stopped.", "0 (0 Failed)", "-"}));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("b/1.txt"));
  EXPECT_TRUE(FTest.Events.empty()) << "no completion events after a stop";
  ExpectIdle();
}

TEST_F(BatchWindowTest, ButtonsAndProgressBarFollowThePhases) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  // Both arrays hold Delete, btnStop and opnFld in that order. They are filled inside the batch
  // and checked after it, when the live buttons have already changed again.
  bool running[3] = {};
  bool unwinding[3] = {};
  // The bar is expected to report 0, so -1 makes the check fail if the action below never ran.
  int progressMaximum = -1;
  InNextPump([&] {
    running[0] = Button("Delete")->isEnabled();
    running[1] = Button("btnStop")->isEnabled();
    running[2] = Button("opnFld")->isEnabled();
    // This runs inside the batch's own pump, so the batch is still on the stack when PressStop
    // returns: the buttons already look idle while the bar still shows the marquee.
    PressStop();
    unwinding[0] = Button("Delete")->isEnabled();
    unwinding[1] = Button("btnStop")->isEnabled();
    unwinding[2] = Button("opnFld")->isEnabled();
    progressMaximum = FTest.Find<QProgressBar>("ProgressBar1")->maximum();
  });
  PressDelete();
  EXPECT_FALSE(running[0]);
  EXPECT_TRUE(running[1]);
  EXPECT_FALSE(running[2]);
  EXPECT_TRUE(unwinding[0]);
  EXPECT_FALSE(unwinding[1]);
  EXPECT_TRUE(unwinding[2]);
  EXPECT_EQ(progressMaximum, 0) << "the marquee while the batch unwinds";
  ExpectIdle();
}

// Background --------------------------------------------------------------------------------------

struct TBackgroundCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  std::string Label;
  bool TrayAvailable;
  // Qt counts a minimised window as visible, so this can be true together with MinimisedDuring.
  bool VisibleDuring;
  bool MinimisedDuring;
  bool TrayDuring;
};

class BatchWindowBackgroundTest : public BatchWindowTest,
                                  public ::testing::WithParamInterface<TBackgroundCase> {};

TEST_P(BatchWindowBackgroundTest, HidesForTheRunAndComesBackAfterIt) {
  FTest.TrayAvailable = GetParam().TrayAvailable;
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Click("cbWorkBackg");
  // The window must be on show first, or finding it invisible during the run would prove nothing.
  Form().show();
  auto* tray = FTest.Find<QSystemTrayIcon>("TrayIcon1");
  bool during[3] = {};
  // Sampled from within the run, because the window is already back when PressDelete returns.
  InNextPump([&] {
    during[0] = Form().isVisible();
    during[1] = Form().isMinimized();
    during[2] = tray->isVisible();
  });
  PressDelete();
  EXPECT_EQ(during[0], GetParam().VisibleDuring);
  EXPECT_EQ(during[1], GetParam().MinimisedDuring);
  EXPECT_EQ(during[2], GetParam().TrayDuring);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Form().isMinimized());
  EXPECT_FALSE(tray->isVisible());
}

// With a tray the window is hidden and the icon takes its place; without one it is only minimised,
// so visible and minimised are both true.
INSTANTIATE_TEST_SUITE_P(Desktops, BatchWindowBackgroundTest,
                         ::testing::Values(TBackgroundCase{"WithTray", true, false, true, true},
                                           TBackgroundCase{"WithoutTray", false, true, true,
                                                           false}),
                         [](const auto& row) { return row.param.Label; });

// The timer --------------------------------------------------------------------------------------

TEST(BatchTimerTest, Timer1RunsEvery100MillisecondsFromTheStart) {
  // Makes its own form, since the SetUp of BatchWindowTest stops the timer examined here.
  TTestForm test;
  auto* timer = test.Find<QTimer>("Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 100);
}

}  // namespace
