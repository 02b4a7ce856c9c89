// How many workers a walk takes: within the open-file limit, whatever was asked for.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "console_visitor.h"
#include "walk.h"
#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

// The real backend under an open-file limit the test picks, on a share when told so, with as
// many processors as the test says.
class TLimitedPlatform : public TForwardingPlatform {
public:
  TLimitedPlatform(std::uint64_t limit, bool remote, unsigned processors = 8)
      : TForwardingPlatform(TestPlatform()), FLimit(limit), FRemote(remote),
        FProcessors(processors) {}
  std::uint64_t OpenFileLimit() override { return FLimit; }
  bool IsRemoteFolder(const NativeString&) override { return FRemote; }
  unsigned UsableProcessors() override { return FProcessors; }

private:
  std::uint64_t FLimit;
  bool FRemote;
  unsigned FProcessors;
};

struct TLimitCase {
  const char* Label;
  unsigned Asked;
  std::uint64_t Limit;
  unsigned Taken;
};

// Up to eight workers keep sixteen listings between them, more keep two each; each may hold one
// file open too, and sixteen descriptors stay for the rest of the program.
const TLimitCase kLimitCases[] = {
    {"NoLimit", 64, kNoOpenFileLimit, 64},
    {"RoomForAll", 64, 1024, 64},
    {"ExactlyEnough", 16, 64, 16},
    {"OneShort", 16, 63, 15},
    {"ShareDefaultUnderForty", 16, 40, 8},
    {"LocalDefaultUnderForty", 8, 40, 8},
    {"SixtyFourUnderOneHundredSixty", 64, 160, 48},
    {"NotEvenOneFits", 16, 20, 1},
    {"OneAsked", 1, 10, 1},
};

class WalkThreadsWithinFileLimitTest : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(WalkThreadsWithinFileLimitTest, TakesTheMostThatFit) {
  TLimitedPlatform os(GetParam().Limit, false);
  EXPECT_EQ(WalkThreadsWithinFileLimit(os, GetParam().Asked), GetParam().Taken);
}

INSTANTIATE_TEST_SUITE_P(Limits, WalkThreadsWithinFileLimitTest, ::testing::ValuesIn(kLimitCases),
                         TRowLabel());

struct TDefaultCase {
  const char* Label;
  bool Remote;
  std::uint64_t Limit;
  unsigned Processors;  // that the process may run on
  unsigned Taken;
};

const TDefaultCase kDefaultCases[] = {
    {"ShareWithoutLimit", true, kNoOpenFileLimit, 2, kShareWalkThreads},
    {"ShareUnderForty", true, 40, 2, 8},
    {"ShareUnderTwenty", true, 20, 2, 1},
    {"ShareWithMoreProcessors", true, kNoOpenFileLimit, 40, 40},
    {"LocalTwoProcessors", false, kNoOpenFileLimit, 2, 2},
    {"LocalFifteenProcessors", false, kNoOpenFileLimit, 15, 15},
    {"LocalMoreProcessorsThanTheMost", false, kNoOpenFileLimit, 200, kMostWalkThreads},
    {"LocalUnderForty", false, 40, 15, 8},
    {"LocalUnderTwenty", false, 20, 15, 1},
};

class DefaultWalkThreadsTest : public ::testing::TestWithParam<TDefaultCase> {};

TEST_P(DefaultWalkThreadsTest, FitsTheOpenFileLimit) {
  TTempTree tree;
  TLimitedPlatform os(GetParam().Limit, GetParam().Remote, GetParam().Processors);
  TDeleteSettings settings;
  settings.RootFolder = tree.Root();
  EXPECT_EQ(DefaultWalkThreads(os, settings), GetParam().Taken);
}

// What taskset gives the process is what it may use, not the machine's count.
TEST(UsableProcessorsTest, AreAtLeastOneAndAtMostTheMachines) {
  const unsigned usable = TestPlatform().UsableProcessors();
  EXPECT_GE(usable, 1u);
  EXPECT_LE(usable, std::max(1u, std::thread::hardware_concurrency()));
#if !defined(_WIN32)
  cpu_set_t before;
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);  // this test's own process only
  EXPECT_EQ(TestPlatform().UsableProcessors(), 1u);
  ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultWalkThreadsTest, ::testing::ValuesIn(kDefaultCases),
                         TRowLabel());

