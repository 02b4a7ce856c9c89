// The deletion batch on stand-in views: the queue's cells, the commands, Stop, the folder's
// removal, the page's options at their moments, the completion events through stand-ins, and the
// reports.
#include "batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "desktop_fixture.h"
#include "mask_match.h"
#include "platform/posix/tmpfiles_schedule.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/test_platform.h"
#include "utf8_text.h"

namespace fs = std::filesystem;

namespace {

// Plain functions ------------------------------------------------------------------------------

struct TCountsCase {
  std::string Label;
  // Held as unsigned 32-bit values although the text is signed: 0x80000000 comes out as
  // -2147483648.
  std::uint32_t Deleted;
  std::uint32_t Failed;
  std::string Text;
};

class CountsTextTest : public ::testing::TestWithParam<TCountsCase> {};

TEST_P(CountsTextTest, WritesBothCountsAsSignedDecimals) {
  EXPECT_EQ(CountsText(GetParam().Deleted, GetParam().Failed), N(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CountsTextTest,
    ::testing::Values(TCountsCase{"Start", 0, 0, "0 (0 Failed)"},
                      TCountsCase{"Some", 1234, 5, "1234 (5 Failed)"},
                      TCountsCase{"Past31Bits", 0x80000000u, 1, "-2147483648 (1 Failed)"}),
    TRowLabel());

struct TElapsedCase {
  std::string Label;
  // Millisecond ticks that may wrap. The unsigned difference stays right across the wrap: from
  // 0xFFFFFC18, which is 1000 before zero, to 2000 is 3000 ms, written 0:0:3.
  std::uint32_t Start;
  std::uint32_t Now;
  std::string Text;
};

class ElapsedTimeTextTest : public ::testing::TestWithParam<TElapsedCase> {};

// Fractions of a second are dropped, not rounded: 3723999 ms is 1 h 2 min 3.999 s and gives 1:2:3.
TEST_P(ElapsedTimeTextTest, WritesHoursMinutesSecondsWithoutLeadingZeros) {
  EXPECT_EQ(ElapsedTimeText(GetParam().Start, GetParam().Now), N(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Times, ElapsedTimeTextTest,
    ::testing::Values(TElapsedCase{"Nothing", 500, 500, "0:0:0"},
                      TElapsedCase{"UnderASecond", 500, 1499, "0:0:0"},
                      TElapsedCase{"TwoMinutesFive", 1000, 1000 + 125000, "0:2:5"},
                      TElapsedCase{"AllThree", 7, 7 + 3723999, "1:2:3"},
                      TElapsedCase{"HoursNeverBecomeDays", 0, 100 * 3600000u, "100:0:0"},
                      TElapsedCase{"TickCounterWrapped", 0xFFFFFC18u, 2000, "0:0:3"}),
    TRowLabel());

struct TMethodCase {
  std::string Label;
  bool AtReboot;
  bool Secure;
  TDeleteMethod Method;
};

class MethodFromPageTest : public ::testing::TestWithParam<TMethodCase> {};

// At-reboot wins when both buttons are on, so the secure flag matters only without it.
TEST_P(MethodFromPageTest, PicksAtRebootThenSecureThenStandard) {
  EXPECT_EQ(MethodFromPage(GetParam().AtReboot, GetParam().Secure), GetParam().Method);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MethodFromPageTest,
                         ::testing::Values(TMethodCase{"Neither", false, false, dmStandard},
                                           TMethodCase{"Secure", false, true, dmSecure},
                                           TMethodCase{"AtReboot", true, false, dmAtReboot},
                                           TMethodCase{"Both", true, true, dmAtReboot}),
                         TRowLabel());

// The window --------------------------------------------------------------------------------

struct TRowCells {
  NativeString Status;
  NativeString FilesDeleted;
  NativeString ElapsedTime;
  // Lets one assertion compare a whole row, which also catches a cell that should have stayed as
  // it was.
  bool operator==(const TRowCells&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages.
void PrintTo(const TRowCells& row, std::ostream* out) {
  *out << '{' << Utf8FromNative(row.Status) << " | " << Utf8FromNative(row.FilesDeleted) << " | "
       << Utf8FromNative(row.ElapsedTime) << '}';
}

TRowCells Cells(const std::string& status, const std::string& filesDeleted,
                const std::string& elapsedTime) {
  return {N(status), N(filesDeleted), N(elapsedTime)};
}

// What a row shows once queued and not yet touched by a batch; tests compare with it to prove that
// a row was never started.
const TRowCells kQueuedRow = Cells("Queued...", "-", "-");

// Stops at one character so that the root, a lone separator, does not become an empty path.
NativeString WithoutTrailingSeparator(NativeString path) {
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  return path;
}

class BatchTest : public ::testing::Test, public TDesktopFixture {
protected:
  // With an interval of 0 no pump is held back, and a single worker deletes one file after the
  // other, so tests can predict the cells at each step.
  explicit BatchTest(std::uint32_t pumpIntervalMs = 0, unsigned workers = 1)
      : TDesktopFixture(pumpIntervalMs, workers) {}
  void SetUp() override {
    // Waiting workers come first and are all served; then at most one queued test action runs.
    Main.OnPump = [this] {
      ServeWorkerActions();
      ServeNextAction();
    };
    Os.Watch = [this](const std::string& service, const NativeString& path) {
      // A worker is held up only if the test has set a watch. The references captured here stay
      // valid because OnWindowThread returns only after the action has run.
      if (OnWatch) OnWindowThread([&] { OnWatch(service, path); });
    };
    Start();
  }

  NativeString Path(const std::string& relative) const { return Tree.Path(relative); }
  bool Exists(const std::string& relative) const { return Tree.Exists(relative); }
  // The path as a report spells it.
  std::string Bytes(const std::string& relative) { return Os.ToAnsiText(Path(relative)); }

  // A user's click on a box: a box in the wanted state is left alone.
  void Check(const char* name, bool checked = true) {
    if (Page[name].Checked != checked) User->Click(name);
  }
  void QueueFolders(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) Form->QueueFolder(Path(folder));
  }
  // A click reaches the core only while its command is enabled, as on a real button.
  void PressDelete() {
    if (Main.Enabled[cmDelete]) Form->DeleteClick();
  }
  void PressStop() {
    if (Main.Enabled[cmStop]) Form->Batch().btnStopClick();
  }
  // Served by the batch's next pump, one action per pump.
  void InNextPump(std::function<void()> action) { FActions.push_back(std::move(action)); }
  // Runs on the window's thread before the named service ("OpenListing", "NativeDelete", ...)
  // acts on the path; a worker that calls it waits meanwhile, so a test acts exactly there.
  std::function<void(const std::string& service, const NativeString& path)> OnWatch;
  // Runs `action` the first time `service` acts on `relative`.
  void OnService(const std::string& service, const std::string& relative,
                 const std::function<void()>& action) {
    const NativeString path = Path(relative);
    OnFirst(service, [path](const NativeString& at) { return WithoutTrailingSeparator(at) == path; },
            action);
  }
  // Runs `action` at the first file deleted in `folder`, whichever the listing gives first, so
  // that another entry of the folder, and its pump, follows.
  void OnFirstDeleteIn(const std::string& folder, const std::function<void()>& action) {
    const NativeString prefix = Path(folder) + kPathSeparator;
    OnFirst("NativeDelete", [prefix](const NativeString& at) { return at.starts_with(prefix); },
            action);
  }
  // Delete and shell delete refuse the file.
  void Refuse(const std::string& relative) {
    Os.Refuse = RefuseAt(Path(relative), {"NativeDelete", "ShellDelete"});
  }

  // The cells the view shows.
  TRowCells Row(int row) const {
    // Reads the view, not the form's queue. at() throws for a row that is not there, which fails
    // the test instead of reading past the end.
    const TQueueRow& cells = Queue.Rows.at(static_cast<std::size_t>(row));
    return {cells[qcStatus], cells[qcFilesDeleted], cells[qcElapsedTime]};
  }
  // The cells a previous batch left.
  void SetRow(int row, const TRowCells& cells) {
    // Goes through the form's queue instead of writing into the view, so the batch starts from the
    // same cells that Row reads.
    Form->Queue().SetCell(row, qcStatus, cells.Status);
    Form->Queue().SetCell(row, qcFilesDeleted, cells.FilesDeleted);
    Form->Queue().SetCell(row, qcElapsedTime, cells.ElapsedTime);
  }
  std::vector<NativeString> Captions() const {
    std::vector<NativeString> captions;
    for (const TQueueRow& row : Queue.Rows) captions.push_back(row[qcFolder]);
    return captions;
  }

  // The lines of the one report in data/Reports/<kind>/; none when there is no report.
  std::vector<std::string> Report(const std::string& kind) const {
    std::vector<std::string> lines;
    // The iterator throws when the folder does not exist, so an empty result means that the folder
    // is there and holds nothing.
    const fs::directory_iterator files(Tree.FsPath("data/Reports/" + kind));
    const std::vector<fs::path> reports(fs::begin(files), fs::end(files));
    if (reports.empty()) return lines;
    EXPECT_EQ(reports.size(), 1u);
    // Binary mode keeps the line ends as written; a carriage return left by getline is then taken
    // off, so reports with either kind of line end compare alike.
    std::ifstream in(reports.front(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  NativeString ReportsFolder(const std::string& kind) const {
    return Path("data/Reports/" + kind) + kPathSeparator;
  }

  // Holds after completed, refused, stopped and failed batches alike: the commands are back and
  // the progress bar is at rest.
  void ExpectIdle() const {
    EXPECT_TRUE(Main.Enabled[cmDelete]);
    EXPECT_FALSE(Main.Enabled[cmStop]);
    EXPECT_TRUE(Main.Enabled[cmAddFolder]);
    EXPECT_FALSE(Main.Marquee);
  }
  // Every completion event asked for; a test that expects none finds none.
  void AskForEveryCompletionEvent() {
    // These bring the exit, the beep and the shutdown calls, in the order BatchCompletionTest
    // lists.
    for (const char* box : {"cbExit", "cbBeep", "CheckBox1"}) Check(box);
  }

private:
  void OnFirst(const std::string& service, const std::function<bool(const NativeString&)>& where,
               const std::function<void()>& action) {
    // Shared, because a std::function can be copied and its copies must agree that the action has
    // run. The flag is set before the action is called, so an action that leads to the same
    // service again does not start itself anew. Assigning OnWatch below replaces an earlier watch,
    // so a test has one at a time.
    auto done = std::make_shared<bool>(false);
    OnWatch = [=](const std::string& name, const NativeString& at) {
      if (*done || name != service || !where(at)) return;
      *done = true;
      action();
    };
  }
  void ServeNextAction() {
    if (FActions.empty()) return;
    // Taken out of the queue before it runs, since the action may queue another or cause a nested
    // pump, which would otherwise run it a second time.
    const std::function<void()> action = std::move(FActions.front());
    FActions.pop_front();
    action();
  }

  // At once on the window's thread; from a worker, in the next pump while the worker waits.
  void OnWindowThread(const std::function<void()>& action) {
    // A call from the window's own thread must run at once: waiting here would block the very
    // thread that serves the waiting actions.
    if (std::this_thread::get_id() == FWindowThread) {
      action();
      return;
    }
    std::unique_lock<std::mutex> lock(FWorkerLock);
    bool done = false;
    // The pointers lead to the caller's action and to a flag on this stack frame. Both stay valid
    // because the call does not return before the flag is set.
    FWorkerActions.push_back({&action, &done});
    // Waiting releases the mutex, so the window can take the entry. The flag is tested again on
    // each waking, which may be for another worker's action or for no reason.
    FWorkerServed.wait(lock, [&] { return done; });
  }
  void ServeWorkerActions() {
    std::unique_lock<std::mutex> lock(FWorkerLock);
    while (!FWorkerActions.empty()) {
      const TWorkerAction next = FWorkerActions.front();
      FWorkerActions.pop_front();
      // The action runs without the lock, so that other workers can queue meanwhile and an action
      // that pumps again does not lock the same mutex twice. The entry is already popped, so a
      // nested pump cannot take it as well.
      lock.unlock();
      (*next.Action)();
      lock.lock();
      *next.Done = true;
      // The workers share one condition variable, so all are woken and each looks at its own flag;
      // waking just one could pick the wrong one.
      FWorkerServed.notify_all();
    }
  }

  std::deque<std::function<void()>> FActions;
  struct TWorkerAction {
    const std::function<void()>* Action;
    bool* Done;  // guarded by FWorkerLock
  };
  // Taken when the fixture is built, on the thread that later runs the test body and with it the
  // batch's pumps.
  const std::thread::id FWindowThread = std::this_thread::get_id();
  std::mutex FWorkerLock;
  std::condition_variable FWorkerServed;
  std::deque<TWorkerAction> FWorkerActions;
};

TEST_F(BatchTest, AnEmptyQueueDoesNothing) {
  PressDelete();
  ExpectIdle();
  EXPECT_TRUE(Events.empty());
  // Not a single pump shows that the click returned before a run began.
  EXPECT_EQ(Main.Pumps, 0);
}

TEST_F(BatchTest, AQueueOfVanishedFoldersIsEmptiedAndNothingElseHappens) {
  // Ticked so that a batch wrongly taken for a completed one would show up in Events.
  Check("cbBeep");
  QueueFolders({"gone", "lost"});
  PressDelete();
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(Form->Queue().Count(), 0);
  ExpectIdle();
  EXPECT_TRUE(Events.empty());
}

// Checked again as its turn comes, on the string the walk is given: a queued folder that has
// since become the root of the file system (replaced by a link to it), or that can no longer be
// told from it, is refused with its row saying so, and the rows after it still run.
TEST_F(BatchTest, AFolderThatBecameTheRootOrCannotBeCheckedIsRefusedWhenItsTurnComes) {
  Tree.WriteFile("a/keep.txt");
  Tree.WriteFile("b/keep.txt");
  Tree.WriteFile("c/f.txt");
  QueueFolders({"a", "b", "c"});
  Os.RootCheck = [this](const NativeString& path) -> std::optional<TRootCheck> {
    const fs::path folder(WithoutTrailingSeparator(path));
    std::error_code error;
    // Compares the folders themselves, so spelling and links do not matter. With the error
    // argument a path that cannot be found gives false instead of an exception.
    if (fs::equivalent(folder, Tree.FsPath("a"), error)) return rcRoot;
    if (fs::equivalent(folder, Tree.FsPath("b"), error)) return rcUnknown;
    return std::nullopt;
  };
  PressDelete();
  // A refused row has its count set to 0 as its turn comes, so it no longer shows the dash of a
  // queued row.
  EXPECT_EQ(Row(0), Cells("Refused: the root of the file system.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Refused: cannot be opened to be checked.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(2), Cells("Done.", "1 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("a/keep.txt"));
  EXPECT_TRUE(Exists("b/keep.txt"));
  EXPECT_FALSE(Exists("c"));
  ExpectIdle();
}

TEST_F(BatchTest, RunsEveryQueuedFolderAndLeavesTheExactCells) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  Tree.WriteFile("a/sub/3.txt");
  Tree.WriteFile("b/x.txt");
  Tree.WriteFile("c/x.txt");
  Tree.WriteFile("d/x.txt");
  QueueFolders({"a", "gone", "b", "c", "d"});
  // Rows 3 and 4 are c and d here; once "gone" is pruned they move up to 2 and 3.
  SetRow(3, Cells("Stopped.", "7 (1 Failed)", "0:1:0"));
  SetRow(4, Cells("Done.", "4 (0 Failed)", "0:0:3"));
  Check("cbxAutoOpenFailedDeletionsFolder");
  TRowCells requeuedWhileAWalks;
  OnService("OpenListing", "a", [&] {
    fs::remove_all(Tree.FsPath("b"));  // between the pruning and its turn
    requeuedWhileAWalks = Row(2);      // "gone" is pruned by now
  });
  PressDelete();
  // c came in as "Stopped.": its status and time are reset before its turn, while the old counts
  // stay until it starts. d came in as "Done." and still shows 0:0:3 at the end, since this test
  // makes no timer call.
  EXPECT_EQ(requeuedWhileAWalks, Cells("Queued...", "7 (1 Failed)", "0:0:0"));
  EXPECT_EQ(Captions(), (std::vector<NativeString>{Path("a"), Path("b"), Path("c"), Path("d")}));
  EXPECT_EQ(Row(0), Cells("Done.", "3 (0 Failed)", "-"));
  // b vanished after the pruning, so its row stays in the queue and is passed over with its cells
  // untouched.
  EXPECT_EQ(Row(1), kQueuedRow);
  EXPECT_EQ(Row(2), Cells("Done.", "1 (0 Failed)", "0:0:0"));
  EXPECT_EQ(Row(3), Cells("Done.", "1 (0 Failed)", "0:0:3"));
  for (const char* folder : {"a", "c", "d"}) EXPECT_FALSE(Exists(folder)) << folder;
  ExpectIdle();
  EXPECT_TRUE(Report("Failed").empty());
  EXPECT_TRUE(Opened.empty());
}

TEST_F(BatchTest, ButtonsAndProgressBarFollowThePhases) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  bool running[3] = {};
  bool unwinding[3] = {};
  bool marqueeWhileUnwinding = false;
  // Reads the commands in the middle of the run and again right after Stop. Delete and Add Folder
  // come back at once, before the batch has unwound, while the marquee goes on until the end.
  InNextPump([&] {
    running[0] = Main.Enabled[cmDelete];
    running[1] = Main.Enabled[cmStop];
    running[2] = Main.Enabled[cmAddFolder];
    PressStop();
    unwinding[0] = Main.Enabled[cmDelete];
    unwinding[1] = Main.Enabled[cmStop];
    unwinding[2] = Main.Enabled[cmAddFolder];
    marqueeWhileUnwinding = Main.Marquee;
  });
  PressDelete();
  EXPECT_FALSE(running[0]);
  EXPECT_TRUE(running[1]);
  EXPECT_FALSE(running[2]);
  EXPECT_TRUE(unwinding[0]);
  EXPECT_FALSE(unwinding[1]);
  EXPECT_TRUE(unwinding[2]);
  EXPECT_TRUE(marqueeWhileUnwinding) << "the marquee while the batch unwinds";
  ExpectIdle();
}

// The running row's cell shows what the workers have published by the pump before.
TEST_F(BatchTest, TheFilesDeletedCellFollowsTheWorkers) {
  for (const char* file : {"a/1.txt", "a/2.txt", "a/3.txt"}) Tree.WriteFile(file);
  QueueFolders({"a"});
  std::vector<NativeString> seen;
  // Called before a delete acts, so each file sees the count of those before it: 0, 1, 2. The 3
  // can show only after the last delete.
  OnWatch = [&](const std::string& service, const NativeString&) {
    if (service == "NativeDelete") seen.push_back(Row(0).FilesDeleted);
  };
  PressDelete();
  EXPECT_EQ(seen, (std::vector<NativeString>{N("0 (0 Failed)"), N("1 (0 Failed)"), N("2 (0 Failed)")}));
  EXPECT_EQ(Row(0).FilesDeleted, N("3 (0 Failed)"));
}

TEST_F(BatchTest, TheTrayHintShowsTheRunningRowsCountsUntilTheBatchEnds) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  QueueFolders({"a"});
  std::vector<NativeString> hints;
  OnWatch = [&](const std::string& service, const NativeString&) {
    if (service == "NativeDelete") hints.push_back(Main.TrayHint + N(" = ") + Row(0).FilesDeleted);
  };
  PressDelete();
  ASSERT_EQ(hints.size(), 2u);
  for (const NativeString& hint : hints) {
    const std::size_t split = hint.find(N(" = "));
    EXPECT_EQ(hint.substr(0, split), N("Quellix: ") + hint.substr(split + 3)) << "the cell's counts";
  }
  EXPECT_EQ(Main.TrayHint, N("Quellix"));
}

TEST_F(BatchTest, ARowsProgressNeverLandsInTheNextRow) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  Tree.WriteFile("b/3.txt");
  QueueFolders({"a", "b"});
  std::vector<TRowCells> seenAtB;
  // At this moment a has ended and b has deleted nothing yet, so a late count from a would show as
  // a 2 in row 1.
  OnService("NativeDelete", "b/3.txt", [&] { seenAtB = {Row(0), Row(1)}; });
  PressDelete();
  EXPECT_EQ(seenAtB, (std::vector<TRowCells>{Cells("Done.", "2 (0 Failed)", "-"),
                                             Cells("Processing...", "0 (0 Failed)", "-")}));
  EXPECT_EQ(Row(1), Cells("Done.", "1 (0 Failed)", "-"));
}

// Stopping -------------------------------------------------------------------------------------

TEST_F(BatchTest, StopDuringADeepWalkMarksTheRestStoppedAndReportsWhatWasGathered) {
  Tree.WriteFile("deep/l1/l2/l3/keep.bin");
  Tree.WriteFile("deep/l1/l2/l3/l4/l5/f.txt");
  Tree.WriteFile("b/x.txt");
  Tree.WriteFile("c/x.txt");
  QueueFolders({"deep", "b", "c"});
  AskForEveryCompletionEvent();
  Check("cbxAutoOpenFailedDeletionsFolder");
  Refuse("deep/l1/l2/l3/keep.bin");
  OnService("NativeDelete", "deep/l1/l2/l3/keep.bin", [&] { PressStop(); });
  PressDelete();
  // Only the status is checked, because whether l4/l5/f.txt was deleted before the stop depends on
  // the order of the listing.
  EXPECT_EQ(Row(0).Status, N("Stopped."));
  // The row after the stopped one has its count set to 0 before the batch gives up, while the row
  // beyond it keeps its dash.
  EXPECT_EQ(Row(1), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(2), Cells("Stopped.", "-", "-"));
  EXPECT_TRUE(Exists("deep/l1/l2/l3/keep.bin"));
  EXPECT_TRUE(Exists("b/x.txt"));
  EXPECT_TRUE(Exists("c/x.txt"));
  // A stop cancels the completion events, yet the failures gathered so far are written and their
  // folder is opened.
  EXPECT_TRUE(Events.empty());
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + Bytes("deep/l1/l2/l3/keep.bin"))) << report[0];
  EXPECT_EQ(Opened, std::vector<NativeString>{ReportsFolder("Failed")});
  ExpectIdle();
}

// However late the stop comes, the running row says so with its counts, and so do the rows after it.
TEST_F(BatchTest, AStopAtTheLastEntryStillMarksTheRowStopped) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("b/1.txt");
  QueueFolders({"a", "b"});
  OnService("NativeDelete", "a/1.txt", [&] { PressStop(); });  // the file still goes
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Stopped.", "1 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("a"));
  EXPECT_TRUE(Exists("b/1.txt"));
  ExpectIdle();
}

TEST_F(BatchTest, AStopWhileAnEmptyFolderRunsMarksItStopped) {
  Tree.MakeFolder("e");
  Tree.WriteFile("b/1.txt");
  QueueFolders({"e", "b"});
  InNextPump([&] { PressStop(); });  // before the workers start
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("e"));
}

// Nothing is removed after the stop, not even the folder the walk has just emptied.
TEST_F(BatchTest, StopLeavesEveryFolderInPlace) {
  Tree.WriteFile("s/sub/f.txt");
  QueueFolders({"s"});
  // The watch fires before the delete acts, and that delete still goes through; the stop then
  // keeps the emptied sub-folder from being removed.
  OnService("NativeDelete", "s/sub/f.txt", [&] { PressStop(); });
  PressDelete();
  EXPECT_FALSE(Exists("s/sub/f.txt"));
  EXPECT_TRUE(Exists("s/sub"));
  ExpectIdle();
}

// Stop is heeded between two writes of an overwrite: the file keeps its name, counts neither as
// deleted nor as failed, and the rows say "Stopped.".
TEST_F(BatchTest, StopDuringAnOverwriteEndsItBetweenTwoWrites) {
  Tree.WriteFile("w/big.bin", std::string(3 << 20, 'v'));
  Tree.WriteFile("x/1.txt");
  QueueFolders({"w", "x"});
  Check("RadioButton2");
  User->Pick("cb", 3);  // 35 passes
  int passes = 0;
  OnWatch = [&](const std::string& service, const NativeString&) {
    // The count rises only for "Pass", since && ends the test at another name. Stop comes as the
    // second pass begins, and a final count of 2 shows that no third one followed.
    if (service == "Pass" && ++passes == 2) PressStop();
  };
  PressDelete();
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(Tree.Read("w/big.bin").size(), 3u << 20);
  EXPECT_EQ(Tree.CountEntries("w"), 1u);
  EXPECT_EQ(Row(0), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("x/1.txt"));
  EXPECT_TRUE(Report("Failed").empty());
  ExpectIdle();
}

TEST_F(BatchTest, DeletePressedWhileAStoppedBatchUnwindsStartsNoSecondBatch) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("b/1.txt");
  QueueFolders({"a", "b"});
  // Stop enables Delete again while the outer DeleteClick is still on the stack, so the second
  // press does reach the form. If it started a batch, the files checked below would be gone.
  InNextPump([&] {
    PressStop();
    PressDelete();
  });
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Stopped.", "0 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("b/1.txt"));
  ExpectIdle();
}

