#include "walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "folders.h"
#include "mask_match.h"
#include "support/native_text.h"
#include "support/forwarding_platform.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"

namespace fs = std::filesystem;

namespace {

class WalkTest : public ::testing::Test {
protected:
  void SetUp() override {
    Settings.RootFolder = Tree.Path("root") + kPathSeparator;
    Tree.MakeFolder("root");
  }
  void Walk(TVisitorKind style) {
    const auto visitor =
        MakeTestVisitor(Os, Settings, Filters, Records, style == vkDesktop ? &Host : nullptr);
    TWalkRun run{Os, Settings, *visitor};
    DeleteFolderContents(run, Settings.RootFolder);
  }
  NativeString Rooted(const std::string& relative) const { return Tree.Path("root/" + relative); }
  TFailureLog Log() const { return ConsoleLog(Records); }
  TDesktopRecords Lists() const { return DesktopLists(Records); }

  TTempTree Tree;
  TRefusingPlatform Os{TestPlatform()};
  TDeleteSettings Settings;
  TConsoleFilters Filters;
  TWalkRecords Records;
  TDeleteCounters& Counters = Records.Counters;
  TTestWalkHost Host;
};

// A root with two files, an empty sub-folder and one with a file below it.
class WalkShapeTest : public WalkTest {
protected:
  void SetUp() override {
    // This override replaces the base one, so without the call RootFolder would stay unset.
    WalkTest::SetUp();
    Tree.WriteFile("root/a.txt");
    Tree.WriteFile("root/b.log");
    Tree.MakeFolder("root/empty");
    Tree.WriteFile("root/full/deep/c.txt");
  }
};

TEST_F(WalkShapeTest, ConsoleWithoutRecursionCountsAndRemovesOnlyEmptySubfolders) {
  Walk(vkConsole);
  EXPECT_FALSE(Tree.Exists("root/a.txt"));
  EXPECT_FALSE(Tree.Exists("root/empty"));
  EXPECT_TRUE(Tree.Exists("root/full/deep/c.txt"));
  // The root, "empty" and "full" count; "deep" is never reached. "full" is met but kept, since it
  // is not empty.
  EXPECT_EQ(Counters.FoldersProcessed, 3u);
  EXPECT_EQ(Counters.FilesProcessed, 2u);
  EXPECT_EQ(Counters.FilesDeleted, 2u);
}

TEST_F(WalkShapeTest, ConsoleWithRecursionEmptiesTheWholeTree) {
  Settings.Recurse = true;
  Walk(vkConsole);
  static_cast<void>(Os.RemoveFolder(RefTo(Tree.Path("root"))));  // what the console run does next
  EXPECT_FALSE(Tree.Exists("root"));
  EXPECT_EQ(Counters.FoldersProcessed, 4u);
  EXPECT_EQ(Counters.FilesProcessed, 3u);
  EXPECT_EQ(Counters.FilesDeleted, 3u);
}

TEST_F(WalkShapeTest, GuiWithoutRecursionPassesSubfoldersOver) {
  Walk(vkDesktop);
  EXPECT_TRUE(Tree.Exists("root/empty"));
  EXPECT_EQ(Counters.FoldersProcessed, 1u);
  EXPECT_EQ(Counters.FilesProcessed, 2u);
  EXPECT_EQ(Counters.FilesDeleted, 2u);
}

// Each sub-folder goes as the walk leaves it, if it became empty; the others stay.
TEST_F(WalkShapeTest, GuiWithRecursionRemovesTheFoldersItEmptiedAndKeepsTheOthers) {
  Settings.Recurse = true;
  Os.Refuse = RefuseEverywhere({"NativeDelete", "ShellDelete"});
  Walk(vkDesktop);
  EXPECT_FALSE(Tree.Exists("root/empty"));
  EXPECT_TRUE(Tree.Exists("root/full/deep/c.txt"));
  EXPECT_EQ(Counters.FoldersProcessed, 4u);

  Os.Refuse = nullptr;
  Walk(vkDesktop);
  EXPECT_EQ(Tree.CountEntries("root"), 0u);
}

TEST_F(WalkShapeTest, SkipRootKeepsTheRootFilesInBothStyles) {
  for (const TVisitorKind style : {vkConsole, vkDesktop}) {
    Settings.SkipRoot = Settings.Recurse = true;
    Tree.WriteFile("root/full/deep/c.txt");
    Records = TWalkRecords();
    Walk(style);
    EXPECT_TRUE(Tree.Exists("root/a.txt"));
    EXPECT_TRUE(Tree.Exists("root/b.log"));
    EXPECT_FALSE(Tree.Exists("root/full"));
    EXPECT_EQ(Counters.FilesProcessed, 3u);
    EXPECT_EQ(Counters.FilesDeleted, 1u);
  }
}

TEST_F(WalkTest, EmptyRootCountsNothing) {
  Walk(vkConsole);
  // The root itself counts as a folder, even with nothing in it.
  EXPECT_EQ(Counters.FoldersProcessed, 1u);
  EXPECT_EQ(Counters.FilesProcessed, 0u);
}

TEST_F(WalkTest, ConsoleLogsEveryFailedAttemptAndKeepsItsFolder) {
  Settings.Recurse = true;
  Tree.WriteFile("root/sub/stuck.txt");
  Os.Refuse = RefuseEverywhere({"NativeDelete", "ShellDelete"});
  Walk(vkConsole);
  EXPECT_TRUE(Tree.Exists("root/sub/stuck.txt"));
  EXPECT_EQ(Counters.FailedDeletions, 1u);
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[1], Rooted("sub/stuck.txt"));
}

