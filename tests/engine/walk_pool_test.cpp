// A worker's walk and the folders that wait for sub-folders handed to other workers, step by
// step on one thread: the sub-folders handed over are kept and emptied when the test says.
#include "walk_pool.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "console_visitor.h"
#include "support/forwarding_platform.h"
#include "support/native_text.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"

namespace {

// Every sub-folder met (down to the walk's depth limit) goes to "another worker": this queue.
class TKeepingPool : public TWorkerPool {
public:
  bool HasIdleWorker() const noexcept override { return true; }
  int ReserveIdleWorker() noexcept override { return 1; }
  void ReturnReservedWorker(int) noexcept override {}
  void Deliver(int, TSubfolderTask task) noexcept override { Tasks.push_back(std::move(task)); }
  // These walks' files never wait: the processor time is the real one, and they are few.
  void DeliverFiles(int, TFileBatch batch) noexcept override {
    ADD_FAILURE() << "files handed out";
    batch.Out->Done();
  }
  std::size_t BusyWorkers() const noexcept override { return 1; }
  std::size_t OpenListings() const override { return 2; }
  void ShowCounts(std::size_t, const TDeleteCounters&) override {}
  void ShowFolder(const NativeString&) override {}

  std::deque<TSubfolderTask> Tasks;
};

// Hands over one sub-folder of the first folder whose path ends in `Parent`; the walk goes down
// into every other itself.
class TOneHandOverPool : public TKeepingPool {
public:
  explicit TOneHandOverPool(NativeString parent) : Parent(std::move(parent)) {}
  bool HasIdleWorker() const noexcept override { return Idle; }
  void Deliver(int worker, TSubfolderTask task) noexcept override {
    Idle = false;
    TKeepingPool::Deliver(worker, std::move(task));
  }
  void ShowFolder(const NativeString& path) override {
    Idle = !Handed && path.size() >= Parent.size() &&
           path.compare(path.size() - Parent.size(), Parent.size(), Parent) == 0;
    Handed = Handed || Idle;
  }

  NativeString Parent;
  bool Idle = false;
  bool Handed = false;
};

// No worker waits until the walk has gone down into the root's first sub-folder; then one does,
// once.
class TLateIdlePool : public TKeepingPool {
public:
  explicit TLateIdlePool(NativeString root) : Root(std::move(root)) {}
  bool HasIdleWorker() const noexcept override { return Idle; }
  int ReserveIdleWorker() noexcept override { return Idle ? 1 : -1; }
  void ReturnReservedWorker(int) noexcept override { ++Returned; }
  void Deliver(int worker, TSubfolderTask task) noexcept override {
    Idle = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(WokenIn, error)) {
      static_cast<void>(entry);
      ++LeftInWokenFolder;
    }
    TKeepingPool::Deliver(worker, std::move(task));
  }
  void ShowFolder(const NativeString& path) override {
    Idle = !Woke && path != Root;
    if (Idle) WokenIn = path;
    Woke = Woke || Idle;
  }

  NativeString Root;
  bool Idle = false;
  bool Woke = false;
  NativeString WokenIn;       // the folder the walk was in when the worker came to wait
  int LeftInWokenFolder = 0;  // its entries when the worker got its sub-folder
  int Returned = 0;
};

// A parked folder found moved or replaced on the way back up.
class TMovedParentPlatform : public TRefusingPlatform {
public:
  explicit TMovedParentPlatform(TPlatform& target) : TRefusingPlatform(target) {
    Refuse = RefuseEverywhere({"Unpark"}, kMovedError);
  }
#if defined(_WIN32)
  static constexpr std::uint32_t kMovedError = 2;  // ERROR_FILE_NOT_FOUND
#else
  static constexpr std::uint32_t kMovedError = 116;  // ESTALE
#endif
};

class WalkPoolTest : public ::testing::Test {
protected:
  void SetUp() override {
    Settings.RootFolder = Tree.Path("root") + kPathSeparator;
    Settings.Recurse = true;
  }
  TFailureLog Log() const { return ConsoleLog(Records); }
  void WalkRoot() { WalkAsWorker(Run, Pool, 0, Settings.RootFolder); }
  // Empties the sub-folder handed over first.
  void WalkNextTask() {
    TSubfolderTask task = std::move(Pool.Tasks.front());
    Pool.Tasks.pop_front();
    WalkAsWorker(Run, Pool, 0, std::move(task));
  }