TEST_F(BatchTest, TheClearCommandsAreRefusedFromTheStartToTheEnd) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  // Without a selection the command to clear it could be disabled for that reason alone, and the
  // check would prove nothing.
  Queue.Selected = 0;
  // Both start as true, so the test fails if the action in the pump never runs.
  bool offered[2] = {true, true};
  InNextPump([&] {
    PressStop();  // still unwinding
    Form->PopupMenu2Popup();
    offered[0] = Main.Enabled[cmClearSelected];
    offered[1] = Main.Enabled[cmClearAll];
    // The handlers are called directly, past the disabled commands, to show that they refuse by
    // themselves.
    Form->ClearAll1Click();
    Form->ClearSelected1Click();
  });
  PressDelete();
  EXPECT_FALSE(offered[0]);
  EXPECT_FALSE(offered[1]);
  EXPECT_EQ(Captions(), std::vector<NativeString>{Path("a")});
  Form->PopupMenu2Popup();
  EXPECT_TRUE(Main.Enabled[cmClearSelected]);
  EXPECT_TRUE(Main.Enabled[cmClearAll]);
}

// The page's options ---------------------------------------------------------------------------

TEST_F(BatchTest, SimulationDeletesNothingListsWhatPassesAndStillRemovesEmptyFolders) {
  Tree.WriteFile("s/a.txt");
  Tree.WriteFile("s/b.keep");
  Tree.WriteFile("s/sub/c.txt");
  Tree.MakeFolder("s/empty");
  Tree.MakeFolder("t/empty");
  QueueFolders({"s", "t"});
  Check("cbxSimulateDeletion");
  Check("cbxAutoOpenSimulationFolder");
  Check("CheckBox2");
  // Files that match are kept once CheckBox2 is ticked, so b.keep must be missing from the
  // simulation's list.
  User->AddPattern("Edit4", N("*.keep"));
  PressDelete();
  for (const char* file : {"s/a.txt", "s/b.keep", "s/sub/c.txt"}) EXPECT_TRUE(Exists(file));
  EXPECT_FALSE(Exists("s/empty"));
  EXPECT_FALSE(Exists("t"));
  EXPECT_EQ(Row(0), Cells("Done.", "0 (0 Failed)", "-"));
  std::vector<std::string> listed = Report("Simulation");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{Bytes("s/a.txt"), Bytes("s/sub/c.txt")}));
  EXPECT_EQ(Opened, std::vector<NativeString>{ReportsFolder("Simulation")});
}

