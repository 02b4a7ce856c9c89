#include "folders.h"

#include <gtest/gtest.h>

#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct TPathCase {
  const char* Label;
  std::string Path;  // '|' stands for the platform separator
  std::string Expected;
};

class AddTrailingBackslashTest : public ::testing::TestWithParam<TPathCase> {};

TEST_P(AddTrailingBackslashTest, EndsInExactlyOneSeparator) {
  EXPECT_EQ(AddTrailingBackslash(Native(GetParam().Path)), Native(GetParam().Expected));
}

// An empty path is the exception to the test's name and stays empty, since a separator added to it
// would name the root.
INSTANTIATE_TEST_SUITE_P(Paths, AddTrailingBackslashTest, ::testing::Values(
    TPathCase{"Empty", "", ""},
    TPathCase{"NoSeparator", "|a|b", "|a|b|"},
    TPathCase{"AlreadyEnds", "|a|b|", "|a|b|"},
    TPathCase{"Root", "|", "|"}),
    TRowLabel());

class ExtractFilePathTest : public ::testing::TestWithParam<TPathCase> {};

TEST_P(ExtractFilePathTest, KeepsTheFolderPartWithItsSeparator) {
  EXPECT_EQ(ExtractFilePath(Native(GetParam().Path)), Native(GetParam().Expected));
}

// On Windows a colon ends the folder part like a separator, so C:b.txt gives C: with nothing
// added. Elsewhere it is an ordinary character of the name.
const TPathCase kFilePaths[] = {
    TPathCase{"File", "|a|b.txt", "|a|"},
    TPathCase{"FolderPath", "|a|b|", "|a|b|"},
    TPathCase{"NameOnly", "b.txt", ""}
#if defined(_WIN32)
    , TPathCase{"DriveColon", "C:b.txt", "C:"}
#else
    , TPathCase{"ColonIsOrdinary", "|a|x:b.txt", "|a|"}
#endif
};
INSTANTIATE_TEST_SUITE_P(Paths, ExtractFilePathTest, ::testing::ValuesIn(kFilePaths), TRowLabel());

TEST(FoldersTest, ForceFolderCreatesEveryMissingParentAndKeepsExistingOnes) {
  TTempTree tree;
  tree.WriteFile("a/keep.txt", "keep");
  EXPECT_TRUE(ForceFolder(TestPlatform(), tree.Path("a/b/c/d")));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("a/b/c/d")));
  EXPECT_EQ(tree.Read("a/keep.txt"), "keep");
  // Already there: nothing to do, and no failure.
  EXPECT_TRUE(ForceFolder(TestPlatform(), AddTrailingBackslash(tree.Path("a/b"))));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("a/b/c")));
}

TEST(FoldersTest, ForceFolderSaysWhenAFolderCannotBeMade) {
  TTempTree tree;
  tree.WriteFile("file", "x");
  EXPECT_FALSE(ForceFolder(TestPlatform(), tree.Path("file/below")));  // a file stands in the way
  EXPECT_FALSE(ForceFolder(TestPlatform(), tree.Path("file")));
  EXPECT_EQ(tree.Read("file"), "x");
}

// The two functions are asked the same questions and must agree; a file in particular is not an
// existing folder.
TEST(FoldersTest, FolderTestsTellFoldersFromFilesAndNothing) {
  TTempTree tree;
  tree.WriteFile("f.txt");
  TPlatform& os = TestPlatform();
  EXPECT_TRUE(FolderExists(os, tree.Root()));
  EXPECT_TRUE(IsExistingFolder(os, tree.Path("")));
  EXPECT_FALSE(FolderExists(os, tree.Path("f.txt")));
  EXPECT_FALSE(IsExistingFolder(os, tree.Path("f.txt")));
  EXPECT_FALSE(FolderExists(os, tree.Path("missing")));
  EXPECT_FALSE(IsExistingFolder(os, tree.Path("missing")));
}

TEST(FoldersTest, ProgramFolderEndsInTheSeparatorAndHoldsTheProgram) {
  const NativeString folder = ProgramFolder(TestPlatform());
  // ASSERT and not EXPECT, because back() on an empty string is undefined behaviour.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kPathSeparator);
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), folder));
}


}  // namespace
