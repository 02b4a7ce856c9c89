// The deletion batch on the real window, headless: the queue's cells, Stop, the clean-up, the
// page's options at their moments, the completion events through stand-ins, and the reports.
#include "batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "mask_match.h"
#include "platform/posix/tmpfiles_schedule.h"
#include "queue.h"
#include "test_form.h"

namespace fs = std::filesystem;

namespace {

// Plain functions ------------------------------------------------------------------------------

struct TCountsCase {
  std::string Label;
  std::uint32_t Deleted;
  std::uint32_t Failed;
  QString Text;
};

class CountsTextTest : public ::testing::TestWithParam<TCountsCase> {};

TEST_P(CountsTextTest, WritesBothCountsAsSignedDecimals) {
  EXPECT_EQ(CountsText(GetParam().Deleted, GetParam().Failed), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountsTextTest,
    ::testing::Values(TCountsCase{"Start", 0, 0, "0 (0 Failed)"},
                      TCountsCase{"Some", 1234, 5, "1234 (5 Failed)"},
                      TCountsCase{"Past31Bits", 0x80000000u, 1, "-2147483648 (1 Failed)"}),
    [](const auto& row) { return row.param.Label; });

struct TElapsedCase {
  std::string Label;
  std::uint32_t Start;
  std::uint32_t Now;
  QString Text;
};

class ElapsedTimeTextTest : public ::testing::TestWithParam<TElapsedCase> {};

TEST_P(ElapsedTimeTextTest, WritesHoursMinutesSecondsWithoutLeadingZeros) {
  EXPECT_EQ(ElapsedTimeText(GetParam().Start, GetParam().Now), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ElapsedTimeTextTest,
    ::testing::Values(TElapsedCase{"Nothing", 500, 500, "0:0:0"},
                      TElapsedCase{"UnderASecond", 500, 1499, "0:0:0"},
                      TElapsedCase{"TwoMinutesFive", 1000, 1000 + 125000, "0:2:5"},
                      TElapsedCase{"AllThree", 7, 7 + 3723999, "1:2:3"},
                      TElapsedCase{"HoursNeverBecomeDays", 0, 100 * 3600000u, "100:0:0"},
                      TElapsedCase{"TickCounterWrapped", 0xFFFFFC18u, 2000, "0:0:3"}),
    [](const auto& row) { return row.param.Label; });

struct TMethodCase {
  std::string Label;
  bool AtReboot;
  bool Secure;
  TDeleteMethod Method;
};

class MethodFromPageTest : public ::testing::TestWithParam<TMethodCase> {};

TEST_P(MethodFromPageTest, PicksAtRebootThenSecureThenStandard) {
  EXPECT_EQ(MethodFromPage(GetParam().AtReboot, GetParam().Secure), GetParam().Method);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MethodFromPageTest,
                         ::testing::Values(TMethodCase{"Neither", false, false, dmStandard},
                                           TMethodCase{"Secure", false, true, dmSecure},
                                           TMethodCase{"AtReboot", true, false, dmAtReboot},
                                           TMethodCase{"Both", true, true, dmAtReboot}),
                         [](const auto& row) { return row.param.Label; });

TEST(PumpGateTest, LetsTheFirstPumpThroughThenOnlyAfterTheInterval) {
  TPumpGate gate(5);
  EXPECT_TRUE(gate.Due(100));
  EXPECT_FALSE(gate.Due(101));
  EXPECT_FALSE(gate.Due(104));
  EXPECT_TRUE(gate.Due(105));
  EXPECT_FALSE(gate.Due(109));
  gate.Reset();
  EXPECT_TRUE(gate.Due(109));
}

TEST(PumpGateTest, CountsAcrossTheTickCounterWrapping) {
  TPumpGate gate(10);
  EXPECT_TRUE(gate.Due(0xFFFFFFFAu));
  EXPECT_FALSE(gate.Due(3));
  EXPECT_TRUE(gate.Due(4));
}

TEST(PumpGateTest, WithoutAnIntervalEveryPumpRuns) {
  TPumpGate gate(0);
  EXPECT_TRUE(gate.Due(7));
  EXPECT_TRUE(gate.Due(7));
}

// The window --------------------------------------------------------------------------------

struct TRowCells {
  QString Status;
  QString FilesDeleted;
  QString ElapsedTime;
  bool operator==(const TRowCells&) const = default;
};

void PrintTo(const TRowCells& row, std::ostream* out) {
  *out << '{' << row.Status.toStdString() << " | " << row.FilesDeleted.toStdString() << " | "
       << row.ElapsedTime.toStdString() << '}';
}

NativeString WithoutTrailingSeparator(NativeString path) {
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  return path;
}

class BatchTest : public ::testing::Test {
protected:
  explicit BatchTest(std::uint32_t pumpIntervalMs = 0) : FTest({}, pumpIntervalMs) {}
  // Tests serve the timer themselves, so no tick lands in a cell they compare.
  void SetUp() override { FTest.Find<QTimer>("Timer1")->stop(); }

  TForm1& Form() { return *FTest.Form; }
  QTreeWidget* Lv() { return FTest.Find<QTreeWidget>("Lv"); }
  QPushButton* Button(const char* name) { return FTest.Find<QPushButton>(name); }
  QString Path(const std::string& relative) { return FTest.TreePath(relative); }
  bool Exists(const std::string& relative) { return FTest.Tree.Exists(relative); }
  void Check(const char* name, bool checked = true) {
    FTest.Find<QAbstractButton>(name)->setChecked(checked);
  }

  void Queue(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) Form().QueueFolder(Path(folder));
  }
  void PressDelete() { QTest::mouseClick(Button("Delete"), Qt::LeftButton); }
  void PressStop() { QTest::mouseClick(Button("btnStop"), Qt::LeftButton); }
  // Queued: the batch's next pump serves it.
  void InNextPump(const std::function<void()>& action) {
    QTimer::singleShot(0, &Form(), action);
  }
  // Runs `action` the first time `service` acts on `relative`.
  void OnService(const std::string& service, const std::string& relative,
                 const std::function<void()>& action) {
    const NativeString path = FTest.Tree.Path(relative);
    auto done = std::make_shared<bool>(false);
    FTest.Os.Watch = [=](const std::string& name, const NativeString& at) {
      if (*done || name != service || WithoutTrailingSeparator(at) != path) return;
      *done = true;
      action();
    };
  }
  // Delete and shell delete refuse the file.
  void Refuse(const std::string& relative) {
    const NativeString path = FTest.Tree.Path(relative);
    FTest.Os.Refuse = [path](const std::string& service, const NativeString& at) {
      return service != "RemoveFolder" && at == path;
    };
  }

  TRowCells Row(int row) {
    const QTreeWidgetItem* item = Lv()->topLevelItem(row);
    return {item->text(qcStatus), item->text(qcFilesDeleted), item->text(qcElapsedTime)};
  }
  void SetRow(int row, const TRowCells& cells) {
    QTreeWidgetItem* item = Lv()->topLevelItem(row);
    item->setText(qcStatus, cells.Status);
    item->setText(qcFilesDeleted, cells.FilesDeleted);
    item->setText(qcElapsedTime, cells.ElapsedTime);
  }
  QStringList Captions() {
    QStringList captions;
    for (int row = 0; row < Lv()->topLevelItemCount(); ++row)
      captions.append(Lv()->topLevelItem(row)->text(qcFolder));
    return captions;
  }

  // The lines of the one report in data/Reports/<kind>/; none when there is no report.
  std::vector<std::string> Report(const std::string& kind) {
    std::vector<std::string> lines;
    const fs::directory_iterator files(FTest.Tree.FsPath("data/Reports/" + kind));
    const std::vector<fs::path> reports(fs::begin(files), fs::end(files));
    if (reports.empty()) return lines;
    EXPECT_EQ(reports.size(), 1u);
    std::ifstream in(reports.front());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  QUrl ReportsFolderUrl(const std::string& kind) {
    return QUrl::fromLocalFile(Path("data/Reports/" + kind) + QLatin1Char('/'));
  }

  void ExpectIdle() {
    EXPECT_TRUE(Button("Delete")->isEnabled());
    EXPECT_FALSE(Button("btnStop")->isEnabled());
    EXPECT_TRUE(Button("opnFld")->isEnabled());
    const auto* bar = FTest.Find<QProgressBar>("ProgressBar1");
    EXPECT_GT(bar->maximum(), 0) << "still the marquee";
    EXPECT_EQ(bar->value(), bar->minimum());
  }
  // Every completion event asked for; a test that expects none finds none.
  void AskForEveryCompletionEvent() {
    for (const char* box : {"cbExit", "cbBeep", "CheckBox1"}) Check(box);
  }

  TTestForm FTest;
};

const TRowCells kQueuedRow{"Queued...", "-", "-"};

TEST_F(BatchTest, AnEmptyQueueDoesNothing) {
  PressDelete();
  ExpectIdle();
  EXPECT_TRUE(FTest.Events.isEmpty());
}

TEST_F(BatchTest, AQueueOfVanishedFoldersIsEmptiedAndNothingElseHappens) {
  Check("cbBeep");
  Queue({"gone", "lost"});
  PressDelete();
  EXPECT_TRUE(Captions().isEmpty());
  ExpectIdle();
  EXPECT_TRUE(FTest.Events.isEmpty());
}

TEST_F(BatchTest, RunsEveryQueuedFolderAndLeavesTheExactCells) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  FTest.Tree.WriteFile("a/sub/3.txt");
  FTest.Tree.WriteFile("b/x.txt");
  FTest.Tree.WriteFile("c/x.txt");
  FTest.Tree.WriteFile("d/x.txt");
  Queue({"a", "gone", "b", "c", "d"});
  SetRow(3, {"Stopped.", "7 (1 Failed)", "0:1:0"});
  SetRow(4, {"Done.", "4 (0 Failed)", "0:0:3"});
  Check("cbxAutoOpenFailedDeletionsFolder");
  TRowCells requeuedWhileAWalks;
  OnService("OpenListing", "a", [&] {
    fs::remove_all(FTest.Tree.FsPath("b"));  // between the pruning and its turn
    requeuedWhileAWalks = Row(2);  // "gone" is pruned by now
  });
  PressDelete();
  EXPECT_EQ(requeuedWhileAWalks, (TRowCells{"Queued...", "7 (1 Failed)", "0:0:0"}));
  EXPECT_EQ(Captions(), (QStringList{Path("a"), Path("b"), Path("c"), Path("d")}));
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "3 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), kQueuedRow);
  EXPECT_EQ(Row(2), (TRowCells{"Done.", "1 (0 Failed)", "0:0:0"}));
  EXPECT_EQ(Row(3), (TRowCells{"Done.", "1 (0 Failed)", "0:0:3"}));
  for (const char* folder : {"a", "c", "d"}) EXPECT_FALSE(Exists(folder)) << folder;
  ExpectIdle();
  EXPECT_TRUE(Report("Failed").empty());
  EXPECT_TRUE(FTest.OpenedUrls.isEmpty());
}

TEST_F(BatchTest, ButtonsAndProgressBarFollowThePhases) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  bool running[3] = {};
  bool unwinding[3] = {};
  int progressMaximum = -1;
  InNextPump([&] {
    running[0] = Button("Delete")->isEnabled();
    running[1] = Button("btnStop")->isEnabled();
    running[2] = Button("opnFld")->isEnabled();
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

TEST_F(BatchTest, TheFilesDeletedCellShowsTheCountsBeforeTheLastFile) {
  for (const char* file : {"a/1.txt", "a/2.txt", "a/3.txt"}) FTest.Tree.WriteFile(file);
  Queue({"a"});
  QStringList seen;
  FTest.Os.Watch = [&](const std::string& service, const NativeString&) {
    if (service == "NativeDelete") seen.append(Row(0).FilesDeleted);
  };
  PressDelete();
  EXPECT_EQ(seen, (QStringList{"0 (0 Failed)", "0 (0 Failed)", "1 (0 Failed)"}));
  EXPECT_EQ(Row(0).FilesDeleted, QStringLiteral("3 (0 Failed)"));
}

// Pumps that wait for the clock: the refreshes between them are written at the next one that runs.
class BatchGatedPumpTest : public BatchTest {
protected:
  BatchGatedPumpTest() : BatchTest(10) {}
};

TEST_F(BatchGatedPumpTest, OnlyPumpsWhenTheIntervalHasPassed) {
  for (const char* file : {"a/1.txt", "a/2.txt", "a/3.txt"}) FTest.Tree.WriteFile(file);
  Queue({"a"});
  FTest.Os.Tick = 1000;
  int served = 0;
  InNextPump([&] { ++served; });
  OnService("NativeDelete", "a/1.txt", [&] {
    InNextPump([&] { ++served; });  // waits: the clock has not moved
  });
  PressDelete();
  EXPECT_EQ(served, 1);
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "3 (0 Failed)", "-"}));
}

TEST_F(BatchGatedPumpTest, ARefreshLeftUnwrittenNeverLandsInTheNextRow) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  FTest.Tree.WriteFile("b/3.txt");
  Queue({"a", "b"});
  FTest.Os.Tick = 1000;
  QString seenInB;
  FTest.Os.Watch = [&](const std::string& service, const NativeString& path) {
    if (service == "OpenListing" && WithoutTrailingSeparator(path) == FTest.Tree.Path("b"))
      FTest.Os.Tick = 2000;  // b's first pump runs
    if (service == "NativeDelete" && path == FTest.Tree.Path("b/3.txt")) seenInB = Row(1).FilesDeleted;
  };
  PressDelete();
  EXPECT_EQ(seenInB, QStringLiteral("0 (0 Failed)"));
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "2 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{"Done.", "1 (0 Failed)", "-"}));
}

