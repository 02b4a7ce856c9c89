// Windows only: a name that a plain path would rewrite ("a.", "a "), and a path longer than 260
// characters, reach exactly the entry that was named or listed.
#include <gtest/gtest.h>

#include "delete_one_file.h"
#include "support/exact_files.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"
#include "walk.h"

namespace {

struct TExactNameCase {
  const char* Label;
  // Win32 strips trailing dots and blanks from a plain path, so "a.", "a " and "a. ." would all
  // open "a".
  NativeString Name;  // "a" under a plain path
  TDeleteMethod Method;
};

class ExactNameTest : public ::testing::TestWithParam<TExactNameCase> {
protected:
  TTempTree Tree;
};

TEST_P(ExactNameTest, DeletesTheNamedFileNeverItsTrimmedNamesake) {
  const NativeString named = Tree.Root() + GetParam().Name;
  // The namesake must exist beforehand: a deletion through a rewritten path would then hit it, and
  // the last check would miss "keep".
  ASSERT_TRUE(WriteExactFile(Tree.Root() + L"a", "keep"));
  ASSERT_TRUE(WriteExactFile(named, "secret"));
  // The result alone cannot tell which file went, as deleting "a" could report the same; the two
  // checks after it do.
  EXPECT_EQ(DeleteOneFile(TestPlatform(), RefTo(named), TDeleteWay{GetParam().Method}).Result,
            drDeleted);
  EXPECT_FALSE(ExactExists(named));
  EXPECT_EQ(ReadExactFile(Tree.Root() + L"a"), "keep");
  RemoveExactEntry(named);
}

INSTANTIATE_TEST_SUITE_P(Names, ExactNameTest, ::testing::Values(
    TExactNameCase{"DotStandard", L"a.", dmStandard},
    TExactNameCase{"DotSecure", L"a.", dmSecure},
    TExactNameCase{"BlankStandard", L"a ", dmStandard},
    TExactNameCase{"BlankSecure", L"a ", dmSecure},
    TExactNameCase{"DotsAndBlanksSecure", L"a. .", dmSecure}),
    TRowLabel());

class ExactWalkTest : public ::testing::TestWithParam<TVisitorKind> {
protected:
  // Takes `folder` without its final separator and adds it. The outcome lands in Records, which
  // the tests read through Counters.
  void Walk(const NativeString& folder) {
    Settings.Recurse = true;
    Settings.RootFolder = folder + L'\\';
    const auto visitor = MakeTestVisitor(TestPlatform(), Settings, Filters, Records,
                                         GetParam() == vkDesktop ? &Host : nullptr);
    TWalkRun run{TestPlatform(), Settings, *visitor};
    DeleteFolderContents(run, Settings.RootFolder);
  }

  TTempTree Tree;
  TDeleteSettings Settings;
  TConsoleFilters Filters;
  TWalkRecords Records;
  TDeleteCounters& Counters = Records.Counters;
  TTestWalkHost Host;
};

TEST_P(ExactWalkTest, TheNamedFolderIsEmptiedNeverItsTrimmedNamesake) {
  const NativeString named = Tree.Root() + L"dir.";
  ASSERT_TRUE(MakeExactFolder(named));
  ASSERT_TRUE(MakeExactFolder(named + L"\\sub "));
  ASSERT_TRUE(WriteExactFile(named + L"\\sub \\f.", "secret"));
  ASSERT_TRUE(WriteExactFile(named + L"\\g ", "secret"));
  // The same tree under the trimmed names: a walk that lost the dot of "dir." or the blank of "sub
  // " would end up here and delete a keep.txt.
  Tree.WriteFile("dir/keep.txt", "keep");
  Tree.WriteFile("dir/sub/keep.txt", "keep");
  Walk(named);
  EXPECT_FALSE(ExactExists(named + L"\\sub "));
  EXPECT_FALSE(ExactExists(named + L"\\g "));
  EXPECT_EQ(Tree.Read("dir/keep.txt"), "keep");
  EXPECT_EQ(Tree.Read("dir/sub/keep.txt"), "keep");
  // "f." and "g " are the two files; the folder "sub " is not counted among them.
  EXPECT_EQ(Counters.FilesDeleted, 2u);
  EXPECT_EQ(Counters.FailedDeletions, 0u);
  // Needs the exact name as well, since a plain path would turn "dir." into "dir".
  RemoveExactEntry(named);
}

// Deeper than MAX_PATH allows a plain path, and than the listings a walk keeps open at once.
TEST_P(ExactWalkTest, ATreeLongerThanMaxPathIsEmptiedToTheBottom) {
  // Each level adds the 11 characters of "\level-name", so 40 levels add 440: past MAX_PATH (260)
  // however short the temporary folder's path is.
  constexpr unsigned kLevels = 40;
  const NativeString root = Tree.Root() + L"deep";
  NativeString folder = root;
  ASSERT_TRUE(MakeExactFolder(folder));
  for (unsigned level = 0; level < kLevels; ++level) {
    ASSERT_TRUE(WriteExactFile(folder + L"\\file.txt", "x"));
    folder += L"\\level-name";
    ASSERT_TRUE(MakeExactFolder(folder));
  }
  ASSERT_TRUE(WriteExactFile(folder + L"\\bottom.txt", "x"));
  ASSERT_GT(folder.size(), 400u);
  Walk(root);
  EXPECT_FALSE(Tree.Exists("deep/file.txt"));
  // A folder can be removed only once it is empty, so the top level being gone shows that
  // everything below it went too.
  EXPECT_FALSE(Tree.Exists("deep/level-name"));
  // One file.txt in the root and in each of the first 39 levels, then bottom.txt in the 40th: 40 +
  // 1 = 41.
  EXPECT_EQ(Counters.FilesDeleted, kLevels + 1);
  EXPECT_EQ(Counters.FailedDeletions, 0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, ExactWalkTest, ::testing::Values(vkConsole, vkDesktop),
                         [](const auto& row) { return row.param == vkDesktop ? "Gui" : "Console"; });

}  // namespace