  TTempTree Tree;
  TForwardingPlatform Os{TestPlatform()};
  TDeleteSettings Settings;
  TConsoleFilters Filters;
  TWalkRecords Records;
  TDeleteCounters& Counters = Records.Counters;
  TConsoleVisitor Visitor{Os, Settings, Filters, Records, true};
  TWalkRun Run{Os, Settings, Visitor};
  TKeepingPool Pool;
};

// The root's listing ends before its sub-folder is emptied: the root waits, and the walk that
// finishes the sub-folder removes it and then the root.
TEST_F(WalkPoolTest, FolderThatWaitsIsFinishedByTheWalkOfItsLastSubfolder) {
  Tree.WriteFile("root/f.txt");
  Tree.WriteFile("root/a/g.txt");
  Tree.WriteFile("root/a/b/h.txt");
  WalkRoot();
  ASSERT_EQ(Pool.Tasks.size(), 1u);
  EXPECT_FALSE(Tree.Exists("root/f.txt"));
  EXPECT_TRUE(Tree.Exists("root/a/g.txt"));

  WalkNextTask();  // "a", which hands "b" over in turn and waits for it
  ASSERT_EQ(Pool.Tasks.size(), 1u);
  EXPECT_TRUE(Tree.Exists("root/a/b/h.txt"));
  EXPECT_FALSE(Tree.Exists("root/a/g.txt"));

  WalkNextTask();
  EXPECT_FALSE(Tree.Exists("root"));  // its file was deleted, so the walk removes it too
  EXPECT_EQ(Counters.FilesDeleted, 3u);
  EXPECT_EQ(Counters.FoldersProcessed, 3u);
  EXPECT_TRUE(Log().empty());
}

TEST_F(WalkPoolTest, FolderWaitsForEverySubfolderHandedOver) {
  Tree.WriteFile("root/a/f");
  Tree.WriteFile("root/b/f");
  WalkRoot();
  ASSERT_EQ(Pool.Tasks.size(), 2u);
  WalkNextTask();
  EXPECT_TRUE(Tree.Exists("root"));
  EXPECT_EQ(Tree.CountEntries("root"), 2u);  // the emptied sub-folder goes with the root's end
  WalkNextTask();
  EXPECT_EQ(Tree.CountEntries("root"), 0u);
  EXPECT_EQ(Counters.FilesDeleted, 2u);
}

// Sub-folders are handed over down to the depth limit; below it the walk goes down itself and
// then climbs through every folder that waits, through "..", to the root.
TEST_F(WalkPoolTest, ChainDeeperThanTheHandOverLimitIsEmptiedAndClimbedBack) {
  std::string folder = "root";
  for (int level = 0; level < 100; ++level) Tree.WriteFile((folder += "/d") + "/f");
  WalkRoot();
  std::size_t handed = 0;
  std::size_t deepest = 0;
  while (!Pool.Tasks.empty()) {
    ++handed;
    deepest = std::max(deepest, Pool.Tasks.front().Depth);
    WalkNextTask();
  }
  EXPECT_EQ(handed, 64u);
  EXPECT_EQ(deepest, 64u);
  EXPECT_EQ(Tree.CountEntries("root"), 0u);
  EXPECT_EQ(Counters.FilesDeleted, 100u);
  EXPECT_EQ(Counters.FoldersProcessed, 101u);
  EXPECT_EQ(Counters.FailedFolders, 0u);
}

// "a" is parked while the walk is deep in one of its sub-folders, resumed on the way back, and
// then waits for the other sub-folder: parked a second time, it must give its handle back too.
TEST_F(WalkPoolTest, FolderParkedTwiceKeepsNoHandleOpen) {
  Tree.WriteFile("root/a/x/y/z/f");
  Tree.WriteFile("root/a/w/y/z/f");
  TOneHandOverPool share(N("a") + kPathSeparator);
#if !defined(_WIN32)
  const auto openDescriptors = [] {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
  };
  const auto before = openDescriptors();
#endif
  WalkAsWorker(Run, share, 0, Settings.RootFolder);
  ASSERT_EQ(share.Tasks.size(), 1u);
  WalkAsWorker(Run, share, 0, std::move(share.Tasks.front()));
  EXPECT_EQ(Tree.CountEntries("root"), 0u);
  EXPECT_EQ(Counters.FilesDeleted, 2u);
#if !defined(_WIN32)
  EXPECT_EQ(openDescriptors(), before);
#endif
}