// Stopping -------------------------------------------------------------------------------------

TEST_F(BatchTest, StopDuringADeepWalkMarksTheRestStoppedAndReportsWhatWasGathered) {
  FTest.Tree.WriteFile("deep/l1/l2/l3/keep.bin");
  FTest.Tree.WriteFile("deep/l1/l2/l3/l4/l5/f.txt");
  FTest.Tree.WriteFile("b/x.txt");
  FTest.Tree.WriteFile("c/x.txt");
  Queue({"deep", "b", "c"});
  AskForEveryCompletionEvent();
  Check("cbxAutoOpenFailedDeletionsFolder");
  Refuse("deep/l1/l2/l3/keep.bin");
  OnService("NativeDelete", "deep/l1/l2/l3/keep.bin", [&] { InNextPump([&] { PressStop(); }); });
  PressDelete();
  EXPECT_EQ(Row(0).Status, QStringLiteral("Stopped."));
  EXPECT_EQ(Row(1), (TRowCells{"Stopped.", "0 (0 Failed)", "-"}));
  EXPECT_EQ(Row(2), (TRowCells{"Stopped.", "-", "-"}));
  EXPECT_TRUE(Exists("deep/l1/l2/l3/keep.bin"));
  EXPECT_TRUE(Exists("b/x.txt"));
  EXPECT_TRUE(Exists("c/x.txt"));
  EXPECT_TRUE(FTest.Events.isEmpty());
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + FTest.Tree.Path("deep/l1/l2/l3/keep.bin")));
  EXPECT_EQ(FTest.OpenedUrls, QList<QUrl>{ReportsFolderUrl("Failed")});
  ExpectIdle();
}