TEST_F(BatchTest, TheOptionsAreTakenAtEachFoldersStart) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  Tree.WriteFile("b/3.txt");
  QueueFolders({"a", "b"});
  // The box changes while a runs, after a's options were taken: its second file is still deleted,
  // and the simulation begins with b.
  OnFirstDeleteIn("a", [&] { Check("cbxSimulateDeletion"); });
  PressDelete();
  EXPECT_FALSE(Exists("a"));
  EXPECT_TRUE(Exists("b/3.txt"));
  EXPECT_EQ(Report("Simulation"), std::vector<std::string>{Bytes("b/3.txt")});
}

TEST_F(BatchTest, WithoutRecursionSubfoldersAreLeftAlone) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/sub/2.txt");
  Tree.MakeFolder("a/empty");
  QueueFolders({"a"});
  Check("cbRecurse", false);
  PressDelete();
  EXPECT_FALSE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("a/sub/2.txt"));
  EXPECT_TRUE(Exists("a/empty"));
  EXPECT_EQ(Row(0), Cells("Done.", "1 (0 Failed)", "-"));
}

// The batch reads what the user last reported, never the page: a stand-in page that still shows
// the other state changes nothing.
TEST_F(BatchTest, ReadsThePagesStateAsTheUserLeftItNotWhatThePageShows) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/sub/2.txt");
  QueueFolders({"a"});
  Form->Settings().ControlChanged("cbRecurse", false);
  Form->Settings().ControlChanged("cbxSimulateDeletion", true);
  Form->Settings().ControlChanged("cbxSimulateDeletion", false);
  Page["cbRecurse"].Checked = true;
  Page["cbxSimulateDeletion"].Checked = true;
  PressDelete();
  EXPECT_FALSE(Exists("a/1.txt"));
  EXPECT_TRUE(Exists("a/sub/2.txt"));
  EXPECT_EQ(Row(0), Cells("Done.", "1 (0 Failed)", "-"));
}