// A worker that comes to wait while the walk is deep in one sub-folder gets a sibling met later
// in the root's listing: the root's rest does not wait for the walk to come back up.
TEST_F(WalkPoolTest, AWorkerThatComesToWaitGetsASubfolderFromALevelAbove) {
  for (const char* folder : {"a", "b", "c"})
    for (const char* file : {"1", "2", "3"})
      Tree.WriteFile(std::string("root/") + folder + "/" + file);
  TLateIdlePool share(Settings.RootFolder);
  WalkAsWorker(Run, share, 0, Settings.RootFolder);
  ASSERT_EQ(share.Tasks.size(), 1u);
  EXPECT_GT(share.LeftInWokenFolder, 0) << "given only once the walk came back up";
  const TSubfolderTask& task = share.Tasks.front();
  EXPECT_EQ(task.Depth, 1u);
  EXPECT_EQ(task.Path, Settings.RootFolder + task.Name + kPathSeparator);
  EXPECT_TRUE(Tree.Exists("root/" + std::string(task.Name.begin(), task.Name.end()) + "/1"));
  EXPECT_EQ(share.Returned, 0);
  EXPECT_EQ(Tree.CountEntries("root"), 1u);  // the one handed over, which the root waits for
  WalkAsWorker(Run, share, 0, std::move(share.Tasks.front()));
  EXPECT_EQ(Tree.CountEntries("root"), 0u);  // the root itself goes last, as the program's
  EXPECT_EQ(Counters.FilesDeleted, 9u);
  EXPECT_EQ(Counters.FoldersProcessed, 4u);
  EXPECT_TRUE(Log().empty());
}

// The root was moved or replaced while it waited: the walk of its sub-folder cannot reach it
// any more. The sub-folder is emptied, the root left and reported, never searched for by path.
TEST_F(WalkPoolTest, FolderMovedWhileItWaitedIsReportedAndLeft) {
  TMovedParentPlatform os(TestPlatform());
  TConsoleVisitor visitor(os, Settings, Filters, Records, true);
  TWalkRun run{os, Settings, visitor};
  Tree.WriteFile("root/f.txt");
  Tree.WriteFile("root/a/g.txt");
  WalkAsWorker(run, Pool, 0, Settings.RootFolder);
  ASSERT_EQ(Pool.Tasks.size(), 1u);
  WalkAsWorker(run, Pool, 0, std::move(Pool.Tasks.front()));
  EXPECT_FALSE(Tree.Exists("root/a/g.txt"));
  EXPECT_TRUE(Tree.Exists("root/a"));  // its removal belonged to the root's end
  EXPECT_EQ(Counters.FailedFolders, 1u);
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[1], Tree.Path("root"));
}

// The desktop's walk removes each sub-folder it empties through the handle of the folder that
// holds it, and counts it, whichever worker emptied it: every sub-folder here is handed over.
TEST_F(WalkPoolTest, DesktopRemovesAndCountsSubfoldersHandedOverAsItsOwn) {
  Tree.WriteFile("root/a/f");
  Tree.WriteFile("root/a/b/f");
  Tree.WriteFile("root/a/c/f");
  Tree.MakeFolder("root/d/e");
  TTestWalkHost host;
  TDesktopVisitor visitor(Os, Settings, host.Walk, Records);
  TWalkRun run{Os, Settings, visitor};
  WalkAsWorker(run, Pool, 0, Settings.RootFolder);
  std::size_t handed = 0;
  for (; !Pool.Tasks.empty(); ++handed) {
    WalkAsWorker(run, Pool, 0, std::move(Pool.Tasks.front()));
    Pool.Tasks.pop_front();
  }
  EXPECT_EQ(handed, 5u);  // a, b, c, d and d/e
  EXPECT_EQ(Tree.CountEntries("root"), 0u);
  EXPECT_EQ(Counters.FilesDeleted, 3u);
  EXPECT_EQ(Counters.FoldersProcessed, 6u) << "a, b, c, d and e, as one worker counts them";
}

}  // namespace