TEST_F(BatchTest, StopAfterTheWalkLetsTheCleanUpFinishAndKeepsProcessing) {
  FTest.Tree.WriteFile("a/sub/f.txt");
  FTest.Tree.WriteFile("b/x.txt");
  Queue({"a", "b"});
  AskForEveryCompletionEvent();
  // The walk cannot remove a/sub; the clean-up can.
  FTest.Os.Refuse = [sub = FTest.Tree.Path("a/sub")](const std::string& service,
                                                      const NativeString& at) {
    return service == "RemoveFolder" && at == sub;
  };
  OnService("IsExistingFolder", "a", [&] { InNextPump([&] { PressStop(); }); });
  PressDelete();
  EXPECT_FALSE(Exists("a"));
  EXPECT_EQ(Row(0), (TRowCells{"Processing...", "0 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{"Queued...", "0 (0 Failed)", "-"}));
  EXPECT_TRUE(Exists("b/x.txt"));
  EXPECT_TRUE(FTest.Events.isEmpty());
  ExpectIdle();
}

TEST_F(BatchTest, DeletePressedWhileAStoppedBatchUnwindsStartsNoSecondBatch) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("b/1.txt");
  Queue({"a", "b"});
  InNextPump([&] {
    PressStop();
    PressDelete();
  });
  PressDelete();
  EXPECT_EQ(Row(0), (TRowCells{"Stopped.", "0 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{"Stopped.", "0 (0 Failed)", "-"}));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("b/1.txt"));
  ExpectIdle();
}

TEST_F(BatchTest, TheClearCommandsAreRefusedFromTheStartToTheEnd) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Lv()->topLevelItem(0)->setSelected(true);
  auto* menu = FTest.Find<QMenu>("PopupMenu2");
  auto* clearSelected = FTest.Find<QAction>("ClearSelected1");
  auto* clearAll = FTest.Find<QAction>("ClearAll1");
  bool offered[2] = {true, true};
  InNextPump([&] {
    PressStop();  // still unwinding
    emit menu->aboutToShow();
    offered[0] = clearSelected->isEnabled();
    offered[1] = clearAll->isEnabled();
    clearAll->trigger();
    Form().ClearAll1Click();
    Form().ClearSelected1Click();
  });
  PressDelete();
  EXPECT_FALSE(offered[0]);
  EXPECT_FALSE(offered[1]);
  EXPECT_EQ(Captions(), QStringList{Path("a")});
  emit menu->aboutToShow();
  EXPECT_TRUE(clearSelected->isEnabled());
  EXPECT_TRUE(clearAll->isEnabled());
}

// The page's options ---------------------------------------------------------------------------

TEST_F(BatchTest, SimulationDeletesNothingListsWhatPassesAndStillRemovesEmptyFolders) {
  FTest.Tree.WriteFile("s/a.txt");
  FTest.Tree.WriteFile("s/b.keep");
  FTest.Tree.WriteFile("s/sub/c.txt");
  FTest.Tree.MakeFolder("s/empty");
  FTest.Tree.MakeFolder("t/empty");
  Queue({"s", "t"});
  Check("cbxSimulateDeletion");
  Check("cbxAutoOpenSimulationFolder");
  Check("CheckBox2");
  FTest.Find<QListWidget>("ListBox1")->addItem(QStringLiteral("*.keep"));
  PressDelete();
  for (const char* file : {"s/a.txt", "s/b.keep", "s/sub/c.txt"}) EXPECT_TRUE(Exists(file));
  EXPECT_FALSE(Exists("s/empty"));
  EXPECT_FALSE(Exists("t"));
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "0 (0 Failed)", "-"}));
  std::vector<std::string> listed = Report("Simulation");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{FTest.Tree.Path("s/a.txt"),
                                              FTest.Tree.Path("s/sub/c.txt")}));
  EXPECT_EQ(FTest.OpenedUrls, QList<QUrl>{ReportsFolderUrl("Simulation")});
}