TEST_F(WalkTest, ConsoleExclusionsKeepFilesEvenWhenAFilterWouldPass) {
  // The first mask matches doc.pdf in spite of its capitals. The second contains a separator, so
  // it can match only against a path, not a bare file name.
  Filters.Exclusions = {N(".PDF"), N("*") + kPathSeparator + N("keep*")};
  Filters.SizeFilter = true;
  // "big enough" has 10 bytes and passes; the empty small.txt has 0 and does not. The two excluded
  // files would pass as well, so only the exclusions keep them.
  Filters.LargerThan = 1;
  Tree.WriteFile("root/doc.pdf", "big enough");
  Tree.WriteFile("root/keep.me", "big enough");
  Tree.WriteFile("root/go.txt", "big enough");
  Tree.WriteFile("root/small.txt", "");
  Walk(vkConsole);
  EXPECT_TRUE(Tree.Exists("root/doc.pdf"));
  EXPECT_TRUE(Tree.Exists("root/keep.me"));
  EXPECT_FALSE(Tree.Exists("root/go.txt"));
  EXPECT_TRUE(Tree.Exists("root/small.txt"));  // passes no active filter
}

TEST_F(WalkTest, ConsoleWildcardsCountOnlyWithoutAFilter) {
  Filters.WildcardMode = true;
  Filters.Wildcards = {N(".tmp")};
  Tree.WriteFile("root/a.tmp");
  Tree.WriteFile("root/b.txt");
  Walk(vkConsole);
  EXPECT_FALSE(Tree.Exists("root/a.tmp"));
  EXPECT_TRUE(Tree.Exists("root/b.txt"));

  Tree.WriteFile("root/c.tmp", "");
  Filters.SizeFilter = true;
  // c.tmp has 0 bytes: it goes because it is smaller than 5, and a lower limit of 0 does not hold
  // it back. b.txt goes though it does not match ".tmp".
  Filters.LargerThan = 0;
  Filters.SmallerThan = 5;
  Walk(vkConsole);  // the size filter alone decides: both go, and the root with them
  EXPECT_FALSE(Tree.Exists("root"));
}

TEST_F(WalkTest, ConsoleSecondFilterNoLongerFindsTheFileTheFirstDeleted) {
  Filters.SizeFilter = true;
  Filters.SmallerThan = 100;
  Filters.UnmodifiedFilter = true;
  Filters.UnmodifiedDays = 1;
  Tree.WriteFile("root/f.txt");
  fs::last_write_time(Tree.FsPath("root/f.txt"),
                      fs::file_time_type::clock::now() - std::chrono::hours(72));
  Walk(vkConsole);
  EXPECT_FALSE(Tree.Exists("root/f.txt"));
  EXPECT_EQ(Counters.FilesDeleted, 1u);
  EXPECT_EQ(Counters.FailedDeletions, 0u);
  EXPECT_TRUE(Log().empty());  // no second attempt on the vanished file
}

TEST_F(WalkTest, GuiSimulationDeletesNothingButRemovesEmptyFolders) {
  Host.Walk.Simulate = Settings.Recurse = true;
  Host.Options.WildcardsOn = true;
  Host.Options.WildcardList = {N("*.log")};
  Tree.WriteFile("root/a.log");
  Tree.WriteFile("root/b.txt");
  Tree.WriteFile("root/sub/c.LOG");
  Tree.MakeFolder("root/empty");
  Walk(vkDesktop);
  EXPECT_TRUE(Tree.Exists("root/a.log"));
  EXPECT_TRUE(Tree.Exists("root/sub/c.LOG"));
  EXPECT_FALSE(Tree.Exists("root/empty"));
  std::vector<NativeString> simulated = Lists().Simulated.Paths();
  std::sort(simulated.begin(), simulated.end());
  EXPECT_EQ(simulated, (std::vector<NativeString>{Rooted("a.log"), Rooted("sub/c.LOG")}));
  EXPECT_EQ(Counters.FilesDeleted + Counters.FailedDeletions, 0u);
  EXPECT_EQ(Counters.FilesProcessed, 3u);
}