// Deletes wait for the "disk", and the processor time reads as the test says: none used (the
// workers wait), or more than all of them could use (they are busy).
class TSlowDiskPlatform : public TForwardingPlatform {
public:
  explicit TSlowDiskPlatform(bool busy) : TForwardingPlatform(TestPlatform()), FBusy(busy) {}
  TStatus NativeDelete(const TEntryRef& f) override {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      Threads.insert(std::this_thread::get_id());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return TForwardingPlatform::NativeDelete(f);
  }
  std::uint64_t ProcessorMicroseconds() override {
    if (!FBusy) return 0;
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() * 1000);
  }

  std::set<std::thread::id> Threads;  // that deleted a file

private:
  const bool FBusy;
  std::mutex FLock;
};

struct TGrowthCase {
  const char* Label;
  bool Busy;
  unsigned MostThreadsSeen;  // at most, and at least 2 more than one when not busy
};

const TGrowthCase kWaitingOrBusy[] = {{"Waiting", false, 4}, {"Busy", true, 1}};

// Empties the tree's "root" on `os` the console's way, with `workers`; its counts.
TDeleteCounters EmptyRoot(TTempTree& tree, TSlowDiskPlatform& os, TWalkWorkers workers) {
  TDeleteSettings settings;
  settings.RootFolder = tree.Path("root") + kPathSeparator;
  settings.Recurse = true;
  const TConsoleFilters filters;
  TWalkRecords records;
  TConsoleVisitor visitor(os, settings, filters, records, false);
  TWalkRun run{os, settings, visitor};
  DeleteFolderContentsInParallel(run, settings.RootFolder, workers);
  return records.Counters;
}

// Files that wait for the disk are deleted on several threads; busy ones on one.
void ExpectThreadsThatDeleted(const TSlowDiskPlatform& os, const TGrowthCase& expected) {
  EXPECT_LE(os.Threads.size(), expected.MostThreadsSeen);
  if (!expected.Busy) {
    EXPECT_GE(os.Threads.size(), 3u);
  }
}

class WalkGrowthTest : public ::testing::TestWithParam<TGrowthCase> {};

// 30 folders of 10 files at 2 ms a file: 0.6 s on one worker, many growth ticks. Workers that
// wait for the disk are joined by more, up to the most; busy ones are not.
TEST_P(WalkGrowthTest, WorkersAreAddedOnlyWhileTheyWait) {
  TTempTree tree;
  for (int folder = 0; folder < 30; ++folder)
    for (int file = 0; file < 10; ++file)
      tree.WriteFile("root/" + std::to_string(folder) + "/" + std::to_string(file));
  TSlowDiskPlatform os(GetParam().Busy);
  const TDeleteCounters counters = EmptyRoot(tree, os, TWalkWorkers{1, 4});
  EXPECT_EQ(counters.FilesDeleted, 300u);
  EXPECT_EQ(tree.CountEntries("root"), 0u);
  ExpectThreadsThatDeleted(os, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Processors, WalkGrowthTest, ::testing::ValuesIn(kWaitingOrBusy),
                         TRowLabel());

class FolderSharingTest : public ::testing::TestWithParam<TGrowthCase> {};

// One folder of 400 files at 2 ms a file, with empty sub-folders among them, on four workers:
// while the files wait for the disk, the other workers delete files of the same folder; busy
// files stay with the folder's own worker. Either way each file is handled once and the folder
// is removed after its files.
TEST_P(FolderSharingTest, FilesOfOneFolderAreSharedOnlyWhileTheyWait) {
  TTempTree tree;
  for (int file = 0; file < 400; ++file) tree.WriteFile("root/" + std::to_string(file));
  for (int sub = 0; sub < 4; ++sub) tree.MakeFolder("root/sub" + std::to_string(sub));
  TSlowDiskPlatform os(GetParam().Busy);
  const TDeleteCounters counters = EmptyRoot(tree, os, TWalkWorkers{4, 4});
  EXPECT_EQ(counters.FilesProcessed, 400u);
  EXPECT_EQ(counters.FilesDeleted, 400u);
  EXPECT_EQ(counters.FoldersProcessed, 5u);
  EXPECT_FALSE(tree.Exists("root"));
  ExpectThreadsThatDeleted(os, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Processors, FolderSharingTest, ::testing::ValuesIn(kWaitingOrBusy),
                         TRowLabel());

}  // namespace