TEST_F(BatchTest, TheOptionsAreTakenAtEachFoldersStart) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("b/2.txt");
  Queue({"a", "b"});
  OnService("NativeDelete", "a/1.txt", [&] { InNextPump([&] { Check("cbxSimulateDeletion"); }); });
  PressDelete();
  EXPECT_FALSE(Exists("a"));
  EXPECT_TRUE(Exists("b/2.txt"));
  EXPECT_EQ(Report("Simulation"), std::vector<std::string>{FTest.Tree.Path("b/2.txt")});
}

TEST_F(BatchTest, WithoutRecursionSubfoldersAreLeftAlone) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/sub/2.txt");
  FTest.Tree.MakeFolder("a/empty");
  Queue({"a"});
  Check("cbRecurse", false);
  PressDelete();
  EXPECT_FALSE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("a/sub/2.txt"));
  EXPECT_TRUE(Exists("a/empty"));
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "1 (0 Failed)", "-"}));
}

TEST_F(BatchTest, ReduceMemoryUsagePausesTenMillisecondsPerEntry) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  Queue({"a"});
  Check("cbReduceMem");
  PressDelete();
  EXPECT_GE(FTest.Os.Pauses, 20u);
  EXPECT_EQ(FTest.Os.Pauses % 10, 0u);
}