TEST_F(BatchTest, ReduceMemoryUsagePausesTenMillisecondsPerEntry) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  QueueFolders({"a"});
  Check("cbReduceMem");
  PressDelete();
  // Two files give at least 20 ms. Other entries may add to that, so only the lower limit and the
  // multiple of 10 are checked.
  EXPECT_GE(Os.Pauses, 20u);
  EXPECT_EQ(Os.Pauses % 10, 0u);
}

TEST_F(BatchTest, SkipMainFolderKeepsItsFilesAndTheFolderEvenWhenEmptied) {
  Tree.WriteFile("m/top.txt");
  Tree.WriteFile("m/sub/deep.txt");
  Tree.WriteFile("n/sub/deep.txt");
  QueueFolders({"m", "n"});
  Check("cbSkipMain");
  PressDelete();
  EXPECT_TRUE(Exists("m/top.txt"));
  EXPECT_FALSE(Exists("m/sub"));
  EXPECT_TRUE(Exists("n"));
  EXPECT_FALSE(Exists("n/sub"));
  EXPECT_EQ(Row(0), Cells("Done.", "1 (0 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Done.", "1 (0 Failed)", "-"));
}

#if !defined(_WIN32)
// Sub-folders the walk could not empty are swapped, once the walk is over, for a link to another
// user's folder that holds an empty folder of the same name: nothing there is removed. The walk
// removed what it emptied while it held the folders open, and reaches nothing by path after.
TEST_F(BatchTest, AFolderSwappedForALinkAfterTheWalkSendsNoRemovalOutsideTheTree) {
  Tree.WriteFile("t/x/Public/stuck.txt");
  Tree.WriteFile("t/x/Public/sub/f.txt");
  Tree.MakeFolder("home/Public");
  QueueFolders({"t"});
  Refuse("t/x/Public/stuck.txt");
  OnService("IsExistingFolder", "t", [&] {
    fs::rename(Tree.FsPath("t/x"), Tree.FsPath("x-moved"));
    fs::create_directory_symlink(Tree.FsPath("home"), Tree.FsPath("t/x"));
  });
  PressDelete();
  EXPECT_TRUE(Exists("home/Public"));
  EXPECT_FALSE(Exists("x-moved/Public/sub")) << "the walk removed what it emptied";
  EXPECT_EQ(Row(0), Cells("Done.", "1 (1 Failed)", "-"));
}
#endif

