#include "walk_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "folders.h"
#include "support/forwarding_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"

namespace {

TEST(WalkRecordsTest, AWorkersRecordsAreAddedAfterThoseHeld) {
  TWalkRecords run;
  run.Failures = {{N("/a"), 5, N("t1")}};
  run.Simulated = {N("/s1")};
  TWalkRecords worker{TDeleteCounters{.FoldersProcessed = 0}};
  worker.Counters.FilesDeleted = 2;
  worker.Counters.FoldersProcessed = 3;
  worker.Failures = {{N("/b"), 2, N("t2")}, {N("/a"), 13, N("t3")}};
  worker.Simulated = {N("/s2")};
  run += std::move(worker);
  EXPECT_EQ(run.Counters.FilesDeleted, 2u);
  EXPECT_EQ(run.Counters.FoldersProcessed, 4u);  // the root, counted once, and the worker's
  ASSERT_EQ(run.Failures.size(), 3u);
  EXPECT_EQ(run.Failures[1].Path, N("/b"));
  EXPECT_EQ(run.Failures[2].Error, 13u);
  EXPECT_EQ(run.Failures[2].TimeText, N("t3"));
  EXPECT_EQ(run.Simulated, (std::vector<NativeString>{N("/s1"), N("/s2")}));
}

// The real backend that refuses to delete every file named "stuck...", the native way with one
// code and the fallback with another, and notes the files it refused each thread in turn. Its
// clock text never changes, so that two walks record the same times.
class TStuckPlatform : public TRefusingPlatform {
public:
  TStuckPlatform() : TRefusingPlatform(TestPlatform()) {
    Refuse = [this](const std::string& service,
                    const NativeString& path) -> std::optional<std::uint32_t> {
      if (ExtractFileName(path).rfind(N("stuck"), 0) != 0) return std::nullopt;
      if (service == "NativeDelete") return kReadFault;
      if (service != "ShellDelete") return std::nullopt;
      const std::lock_guard<std::mutex> lock(FLock);
      RefusedOn[std::this_thread::get_id()].push_back(path);
      return kAccessDenied;
    };
  }
  NativeString LocalDateTimeText() override { return N("05/06/2024 14:03:07"); }

  std::map<std::thread::id, std::vector<NativeString>> RefusedOn;  // written under FLock

private:
  std::mutex FLock;
};

struct TRecordsCase {
  const char* Label;
  TVisitorKind Kind;
  bool Simulate;
};

class WalkRecordsWorkersTest : public ::testing::TestWithParam<TRecordsCase> {
protected:
  // Eight sub-folders with two stuck and two other files each, and a stuck file in the root.
  void MakeTree() {
    Tree.WriteFile("root/stuck-root");
    for (int folder = 0; folder < 8; ++folder)
      for (const char* name : {"stuck-a", "ok-a", "stuck-b", "ok-b"})
        Tree.WriteFile("root/d" + std::to_string(folder) + "/" + name);
  }
  TWalkRecords Walk(TStuckPlatform& os, unsigned threads) {
    TDeleteSettings settings;
    settings.RootFolder = Tree.Path("root") + kPathSeparator;
    settings.Recurse = true;
    const TConsoleFilters filters;
    TTestWalkHost host;
    host.Walk.Simulate = GetParam().Simulate;
    TWalkRecords records;
    const auto visitor = MakeTestVisitor(os, settings, filters, records,
                                         GetParam().Kind == vkDesktop ? &host : nullptr);
    TWalkRun run{os, settings, *visitor};
    DeleteFolderContentsInParallel(run, settings.RootFolder, threads);
    return records;
  }

  TTempTree Tree;
};

using TCounts = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                           std::uint32_t, std::uint32_t>;
TCounts Counts(const TDeleteCounters& c) {
  return {c.FilesProcessed, c.FilesDeleted, c.FailedDeletions, c.FoldersProcessed,
          c.FailedFolders, c.DeletedWithoutOverwriting};
}

// Each failure's lines as the program reports them, in an order that does not depend on workers.
std::vector<std::vector<NativeString>> ReportedFailures(const TWalkRecords& records,
                                                        TVisitorKind kind) {
  std::vector<std::vector<NativeString>> reported;
  if (kind == vkConsole) {
    const TFailureLog log = ConsoleLog(records);
    for (std::size_t line = 0; line + 4 <= log.size(); line += 4)
      reported.emplace_back(log.begin() + static_cast<std::ptrdiff_t>(line),
                            log.begin() + static_cast<std::ptrdiff_t>(line + 4));
  } else {
    const TDesktopRecords lists = DesktopLists(records);
    for (const TFailedFile& failed : lists.Failed.Entries())
      reported.push_back({failed.Path, failed.TimeText});
  }
  std::sort(reported.begin(), reported.end());
  return reported;
}

std::vector<NativeString> Sorted(std::vector<NativeString> paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The paths of `failures` that `thread` was refused, in the order recorded.
std::vector<NativeString> FailuresOf(const std::vector<TWalkFailure>& failures,
                                     const std::vector<NativeString>& refused) {
  std::vector<NativeString> paths;
  for (const TWalkFailure& failure : failures)
    if (std::find(refused.begin(), refused.end(), failure.Path) != refused.end())
      paths.push_back(failure.Path);
  return paths;
}

// Several workers record, between them, what one worker records: the same counts (the root
// folder once), the same failures reported, the same files simulated. Each worker's failures
// keep the order they happened in; with one worker, that is the whole list.
TEST_P(WalkRecordsWorkersTest, SeveralWorkersRecordWhatOneWorkerRecords) {
  MakeTree();
  TStuckPlatform alone;
  const TWalkRecords one = Walk(alone, 1);
  MakeTree();
  TStuckPlatform shared;
  const TWalkRecords several = Walk(shared, 4);

  EXPECT_EQ(Counts(several.Counters), Counts(one.Counters));
  EXPECT_EQ(one.Counters.FoldersProcessed, 9u);
  EXPECT_EQ(ReportedFailures(several, GetParam().Kind), ReportedFailures(one, GetParam().Kind));
  EXPECT_EQ(Sorted(several.Simulated), Sorted(one.Simulated));
  if (GetParam().Simulate) {
    EXPECT_EQ(one.Simulated.size(), 33u);
    EXPECT_TRUE(one.Failures.empty());
    return;
  }
  EXPECT_EQ(one.Counters.FailedDeletions, 17u);
  ASSERT_EQ(ReportedFailures(one, GetParam().Kind).size(), 17u);
  ASSERT_EQ(alone.RefusedOn.size(), 1u);
  EXPECT_EQ(FailuresOf(one.Failures, alone.RefusedOn.begin()->second),
            alone.RefusedOn.begin()->second);
  EXPECT_EQ(one.Failures.size(), 17u);
  // The root's stuck file stays with the root's worker, and the first sub-folder met goes to a
  // worker that waits from the start; which worker gets the later ones depends on who is done
  // first.
  EXPECT_GE(shared.RefusedOn.size(), 2u);
  for (const auto& [thread, refused] : shared.RefusedOn)
    EXPECT_EQ(FailuresOf(several.Failures, refused), refused);
}

INSTANTIATE_TEST_SUITE_P(Programs, WalkRecordsWorkersTest, ::testing::Values(
    TRecordsCase{"Console", vkConsole, false},
    TRecordsCase{"Desktop", vkDesktop, false},
    TRecordsCase{"DesktopSimulation", vkDesktop, true}),
    TRowLabel());

}  // namespace
