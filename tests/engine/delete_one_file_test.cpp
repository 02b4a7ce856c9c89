#include "delete_one_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

class DeleteOneFileTest : public ::testing::Test {
protected:
  TDeleteResult Delete(const std::string& relative) {
    return DeleteOneFile(Os, RefTo(Tree.Path(relative)), Way).Result;
  }

  TTempTree Tree;
  // GoogleTest creates a new fixture object for each test, so the counters can be compared with
  // absolute values such as 0 or 1.
  TRefusingPlatform Os{TestPlatform()};
  TDeleteWay Way;
};

struct TNameCase {
  const char* Label;
  std::string Name;
};

class DeleteOneFileNamesTest : public DeleteOneFileTest,
                               public ::testing::WithParamInterface<TNameCase> {};

TEST_P(DeleteOneFileNamesTest, DeletesTheFileAndNothingElse) {
  Tree.WriteFile(GetParam().Name, "data");
  Tree.WriteFile("neighbour", "keep");
  EXPECT_EQ(Delete(GetParam().Name), drDeleted);
  EXPECT_FALSE(Tree.Exists(GetParam().Name));
  EXPECT_EQ(Tree.Read("neighbour"), "keep");
  EXPECT_EQ(Os.ShellDeletes, 0);  // the slow way only after a refusal
}

// An array and not ::testing::Values, because an #if inside the arguments of a macro is undefined
// behaviour. Windows forbids *, ? and newlines in names and drops trailing blanks, so such rows
// cannot run there.
const TNameCase kNames[] = {
    TNameCase{"Plain", "plain.txt"},
    TNameCase{"EmptyFile", "empty"},
    TNameCase{"LeadingDash", "-rf"},
    TNameCase{"InnerBlanks", "a b c.txt"},
    TNameCase{"NoExtension", "README"}
#if !defined(_WIN32)
    , TNameCase{"BlanksAtBothEnds", " padded "},
    TNameCase{"Newline", "line\nbreak"},
    TNameCase{"InvalidUtf8", "bad\xff\xfe.txt"},
    TNameCase{"GlobCharacters", "*?[x].txt"}
#endif
};
INSTANTIATE_TEST_SUITE_P(Names, DeleteOneFileNamesTest, ::testing::ValuesIn(kNames), TRowLabel());

TEST_F(DeleteOneFileTest, ReadOnlyFileIsDeleted) {
  Tree.WriteFile("locked.txt");
  // Taking away the write permission sets the read-only attribute on Windows; on POSIX, deletion
  // depends on the permissions of the folder instead.
  fs::permissions(Tree.FsPath("locked.txt"), fs::perms::owner_read);
  EXPECT_EQ(Delete("locked.txt"), drDeleted);
  EXPECT_FALSE(Tree.Exists("locked.txt"));
}

TEST_F(DeleteOneFileTest, ShellDeleteTakesOverAfterNativeRefusal) {
  Tree.WriteFile("f.txt");
  Os.RefuseNativeDelete = true;
  EXPECT_EQ(Delete("f.txt"), drDeleted);
  EXPECT_FALSE(Tree.Exists("f.txt"));
  EXPECT_EQ(Os.ShellDeletes, 1);
}

TEST_F(DeleteOneFileTest, BothWaysRefusedIsAFailure) {
  Tree.WriteFile("f.txt", "still here");
  Os.RefuseNativeDelete = Os.RefuseShellDelete = true;
  EXPECT_EQ(Delete("f.txt"), drFailed);
  EXPECT_EQ(Tree.Read("f.txt"), "still here");
  // The refusal code must still be readable after both attempts, since drFailed itself carries no
  // cause.
  EXPECT_EQ(Os.LastError(), kAccessDenied);
}