TEST_F(BatchTest, SkipMainFolderKeepsItsFilesAndTheFolderEvenWhenEmptied) {
  FTest.Tree.WriteFile("m/top.txt");
  FTest.Tree.WriteFile("m/sub/deep.txt");
  FTest.Tree.WriteFile("n/sub/deep.txt");
  Queue({"m", "n"});
  Check("cbSkipMain");
  PressDelete();
  EXPECT_TRUE(Exists("m/top.txt"));
  EXPECT_FALSE(Exists("m/sub"));
  EXPECT_TRUE(Exists("n"));
  EXPECT_FALSE(Exists("n/sub"));
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "1 (0 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{"Done.", "1 (0 Failed)", "-"}));
}

TEST_F(BatchTest, TheCleanUpReadsSkipMainFolderAgain) {
  FTest.Tree.WriteFile("m/top.txt");
  Queue({"m"});
  OnService("NativeDelete", "m/top.txt", [&] { InNextPump([&] { Check("cbSkipMain"); }); });
  PressDelete();
  EXPECT_FALSE(Exists("m/top.txt")) << "the walk took the box as it was at the folder's start";
  EXPECT_TRUE(Exists("m"));
}

TEST_F(BatchTest, DeletionAtRebootCountsAsDeletedAndKeepsTheFolders) {
  FTest.Tree.WriteFile("r/a.txt");
  FTest.Tree.WriteFile("r/sub/b.txt");
  Queue({"r"});
  Check("RadioButton3");
  PressDelete();
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "2 (0 Failed)", "-"}));
  EXPECT_TRUE(Exists("r/a.txt"));
  EXPECT_TRUE(Exists("r/sub/b.txt"));
  std::ifstream schedule(fs::path(TestScheduleFolder()) / kTmpfilesScheduleName);
  const std::string scheduled((std::istreambuf_iterator<char>(schedule)),
                              std::istreambuf_iterator<char>());
  EXPECT_NE(scheduled.find(FTest.Tree.Path("r/a.txt")), std::string::npos);
  EXPECT_NE(scheduled.find(FTest.Tree.Path("r/sub/b.txt")), std::string::npos);
}