TEST_F(BatchTest, TheCleanUpReadsSkipMainFolderAgain) {
  Tree.WriteFile("m/1.txt");
  Tree.WriteFile("m/2.txt");
  QueueFolders({"m"});
  // The second file, deleted after the box was ticked, shows that the walk kept the old value; the
  // folder that stays shows that the clean-up saw the new one.
  OnFirstDeleteIn("m", [&] { Check("cbSkipMain"); });
  PressDelete();
  EXPECT_EQ(Tree.CountEntries("m"), 0u) << "the walk took the box as it was at the folder's start";
  EXPECT_TRUE(Exists("m"));
}

TEST_F(BatchTest, DeletionAtRebootCountsAsDeletedAndKeepsTheFolders) {
  if constexpr (kPathSeparator != '/') GTEST_SKIP() << "the test platform schedules into a scratch tmpfiles.d";
  Tree.WriteFile("r/a.txt");
  Tree.WriteFile("r/sub/b.txt");
  QueueFolders({"r"});
  Check("RadioButton3");
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Done.", "2 (0 Failed)", "-"));
  EXPECT_TRUE(Exists("r/a.txt"));
  EXPECT_TRUE(Exists("r/sub/b.txt"));
  std::ifstream schedule(fs::path(TestScheduleFolder()) / kTmpfilesScheduleName, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. If the schedule
  // cannot be opened, the text is empty and both searches below fail.
  const std::string scheduled((std::istreambuf_iterator<char>(schedule)),
                              std::istreambuf_iterator<char>());
  EXPECT_NE(scheduled.find(Bytes("r/a.txt")), std::string::npos);
  EXPECT_NE(scheduled.find(Bytes("r/sub/b.txt")), std::string::npos);
}

TEST_F(BatchTest, SecureDeletionReadsTheLevelAtEachFile) {
  Tree.WriteFile("w/1.bin", "secret");
  Tree.WriteFile("w/2.bin", "secret");
  QueueFolders({"w"});
  Check("RadioButton2");
  User->Pick("cb", 1);  // 3 passes
  std::vector<int> passes;
  // One entry per file opened, counted up by its passes. The level changes while the first file is
  // being opened, yet that file still gets its 3, so the level was read before. Each file has one
  // "Pass" call more than its level.
  OnWatch = [&](const std::string& service, const NativeString&) {
    if (service == "OpenForOverwrite") {
      passes.push_back(0);
      User->Pick("cb", 0);  // 1 pass from the next file on
    }
    if (service == "Pass") ++passes.back();
  };
  PressDelete();
  EXPECT_EQ(passes, (std::vector<int>{3 + 1, 1 + 1}));
  EXPECT_FALSE(Exists("w"));
}

// A file the overwrite could not reach is still deleted, plainly, and it is no deletion as asked:
// the row counts it failed and the report lists it.
TEST_F(BatchTest, AFileDeletedWithoutItsOverwriteCountsAsFailed) {
  Tree.WriteFile("w/ok.bin", "secret");
  Tree.WriteFile("w/locked/in use.bin", "secret");
  QueueFolders({"w"});
  Check("RadioButton2");
  const NativeString locked = Path("w/locked") + kPathSeparator;
  Os.Refuse = [locked](const std::string& service,
                        const NativeString& at) -> std::optional<std::uint32_t> {
    if (service != "OpenForOverwrite" || !at.starts_with(locked)) return std::nullopt;
    return kAccessDenied;
  };
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Done.", "1 (1 Failed)", "-"));
  EXPECT_FALSE(Exists("w"));
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + Bytes("w/locked/in use.bin"))) << report[0];
}