TEST_F(WalkTest, GuiRecordsAFailureOnlyWhileTheFileIsStillThere) {
  Tree.WriteFile("root/stuck.txt");
  Os.Refuse = RefuseEverywhere({"NativeDelete", "ShellDelete"});
  Walk(vkDesktop);
  EXPECT_EQ(Counters.FailedDeletions, 1u);
  ASSERT_EQ(Lists().Failed.Count(), 1u);
  EXPECT_EQ(Lists().Failed.Entries()[0].Path, Rooted("stuck.txt"));
}

TEST_F(WalkTest, GuiStopEndsEveryLevelAtItsNextEntry) {
  Settings.Recurse = true;
  // The name is built on a string: GCC 12 at -O3 takes `"literal" + string&&` for an overlapping
  // copy (-Wrestrict) in the 32-bit build.
  for (int i = 0; i < 20; ++i) Tree.WriteFile(std::string("root/a/b/c/f").append(std::to_string(i)));
  Tree.WriteFile("root/x.txt");
  Tree.WriteFile("root/a/y.txt");
  // The stop comes as the twelfth file is weighed: the walk goes no further in any level.
  Host.Options.WildcardsOn = true;
  Host.Options.WildcardList = {N("*")};
  int weighed = 0;
  Host.Options.OnWildcardsRead = [&] {
    if (++weighed == 12) Host.Stop = true;
  };
  const auto visitor = MakeTestVisitor(Os, Settings, Filters, Records, &Host);
  TWalkRun run{Os, Settings, *visitor};
  DeleteFolderContents(run, Settings.RootFolder);
  EXPECT_TRUE(static_cast<TDesktopVisitor&>(*visitor).Stopped());
  EXPECT_EQ(weighed, 12);
  EXPECT_EQ(Counters.FilesProcessed, 12u);
  EXPECT_EQ(Counters.FilesDeleted, 12u);
}

TEST_F(WalkTest, GuiReduceLoadPausesBeforeEveryEntry) {
  Host.Walk.ReduceLoad = true;
  Tree.WriteFile("root/a");
  Tree.WriteFile("root/b");
  Walk(vkDesktop);
  // That makes 10 for each entry.
  EXPECT_EQ(Os.Pauses, 40u);  // 4 entries with "." and ".."
}

TEST_F(WalkTest, GuiInvalidMaskLeavesTheWalk) {
  Host.Options.ExclusionsOn = true;
  Host.Options.ExclusionList = {N("[")};
  Tree.WriteFile("root/a");
  // The bad mask is not counted as a failure of one file: the exception passes through the walk to
  // its caller, and the file stays.
  EXPECT_THROW(Walk(vkDesktop), EInvalidMask);
  EXPECT_TRUE(Tree.Exists("root/a"));
}

// "0x" and the code as 8 upper-case hex digits, as the failure report writes it.
NativeString CodeText(std::uint32_t code) {
  // Two characters for "0x", eight digits and the closing NUL; code 5 gives 0x00000005.
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return N(text);
}

// A folder that is there but cannot be opened, or whose listing fails, is reported in both
// styles; everything around it is still emptied.
TEST_F(WalkTest, FolderThatCannotBeListedIsAFailureNeverASilentSkip) {
  for (const bool brokenRead : {false, true}) {
    for (const TVisitorKind style : {vkConsole, vkDesktop}) {
      SCOPED_TRACE(std::string(brokenRead ? "read fails" : "open refused") +
                   (style == vkDesktop ? ", gui" : ", console"));
      Tree.WriteFile("root/a.txt");
      Tree.WriteFile("root/locked/secret.txt");
      Tree.WriteFile("root/open/b.txt");
      if (brokenRead) Os.BreakListingOf = Rooted("locked");
      else Os.Refuse = RefuseAt(Rooted("locked"), {"OpenListing"});
      Settings.Recurse = true;
      Records = TWalkRecords();
      Walk(style);
      Os.BreakListingOf = NativeString();
      Os.Refuse = nullptr;

      EXPECT_TRUE(Tree.Exists("root/locked/secret.txt"));
      EXPECT_FALSE(Tree.Exists("root/a.txt"));
      EXPECT_FALSE(Tree.Exists("root/open"));
      EXPECT_EQ(Counters.FailedFolders, 1u);
      if (style == vkConsole) {
        ASSERT_EQ(Log().size(), 4u);
        EXPECT_EQ(Log()[1], Rooted("locked"));
        EXPECT_EQ(Log()[2], CodeText(brokenRead ? kReadFault : kAccessDenied));
        EXPECT_EQ(Counters.FailedDeletions, 0u);  // the summary still counts files only
      } else {
        ASSERT_EQ(Lists().Failed.Count(), 1u);
        EXPECT_EQ(Lists().Failed.Entries()[0].Path, Rooted("locked"));
        EXPECT_EQ(Counters.FailedDeletions, 1u);
      }
    }
  }
}

