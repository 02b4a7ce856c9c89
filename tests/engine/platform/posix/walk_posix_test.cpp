// The walk on POSIX: links and depths that path-based tools cannot handle.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "walk.h"
#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

// Says what failed on the child's standard error; 1 when it did.
int Check(bool passed, const char* what) {
  if (!passed) std::fprintf(stderr, "failed: %s\n", what);
  return passed ? 0 : 1;
}

// Mounts a fresh tmpfs on `folder`, seen by this process alone; false when not allowed here.
bool MountPrivateTmpfs(const NativeString& folder) {
  return EnterPrivateMountNamespace() &&
         ::mount("quellix-test", folder.c_str(), "tmpfs", 0, nullptr) == 0;
}

// A walk as each program makes it: the console's and the desktop's, with one thread or four.
struct TWay {
  const char* Label;
  TVisitorKind Style;
  unsigned Threads;
};

const TWay kWays[] = {{"Console", vkConsole, 1}, {"Gui", vkDesktop, 1}, {"Parallel", vkConsole, 4},
                      {"GuiParallel", vkDesktop, 4}};

TDeleteCounters WalkTree(const NativeString& root, const TWay& way, TFailureLog* log = nullptr) {
  TDeleteSettings settings;
  settings.RootFolder = root;
  settings.Recurse = true;
  const TConsoleFilters filters;
  TWalkRecords records;
  TTestWalkHost host;
  const auto visitor = MakeTestVisitor(TestPlatform(), settings, filters, records,
                                       way.Style == vkDesktop ? &host : nullptr);
  TWalkRun run{TestPlatform(), settings, *visitor};
  if (way.Threads > 1) DeleteFolderContentsInParallel(run, settings.RootFolder, way.Threads);
  else DeleteFolderContents(run, settings.RootFolder);
  if (log != nullptr && way.Style == vkConsole) *log = ConsoleLog(records);
  return records.Counters;
}

// Builds `levels` nested folders "d", each holding one file, by relative steps (the whole path is
// far longer than PATH_MAX).
void MakeDeepTree(const fs::path& root, int levels) {
  fs::create_directory(root);
  const fs::path start = fs::current_path();
  fs::current_path(root);
  for (int level = 0; level < levels; ++level) {
    std::ofstream("f") << "x";
    fs::create_directory("d");
    fs::current_path("d");
  }
  fs::current_path(start);
}

class WalkLinksTest : public ::testing::TestWithParam<TWay> {};

TEST_P(WalkLinksTest, TargetOutsideTheTreeSurvives) {
  TTempTree tree;
  tree.WriteFile("outside/keep.txt", "precious");
  tree.WriteFile("root/own.txt");
  fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath("root/jump"));
  for (const char* folder : {"root/a/", "root/b/"}) {  // each one a worker of its own
    tree.WriteFile(std::string(folder) + "own.txt");
    fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath(std::string(folder) + "jump"));
  }
  const TDeleteCounters counters = WalkTree(tree.Root() + "root/", GetParam());
  EXPECT_FALSE(tree.Exists("root/jump"));
  EXPECT_FALSE(tree.Exists("root/own.txt"));
  EXPECT_FALSE(tree.Exists("root/a"));
  EXPECT_EQ(tree.Read("outside/keep.txt"), "precious");
  EXPECT_EQ(tree.CountEntries("outside"), 1u);
  EXPECT_EQ(counters.FilesDeleted, 6u);
}

INSTANTIATE_TEST_SUITE_P(Ways, WalkLinksTest, ::testing::ValuesIn(kWays), TRowLabel());

TEST(WalkDepthTest, TreeDeeperThanPathMaxIsEmptied) {
  TTempTree tree;
  tree.MakeFolder("root");
  const std::string name(200, 'd');
  // 30 levels of 200 characters: 6,000 bytes of path, more than PATH_MAX. Only relative steps
  // reach that deep, and dash's cd refuses them: bash builds the tree.
  tree.WriteFile("make-deep.sh", "cd '" + tree.Path("root") + "' && for i in $(seq 30); do mkdir " +
                                     name + " && cd " + name + " && touch file || exit 1; done");
  ASSERT_EQ(std::system(("bash '" + tree.Path("make-deep.sh") + "'").c_str()), 0);
  TDeleteSettings settings;
  settings.RootFolder = tree.Root() + "root/";
  settings.Recurse = true;
  const TConsoleFilters filters;
  TWalkRecords records;
  const TDeleteCounters& counters = records.Counters;
  TConsoleVisitor visitor(TestPlatform(), settings, filters, records, false);
  TWalkRun run{TestPlatform(), settings, visitor};
  DeleteFolderContents(run, settings.RootFolder);
  EXPECT_EQ(counters.FilesDeleted, 30u);
  EXPECT_EQ(counters.FoldersProcessed, 31u);
  EXPECT_FALSE(tree.Exists("root/" + name));
}