TEST_F(BatchTest, AFailedFileIsReportedOnceAcrossFolders) {
  Tree.WriteFile("a/ok.txt");
  Tree.WriteFile("a/s/bad.txt");
  QueueFolders({"a", "a/s"});
  Refuse("a/s/bad.txt");
  PressDelete();
  // bad.txt lies in both queued folders, so it is tried twice and counts as failed in both rows,
  // but the report names it once.
  EXPECT_EQ(Row(0), Cells("Done.", "1 (1 Failed)", "-"));
  EXPECT_EQ(Row(1), Cells("Done.", "0 (1 Failed)", "-"));
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + Bytes("a/s/bad.txt"))) << report[0];
  EXPECT_TRUE(Opened.empty()) << "auto-open is off";
}

// A file in the place of a report's folder: the report is lost, and the last row says why.
TEST_F(BatchTest, AReportThatCannotBeWrittenIsToldInTheLastRow) {
  for (const char* kind : {"Failed", "Simulation"}) {
    fs::remove(Tree.FsPath(std::string("data/Reports/") + kind));  // made when the window was
    Tree.WriteFile(std::string("data/Reports/") + kind, "in the way");
  }
  Tree.WriteFile("a/bad.txt");
  Tree.WriteFile("b/ok.txt");
  QueueFolders({"a", "b"});
  Refuse("a/bad.txt");
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Done.", "0 (1 Failed)", "-"));
  const NativeString status = Row(1).Status;
  const NativeString told = N("Done. Cannot create report \"") + Path("data/Reports/Failed");
  EXPECT_EQ(status.rfind(told, 0), 0u) << Os.ToAnsiText(status);
  EXPECT_EQ(status.back(), N(".").back());
  Check("cbxSimulateDeletion");
  PressDelete();  // "b" is gone by now: "a" is the one row, and the last
  EXPECT_EQ(Captions(), std::vector<NativeString>{Path("a")});
  const NativeString simulated = Row(0).Status;
  EXPECT_EQ(simulated.rfind(N("Done. Cannot create report \"") + Path("data/Reports/Simulation"),
                            0),
            0u)
      << Os.ToAnsiText(simulated);
  EXPECT_EQ(Tree.Read("data/Reports/Failed"), "in the way");
}