TEST_F(BatchTest, SecureDeletionReadsTheLevelAtEachFile) {
  FTest.Tree.WriteFile("w/1.bin", "secret");
  FTest.Tree.WriteFile("w/2.bin", "secret");
  Queue({"w"});
  Check("RadioButton2");
  auto* level = FTest.Find<QComboBox>("cb");
  level->setCurrentIndex(1);  // 3 passes
  std::vector<int> passes;
  FTest.Os.Watch = [&](const std::string& service, const NativeString&) {
    if (service == "OpenForOverwrite") {
      passes.push_back(0);
      level->setCurrentIndex(0);  // 1 pass from the next file on
    }
    if (service == "Pass") ++passes.back();
  };
  PressDelete();
  EXPECT_EQ(passes, (std::vector<int>{3 + 1, 1 + 1}));
  EXPECT_FALSE(Exists("w"));
}

TEST_F(BatchTest, AFailedFileIsReportedOnceAcrossFolders) {
  FTest.Tree.WriteFile("a/ok.txt");
  FTest.Tree.WriteFile("a/s/bad.txt");
  Queue({"a", "a/s"});
  Refuse("a/s/bad.txt");
  PressDelete();
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "1 (1 Failed)", "-"}));
  EXPECT_EQ(Row(1), (TRowCells{"Done.", "0 (1 Failed)", "-"}));
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + FTest.Tree.Path("a/s/bad.txt")));
  EXPECT_TRUE(FTest.OpenedUrls.isEmpty()) << "auto-open is off";
}

TEST_F(BatchTest, NoFailureReportWhenItsBoxIsOff) {
  FTest.Tree.WriteFile("a/bad.txt");
  Queue({"a"});
  Refuse("a/bad.txt");
  Check("CbSaveReport", false);
  Check("cbxAutoOpenFailedDeletionsFolder");
  PressDelete();
  EXPECT_TRUE(Report("Failed").empty());
  EXPECT_TRUE(FTest.OpenedUrls.isEmpty());
  EXPECT_FALSE(Form().FailedFiles().Empty()) << "gathered, not written";
}

// Completion events ------------------------------------------------------------------------------

struct TEventsCase {
  std::string Label;
  bool Exit;
  bool Beep;
  bool Shutdown;
  QStringList Events;
};

class BatchCompletionTest : public BatchTest, public ::testing::WithParamInterface<TEventsCase> {};

TEST_P(BatchCompletionTest, FollowACompletedBatchInTheirOrder) {
  FTest.Tree.WriteFile("a/bad.txt");
  Queue({"a"});
  Refuse("a/bad.txt");
  Check("cbExit", GetParam().Exit);
  Check("cbBeep", GetParam().Beep);
  Check("CheckBox1", GetParam().Shutdown);
  PressDelete();
  EXPECT_EQ(FTest.Events, GetParam().Events);
  EXPECT_EQ(Report("Failed").size(), 1u) << "written before the program ends";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BatchCompletionTest,
    ::testing::Values(
        TEventsCase{"None", false, false, false, {}},
        TEventsCase{"Exit", true, false, false, {"Exit"}},
        TEventsCase{"Beep", false, true, false, {"Beep"}},
        TEventsCase{"Shutdown", false, false, true, {"Privilege 19", "PowerOff 5"}},
        TEventsCase{"All", true, true, true, {"Exit", "Beep", "Privilege 19", "PowerOff 5"}}),
    [](const auto& row) { return row.param.Label; });