// Refused natively, then by the shell: the report shows the shell's code, whichever worker tried.
TEST_F(WalkTest, ConsoleLogsTheCodeOfTheWayTriedLast) {
  Tree.WriteFile("root/stuck.txt");
  Os.Refuse = [](const std::string& service, const NativeString&) -> std::optional<std::uint32_t> {
    if (service == "NativeDelete") return kReadFault;
    if (service == "ShellDelete") return kAccessDenied;
    return std::nullopt;
  };
  Walk(vkConsole);
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[2], CodeText(kAccessDenied));
}

TEST_F(WalkTest, RootThatCannotBeListedIsReported) {
  Tree.WriteFile("root/a.txt");
  Os.Refuse = RefuseAt(Tree.Path("root"), {"OpenListing"});
  Walk(vkConsole);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_EQ(Counters.FailedFolders, 1u);
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[1], Tree.Path("root"));
}

TEST_F(WalkTest, FolderThatVanishedBeforeItsListingIsNoFailure) {
  Settings.Recurse = true;
  Tree.MakeFolder("root/gone");
  Os.Watch = [this](const std::string& service, const NativeString& path) {
    if (service == "OpenListing" && path == Rooted("gone") + kPathSeparator)
      std::filesystem::remove(Tree.FsPath("root/gone"));
  };
  Walk(vkConsole);
  EXPECT_EQ(Counters.FailedFolders, 0u);
  EXPECT_EQ(Counters.FoldersProcessed, 2u);
}

// Write access without read access: an empty sub-folder that cannot be listed still goes, and
// is no failure; one that holds something stays, reported (above).
TEST_F(WalkTest, EmptySubfolderThatCannotBeListedGoesUnreported) {
  for (const TVisitorKind style : {vkConsole, vkDesktop}) {
    SCOPED_TRACE(style == vkDesktop ? "gui" : "console");
    Tree.MakeFolder("root/unreadable");
    Os.Refuse = RefuseAt(Rooted("unreadable"), {"OpenListing"});
    Settings.Recurse = true;
    Records = TWalkRecords();
    Walk(style);
    Os.Refuse = nullptr;
    EXPECT_FALSE(Tree.Exists("root/unreadable"));
    EXPECT_EQ(Counters.FailedFolders, 0u);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Lists().Failed.Empty());
  }
}

// Deeper than the listings the walk keeps open: levels further up are parked and resumed, and
// every entry of every level is still handled exactly once. Names in other scripts and with
// blanks at their ends are walked as they are.
TEST_F(WalkTest, TreeDeeperThanTheOpenListingsIsEmptiedEntryByEntry) {
  std::vector<std::string> names{"\xD0\x94\xD0\xBE\xD0\xBA", " lead", "caf\xC3\xA9"};
  if (kPathSeparator == N("/")[0]) names.push_back("trail ");  // Windows cannot make one here
  for (const TVisitorKind style : {vkConsole, vkDesktop}) {
    SCOPED_TRACE(style == vkDesktop ? "gui" : "console");
    std::string folder = "root";
    for (int level = 0; level < 40; ++level) {
      folder += "/" + names[level % names.size()];
      Tree.WriteFile(folder + "/first.txt");
      Tree.WriteFile(folder + "/second.txt");
      Tree.MakeFolder(folder + "/empty");
    }
    Settings.Recurse = true;
    Records = TWalkRecords();
    Walk(style);
    EXPECT_EQ(Tree.CountEntries("root"), 0u);
    EXPECT_EQ(Counters.FilesProcessed, 80u);
    EXPECT_EQ(Counters.FilesDeleted, 80u);
    EXPECT_EQ(Counters.FoldersProcessed, 81u);
    EXPECT_EQ(Counters.FailedFolders, 0u);
  }
}

TEST(IsFolderEmptyTest, TrueOnlyForAnExistingEmptyFolder) {
  TTempTree tree;
  tree.MakeFolder("empty");
  tree.WriteFile("one/f");
  EXPECT_TRUE(IsFolderEmpty(TestPlatform(), tree.Path("empty")));
  EXPECT_TRUE(IsFolderEmpty(TestPlatform(), tree.Path("empty") + kPathSeparator));
  EXPECT_FALSE(IsFolderEmpty(TestPlatform(), tree.Path("one")));
  // False also stands for a missing folder, so it does not prove that there is something inside.
  EXPECT_FALSE(IsFolderEmpty(TestPlatform(), tree.Path("missing")));
}

}  // namespace