// Any depth, with few descriptors and the usual stack: levels above the open ones are parked.
TEST(WalkDepthTest, HundredThousandLevelsAreEmptiedUnderADescriptorLimitOf64) {
  for (const TWay& way : kWays) {
    TTempTree tree;
    const int code = RunInChild([&] {
      // In memory: on a disk that discards freed blocks, even rm takes minutes over this tree.
      const rlimit limit{64, 64};
      if (!MountPrivateTmpfs(tree.Path("")) || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return kSkipped;
      MakeDeepTree(tree.FsPath("root"), 100000);
      const TDeleteCounters counters = WalkTree(tree.Root() + "root/", way);
      return Check(counters.FilesDeleted == 100000, "every file deleted") +
             Check(counters.FailedFolders == 0, "no folder failed") +
             Check(!tree.Exists("root/d"), "the tree is empty");
    });  // the tmpfs and whatever is left in it go with the child
    ExpectPassedInChild(code);
  }
}

// The real backend, taken for a share: the walk takes the share's default workers.
class TShareStandIn : public TForwardingPlatform {
public:
  TShareStandIn() : TForwardingPlatform(TestPlatform()) {}
  bool IsRemoteFolder(const NativeString&) override { return true; }
};

struct TLowLimitCase {
  const char* Label;
  rlim_t Limit;
  TDeleteMethod Method;  // a secure delete holds a file open beside the listings
};

const TLowLimitCase kLowLimitCases[] = {
    {"PlainUnderTwentyFour", 24, dmStandard},
    {"SecureUnderForty", 40, dmSecure},
};

class WalkOpenFileLimitTest : public ::testing::TestWithParam<TLowLimitCase> {};

// Sixteen workers, each with two listings and a file open, would run out of descriptors here.
TEST_P(WalkOpenFileLimitTest, DefaultWorkersEmptyEveryFolder) {
  TTempTree tree;
  for (int folder = 0; folder < 48; ++folder)
    for (const char* level : {"", "/a", "/a/b", "/a/b/c"})
      tree.WriteFile("root/" + std::to_string(folder) + level + "/f", "x");
  const int code = RunInChild([&] {
    const rlimit limit{GetParam().Limit, GetParam().Limit};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return kSkipped;
    TShareStandIn os;
    TDeleteSettings settings;
    settings.RootFolder = tree.Root() + "root/";
    settings.Recurse = true;
    settings.Method = GetParam().Method;
    const TConsoleFilters filters;
    TWalkRecords records;
    const TDeleteCounters& counters = records.Counters;
    TConsoleVisitor visitor(os, settings, filters, records, false);
    TWalkRun run{os, settings, visitor};
    DeleteFolderContentsInParallel(run, settings.RootFolder, DefaultWalkThreads(os, settings));
    return Check(counters.FailedFolders == 0, "no folder failed") +
           Check(counters.FilesDeleted == 48 * 4, "every file deleted") +
           Check(tree.CountEntries("root") == 0, "the tree is empty");
  });
  ExpectPassedInChild(code);
}

INSTANTIATE_TEST_SUITE_P(Limits, WalkOpenFileLimitTest, ::testing::ValuesIn(kLowLimitCases),
                         TRowLabel());

// A file system mounted inside the tree is another's: the walk leaves it like a folder in use.
TEST(WalkMountTest, MountPointInsideTheTreeIsNeverEntered) {
  for (const TWay& way : kWays) {
    TTempTree tree;
    tree.WriteFile("root/a.txt");
    tree.MakeFolder("root/sub/mounted");
    const int code = RunInChild([&] {
      if (!MountPrivateTmpfs(tree.Path("root/sub/mounted"))) return kSkipped;
      tree.WriteFile("root/sub/mounted/theirs.txt", "precious");
      const TDeleteCounters counters = WalkTree(tree.Root() + "root/", way);
      return Check(tree.Read("root/sub/mounted/theirs.txt") == "precious", "mount untouched") +
             Check(!tree.Exists("root/a.txt"), "own file deleted") +
             Check(counters.FailedFolders == 0, "a mount point is no failure") +
             Check(counters.FilesDeleted == 1, "one file deleted");
    });
    ExpectPassedInChild(code);
  }
}

// As a user who may not read a folder (root reads everything, so the child gives root up).
TEST(WalkUnreadableTest, FolderTheUserMayNotListIsReported) {
  for (const TWay& way : kWays) {
    TTempTree tree;
    tree.WriteFile("root/a.txt");
    tree.WriteFile("root/locked/secret.txt");
    ASSERT_EQ(std::system(("chown -R 65534:65534 '" + tree.Path("") + "'").c_str()), 0);
    fs::permissions(tree.FsPath("root/locked"), fs::perms::owner_write | fs::perms::owner_exec);
    const int code = RunInChild([&] {
      if (!BecomeUser(kNobody)) return kSkipped;
      TFailureLog log;
      const TDeleteCounters counters = WalkTree(tree.Root() + "root/", way, &log);
      const bool logged =
          way.Style == vkDesktop || (log.size() == 4 && log[1] == tree.Path("root/locked"));
      return Check(!tree.Exists("root/a.txt"), "readable part emptied") +
             Check(counters.FailedFolders == 1, "the folder counts as failed") +
             Check(logged, "the folder is in the failure report");
    });
    fs::permissions(tree.FsPath("root/locked"), fs::perms::owner_all);
    ExpectPassedInChild(code);
    EXPECT_TRUE(tree.Exists("root/locked/secret.txt"));
  }
}

// The folder the user names is followed once when it is a link; links inside never are.
TEST(WalkRootLinkTest, RootNamedThroughALinkIsEmptied) {
  TTempTree tree;
  tree.WriteFile("target/a.txt");
  tree.WriteFile("outside/keep.txt", "precious");
  fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath("target/jump"));
  fs::create_directory_symlink(tree.FsPath("target"), tree.FsPath("named"));
  tree.WriteFile("target/sub/b.txt");  // a second worker's, reached through the named link
  for (const TWay& way : {kWays[0], kWays[2]}) {
    const TDeleteCounters counters = WalkTree(tree.Root() + "named/", way);
    EXPECT_EQ(counters.FilesDeleted, 3u);  // a.txt, sub/b.txt and the link "jump"
    EXPECT_EQ(tree.CountEntries("target"), 0u);
    EXPECT_EQ(tree.Read("outside/keep.txt"), "precious");
    tree.WriteFile("target/a.txt");
    tree.WriteFile("target/sub/b.txt");
    fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath("target/jump"));
  }
}

}  // namespace