TEST_F(BatchTest, NoFailureReportWhenItsBoxIsOff) {
  Tree.WriteFile("a/bad.txt");
  QueueFolders({"a"});
  Refuse("a/bad.txt");
  Check("CbSaveReport", false);
  Check("cbxAutoOpenFailedDeletionsFolder");
  PressDelete();
  EXPECT_TRUE(Report("Failed").empty());
  EXPECT_TRUE(Opened.empty());
  EXPECT_FALSE(Form->Batch().FailedFiles().Empty()) << "gathered, not written";
}

#if !defined(_WIN32)
// Another process keeps swapping a sub-folder for a link to a folder outside the tree, and back,
// while the batch empties the tree: whatever each swap meets, nothing outside is removed.
TEST_F(BatchTest, AFolderSwappedForALinkByAnotherProcessLosesNothingOutside) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    for (int file = 0; file < 50; ++file)
      Tree.WriteFile("t/x/Public/sub/" + std::to_string(file) + ".txt");
    Tree.WriteFile("t/x/Public/stuck.txt");
    Tree.MakeFolder("home/Public");
    Refuse("t/x/Public/stuck.txt");  // the folders on the way stay for any removal after the walk
    QueueFolders({"t"});
    const std::string real = Tree.Path("t/x"), moved = Tree.Path("x-moved"),
                      home = Tree.Path("home");
    std::fflush(nullptr);
    const pid_t racer = ::fork();
    ASSERT_GE(racer, 0);
    if (racer == 0) {  // only calls that are safe in a child of a process with threads
      const timespec pause{0, 1000000};
      for (;;) {
        if (::rename(real.c_str(), moved.c_str()) == 0 &&
            ::symlink(home.c_str(), real.c_str()) == 0) {
          ::nanosleep(&pause, nullptr);
          ::unlink(real.c_str());
        }
        ::rename(moved.c_str(), real.c_str());
        ::nanosleep(&pause, nullptr);
      }
    }
    // The walk starts as the folder comes back, so that a swap falls after it has gone in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto linkIs = [&](bool wanted) {
      while (fs::is_symlink(Tree.FsPath("t/x")) != wanted)
        if (std::chrono::steady_clock::now() > deadline) return false;
      return true;
    };
    const bool inStep = linkIs(true) && linkIs(false);
    if (inStep) PressDelete();
    ::kill(racer, SIGKILL);
    ::waitpid(racer, nullptr, 0);
    ASSERT_TRUE(inStep) << "the other process does not swap the folder";
    EXPECT_TRUE(Exists("home/Public"));
    std::error_code ignored;
    fs::remove_all(Tree.FsPath("t"), ignored);  // and a link the racer left, never followed
    fs::remove_all(Tree.FsPath("x-moved"), ignored);
    Form->ClearAll1Click();
  }
}
#endif

// Several workers delete, keep, fail and report exactly what one worker does; only the order of
// the reports' lines may differ.
class BatchWorkersTest : public BatchTest {
protected:
  BatchWorkersTest() : BatchTest(0, 4) {}

  // 31 files may go, five in each of six sub-folders plus top.txt, and six keep.log files stay
  // because of the pattern. The numbers in both tests rest on this: with one file refused, 30 are
  // deleted.
  void MakeTree() {
    for (int folder = 0; folder < 6; ++folder) {
      const std::string base = "t/f" + std::to_string(folder);
      for (int file = 0; file < 5; ++file) Tree.WriteFile(base + "/sub/" + std::to_string(file) + ".txt");
      Tree.WriteFile(base + "/keep.log");
    }
    Tree.WriteFile("t/top.txt");
    QueueFolders({"t"});
    Check("CheckBox2");
    User->AddPattern("Edit4", N("*.log"));
  }
};

TEST_F(BatchWorkersTest, FailuresAndCountsAreThoseOfOneWorker) {
  MakeTree();
  const NativeString bad = Path("t/f3/sub/2.txt");
  Os.Refuse = RefuseAt(bad, {"NativeDelete", "ShellDelete"});
  PressDelete();
  EXPECT_EQ(Row(0), Cells("Done.", "30 (1 Failed)", "-"));
  const std::vector<std::string> report = Report("Failed");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0].ends_with(" - " + Bytes("t/f3/sub/2.txt"))) << report[0];
  for (int folder = 0; folder < 6; ++folder)
    EXPECT_TRUE(Exists("t/f" + std::to_string(folder) + "/keep.log")) << folder;
  EXPECT_EQ(Tree.CountEntries("t/f3/sub"), 1u);
  EXPECT_FALSE(Exists("t/f0/sub")) << "emptied sub-folders go";
  EXPECT_FALSE(Exists("t/top.txt"));
}