TEST_F(BatchTest, ExitAtTheEndSavesTheSettings) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Check("cbExit");
  PressDelete();
  EXPECT_TRUE(QFile::exists(FTest.SettingsFile()));
}

// Background --------------------------------------------------------------------------------------

struct TBackgroundCase {
  std::string Label;
  bool TrayAvailable;
  bool VisibleDuring;
  bool MinimisedDuring;
  bool TrayDuring;
};

class BatchBackgroundTest : public BatchTest,
                            public ::testing::WithParamInterface<TBackgroundCase> {};

TEST_P(BatchBackgroundTest, HidesForTheRunAndComesBackAfterIt) {
  FTest.TrayAvailable = GetParam().TrayAvailable;
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Check("cbWorkBackg");
  Form().show();
  auto* tray = FTest.Find<QSystemTrayIcon>("TrayIcon1");
  bool during[3] = {};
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

INSTANTIATE_TEST_SUITE_P(Desktops, BatchBackgroundTest,
                         ::testing::Values(TBackgroundCase{"WithTray", true, false, true, true},
                                           TBackgroundCase{"WithoutTray", false, true, true,
                                                           false}),
                         [](const auto& row) { return row.param.Label; });

TEST_F(BatchTest, AfterAStopTheBackgroundWindowComesBackToo) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  Check("cbWorkBackg");
  Form().show();
  InNextPump([&] { PressStop(); });
  PressDelete();
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Form().HiddenToTray());
}

// The mend: an invalid pattern -----------------------------------------------------------------

TEST_F(BatchTest, AnInvalidPatternEndsTheBatchAsAStopWouldWithTheReasonInTheRow) {
  FTest.Tree.WriteFile("x/bad.txt");
  FTest.Tree.WriteFile("y/z.txt");
  FTest.Tree.WriteFile("w/z.txt");
  Queue({"x", "y", "w"});
  AskForEveryCompletionEvent();
  Refuse("x/bad.txt");
  FTest.Find<QComboBox>("ComboBox1")->setCurrentIndex(1);
  auto* wildcards = FTest.Find<QListWidget>("Lb2");
  wildcards->addItem(QStringLiteral("*bad*"));
  wildcards->addItem(QStringLiteral("[]"));  // as a hand-edited settings file could leave it
  PressDelete();
  EXPECT_EQ(Row(0), (TRowCells{"Done.", "0 (1 Failed)", "-"}));
  EXPECT_EQ(Row(1),
            (TRowCells{QString::fromStdString(*InvalidMaskError(NTEXT("[]"))), "0 (0 Failed)", "-"}));
  EXPECT_EQ(Row(2), kQueuedRow);
  EXPECT_TRUE(Exists("y/z.txt"));
  EXPECT_TRUE(Exists("w/z.txt"));
  ExpectIdle();
  EXPECT_TRUE(FTest.Events.isEmpty());
  EXPECT_EQ(Report("Failed").size(), 1u);
  emit FTest.Find<QMenu>("PopupMenu2")->aboutToShow();
  EXPECT_TRUE(FTest.Find<QAction>("ClearAll1")->isEnabled());
}

// The timer --------------------------------------------------------------------------------------

TEST(BatchTimerTest, Timer1RunsEvery100MillisecondsFromTheStart) {
  TTestForm test;
  auto* timer = test.Find<QTimer>("Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 100);
}

TEST_F(BatchTest, TheTimerWritesTheRunningRowsElapsedTimeOnlyWhileItsFolderRuns) {
  FTest.Tree.WriteFile("a/1.txt");
  Queue({"a"});
  FTest.Os.Tick = 5000;
  Form().Timer1Timer();
  EXPECT_EQ(Row(0).ElapsedTime, QStringLiteral("-")) << "no batch";
  OnService("NativeDelete", "a/1.txt", [&] {
    FTest.Os.Tick = 5000 + 125000;
    InNextPump([&] { Form().Timer1Timer(); });
  });
  PressDelete();
  EXPECT_EQ(Row(0).ElapsedTime, QStringLiteral("0:2:5"));
  FTest.Os.Tick = 5000 + 999000;
  Form().Timer1Timer();
  EXPECT_EQ(Row(0).ElapsedTime, QStringLiteral("0:2:5")) << "the batch is over";
}

}  // namespace
