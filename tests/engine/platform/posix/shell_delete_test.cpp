// The fallback lifts the inode flags that make even root's unlink fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "delete_one_file.h"
#include "support/inode_flags.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

// True when `lsattr` shows the flag letter on the path.
bool HasFlag(const std::string& path, char flag) {
  // With -d a folder is shown itself, not its contents. Errors are dropped, so a path that lsattr
  // cannot read gives no line and counts as having no flag.
  FILE* pipe = ::popen(("lsattr -d '" + path + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return false;
  char line[4096] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  const std::string text = read ? line : "";
  // Only the text before the first blank is searched, because the path follows it: in "----i----
  // /tmp/data" the letter a of the path does not count as a flag. With no output the text is empty
  // and the answer is false.
  return text.substr(0, text.find(' ')).find(flag) != std::string::npos;
}

// `Flag` is the bare letter: the tests put "+" before it to set it, and HasFlag takes its first
// character.
struct TFlagCase { const char* Label; const char* Flag; };
class ShellDeleteFlagsTest : public ::testing::TestWithParam<TFlagCase> {};

TEST_P(ShellDeleteFlagsTest, FallbackDeletesWhatTheNativeDeleteCannot) {
  TTempTree tree;
  tree.WriteFile("guarded.txt", "x");
  const std::string path = tree.Path("guarded.txt");
  if (!Chattr(std::string("+") + GetParam().Flag, path))
    GTEST_SKIP() << "this file system keeps no inode flags";
  TPlatform& os = TestPlatform();
  // The plain delete goes first to prove that the flag really stops it. If it succeeds, the file
  // is already gone and the fallback has nothing left to show.
  if (NativeDeleteFile(os, RefTo(path))) GTEST_SKIP() << "the flag did not guard the file here";
  EXPECT_TRUE(FastDeleteFile(os, RefTo(path)));
  EXPECT_FALSE(tree.Exists("guarded.txt"));
}

// The flags belong to the data, which another name outside the tree shares.
TEST_P(ShellDeleteFlagsTest, AFileWithAnotherHardLinkKeepsItsFlagsAndStays) {
  TTempTree tree;
  tree.WriteFile("outside/keep.txt", "keep");
  tree.MakeFolder("root");
  // The second name is made before the flag is set, as Linux refuses new hard links to an
  // immutable or append-only file.
  std::filesystem::create_hard_link(tree.FsPath("outside/keep.txt"), tree.FsPath("root/link.txt"));
  const std::string keep = tree.Path("outside/keep.txt");
  // Declared after `tree`, so destroyed before it: a flag still set by then would make removing
  // the file fail.
  const TFlagsLifter lifter({keep});
  if (!Chattr(std::string("+") + GetParam().Flag, keep))
    GTEST_SKIP() << "this file system keeps no inode flags";
  EXPECT_FALSE(FastDeleteFile(TestPlatform(), RefTo(tree.Path("root/link.txt"))));
  EXPECT_TRUE(tree.Exists("root/link.txt"));
  // Asked through the outside name: the flag sits on the inode that both names share, so lifting
  // it through root/link.txt would show here.
  EXPECT_TRUE(HasFlag(keep, GetParam().Flag[0]));
  EXPECT_EQ(tree.Read("outside/keep.txt"), "keep");
}

TEST_P(ShellDeleteFlagsTest, FlagsComeBackWhenTheDeleteStillFails) {
  TTempTree tree;
  tree.WriteFile("root/locked/guarded.txt");
  const std::string folder = tree.Path("root/locked");
  const std::string file = tree.Path("root/locked/guarded.txt");
  const TFlagsLifter lifter({file, folder});
  // An append-only folder lets none of its entries go, whatever their own flags.
  if (!Chattr(std::string("+") + GetParam().Flag, file) || !Chattr("+a", folder))
    GTEST_SKIP() << "this file system keeps no inode flags";
  // Lifting the file's own flag does not help while the folder is append-only, so the delete fails
  // after the flag may have been lifted, and has to put it back.
  EXPECT_FALSE(FastDeleteFile(TestPlatform(), RefTo(file)));
  EXPECT_TRUE(tree.Exists("root/locked/guarded.txt"));
  EXPECT_TRUE(HasFlag(file, GetParam().Flag[0]));
}

// Each test above runs once for each flag.
INSTANTIATE_TEST_SUITE_P(Flags, ShellDeleteFlagsTest, ::testing::Values(
    TFlagCase{"Immutable", "i"}, TFlagCase{"AppendOnly", "a"}),
    TRowLabel());

}  // namespace