TEST_F(BatchWorkersTest, ASimulationListsWhatOneWorkerLists) {
  MakeTree();
  Check("cbxSimulateDeletion");
  PressDelete();
  std::vector<std::string> listed = Report("Simulation");
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected{Bytes("t/top.txt")};
  for (int folder = 0; folder < 6; ++folder)
    for (int file = 0; file < 5; ++file)
      expected.push_back(Bytes("t/f" + std::to_string(folder) + "/sub/" + std::to_string(file) + ".txt"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(Tree.CountEntries("t/f0/sub"), 5u);
  EXPECT_EQ(Row(0), Cells("Done.", "0 (0 Failed)", "-"));
}

// Completion events ------------------------------------------------------------------------------

struct TEventsCase {
  std::string Label;
  bool Exit;
  bool Beep;
  bool Shutdown;
  std::vector<std::string> Events;
};

// BatchTest already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class BatchCompletionTest : public BatchTest, public ::testing::WithParamInterface<TEventsCase> {};

TEST_P(BatchCompletionTest, FollowACompletedBatchInTheirOrder) {
  Tree.WriteFile("a/bad.txt");
  QueueFolders({"a"});
  // A failed file does not keep the batch from counting as completed: the events follow all the
  // same, and there is a report to look for.
  Refuse("a/bad.txt");
  Check("cbExit", GetParam().Exit);
  Check("cbBeep", GetParam().Beep);
  Check("CheckBox1", GetParam().Shutdown);
  PressDelete();
  EXPECT_EQ(Events, GetParam().Events);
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
    TRowLabel());

TEST_F(BatchTest, ExitAtTheEndSavesTheSettings) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  Check("cbExit");
  PressDelete();
  EXPECT_TRUE(Exists("config/quellix/Settings.ini"));
}

// With no folder known for settings and reports, nothing is written relative to the current
// folder, where the names alone would put it.
class NoHomeFolderTest : public BatchTest {
protected:
  NoHomeFolderTest() {
    Tree.MakeFolder("current");
    FOldCurrent = std::filesystem::current_path();
    std::filesystem::current_path(Tree.FsPath("current"));
    HomeFolderKnown = false;
  }
  ~NoHomeFolderTest() override { std::filesystem::current_path(FOldCurrent); }

private:
  std::filesystem::path FOldCurrent;
};

TEST_F(NoHomeFolderTest, WritesNoSettingsOrReportsIntoTheCurrentFolder) {
  Tree.WriteFile("a/bad.txt");
  QueueFolders({"a"});
  Refuse("a/bad.txt");
  Check("cbExit");
  PressDelete();
  EXPECT_EQ(Row(0).Status, NativeString(NTEXT("Done.")));
  EXPECT_EQ(Tree.CountEntries("current"), 0u);
}

// Background --------------------------------------------------------------------------------------

TEST_F(BatchTest, HidesForTheRunAndComesBackAfterIt) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  Check("cbWorkBackg");
  bool hiddenDuring = false;
  // The window is shown again before PressDelete returns, so its hidden state has to be read from
  // inside a pump.
  InNextPump([&] { hiddenDuring = Main.Hidden; });
  PressDelete();
  EXPECT_TRUE(hiddenDuring);
  EXPECT_FALSE(Main.Hidden);
  EXPECT_EQ(Main.Events, (std::vector<std::string>{"Hide", "Show"}));
}

TEST_F(BatchTest, AfterAStopTheBackgroundWindowComesBackToo) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  Check("cbWorkBackg");
  InNextPump([&] { PressStop(); });
  PressDelete();
  EXPECT_FALSE(Main.Hidden);
  EXPECT_EQ(Main.Events, (std::vector<std::string>{"Hide", "Show"}));
}

// The mend: an invalid pattern -----------------------------------------------------------------

TEST_F(BatchTest, AnInvalidPatternEndsTheBatchAsAStopWouldWithTheReasonInTheRow) {
  Tree.WriteFile("x/bad.txt");
  Tree.WriteFile("y/z.txt");
  Tree.WriteFile("w/z.txt");
  QueueFolders({"x", "y", "w"});
  AskForEveryCompletionEvent();
  Refuse("x/bad.txt");
  // As a hand-edited settings file could leave the list: the Add button never takes "[]".
  Form->Settings().Load(TIniFile("[Settings]\nComboBox1=1\n[Wildcards]\nLb2=|*bad*|[]\n"));
  PressDelete();
  // x is done although the list holds "[]" too: bad.txt already matches *bad*, which stands first.
  // z.txt in y does not match it, so the invalid pattern comes into play there.
  EXPECT_EQ(Row(0), Cells("Done.", "0 (1 Failed)", "-"));
  EXPECT_EQ(Row(1), (TRowCells{NativeFromUtf8(*InvalidMaskError(N("[]"))), N("0 (0 Failed)"), N("-")}));
  // w, behind the failing row, was not reached, and even its count cell is still as queued.
  EXPECT_EQ(Row(2), kQueuedRow);
  EXPECT_TRUE(Exists("y/z.txt"));
  EXPECT_TRUE(Exists("w/z.txt"));
  ExpectIdle();
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Report("Failed").size(), 1u);
  Form->PopupMenu2Popup();
  EXPECT_TRUE(Main.Enabled[cmClearAll]);
}

// The timer --------------------------------------------------------------------------------------

TEST_F(BatchTest, TheTimerWritesTheRunningRowsElapsedTimeOnlyWhileItsFolderRuns) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("a/2.txt");
  QueueFolders({"a"});
  Os.Tick = 5000;
  Form->Batch().Timer1Timer();
  EXPECT_EQ(Row(0).ElapsedTime, N("-")) << "no batch";
  OnFirstDeleteIn("a", [&] {
    Os.Tick = 5000 + 125000;
    Form->Batch().Timer1Timer();
  });
  PressDelete();
  EXPECT_EQ(Row(0).ElapsedTime, N("0:2:5"));
  Os.Tick = 5000 + 999000;
  Form->Batch().Timer1Timer();
  EXPECT_EQ(Row(0).ElapsedTime, N("0:2:5")) << "the batch is over";
}

}  // namespace