TEST_F(DeleteOneFileTest, FolderOrNothingIsNotFoundAndNothingIsTried) {
  Tree.MakeFolder("sub");
  for (const TDeleteMethod method : {dmStandard, dmSecure, dmAtReboot}) {
    Way.Method = method;
    EXPECT_EQ(Delete("sub"), drNotFound);
    EXPECT_EQ(Delete("missing.txt"), drNotFound);
  }
  EXPECT_TRUE(Tree.Exists("sub"));
  EXPECT_EQ(Os.NativeDeletes + Os.ShellDeletes + Os.Schedules, 0);
}

TEST_F(DeleteOneFileTest, ListedFileThatVanishedIsNotFoundWithTheNotFoundCode) {
  TEntryRef gone = RefTo(Tree.Path("gone.txt"));
  gone.ListedAsFile = true;
  EXPECT_EQ(DeleteOneFile(Os, gone, Way).Result, drNotFound);
  EXPECT_EQ(Os.LastError(), 2u);  // ENOENT and ERROR_FILE_NOT_FOUND alike
  EXPECT_EQ(Os.ShellDeletes, 0);
}

TEST_F(DeleteOneFileTest, ListedFileRefusedNativelyStillReachesTheShell) {
  Tree.WriteFile("f.txt");
  TEntryRef listed = RefTo(Tree.Path("f.txt"));
  listed.ListedAsFile = true;
  Os.RefuseNativeDelete = true;
  EXPECT_EQ(DeleteOneFile(Os, listed, Way).Result, drDeleted);
  EXPECT_EQ(Os.ShellDeletes, 1);
  EXPECT_FALSE(Tree.Exists("f.txt"));
}

TEST_F(DeleteOneFileTest, RebootWinsOverSecureAndLeavesTheFileInPlace) {
  Tree.WriteFile("later.txt", "data");
  Way.Method = dmAtReboot;
  // The pass count is set to show that dmAtReboot ignores it: 7 passes would otherwise destroy the
  // content read back below.
  Way.Passes = 7;
  EXPECT_EQ(Delete("later.txt"), drDeleted);
  EXPECT_EQ(Tree.Read("later.txt"), "data");  // not overwritten, not renamed
  EXPECT_EQ(Os.Schedules, 1);
  EXPECT_EQ(Os.NativeDeletes, 0);
}

TEST_F(DeleteOneFileTest, RefusedScheduleIsAFailureWithoutFallback) {
  Tree.WriteFile("later.txt");
  Way.Method = dmAtReboot;
  Os.RefuseSchedule = true;
  EXPECT_EQ(Delete("later.txt"), drFailed);
  EXPECT_TRUE(Tree.Exists("later.txt"));
  EXPECT_EQ(Os.NativeDeletes + Os.ShellDeletes, 0);
}

TEST_F(DeleteOneFileTest, SecureDeletionOfAnEmptyFileFallsBackToThePlainDelete) {
  Tree.WriteFile("empty", "");
  Way.Method = dmSecure;
  Way.Passes = 3;
  EXPECT_EQ(Delete("empty"), drDeleted);
  EXPECT_EQ(Tree.CountEntries(), 0u);  // no temporary name left behind
}

// A stop during an overwrite leaves the file under its own name: no plain delete follows, and
// nothing is counted as failed.
TEST_F(DeleteOneFileTest, AStoppedOverwriteKeepsTheFileWithoutAFallback) {
  Tree.WriteFile("f.bin", std::string(5000, 'q'));
  std::atomic<bool> stop{true};
  Way.Method = dmSecure;
  Way.Passes = 35;
  // Way holds a pointer, so clearing stop further down is enough to let the second run finish.
  Way.Stop = &stop;
  EXPECT_EQ(Delete("f.bin"), drStopped);
  EXPECT_TRUE(Tree.Exists("f.bin"));
  EXPECT_EQ(Tree.CountEntries(), 1u);
  EXPECT_EQ(Os.NativeDeletes + Os.ShellDeletes, 0);
  stop = false;
  EXPECT_EQ(Delete("f.bin"), drDeleted);
  EXPECT_EQ(Tree.CountEntries(), 0u);
}

}  // namespace
