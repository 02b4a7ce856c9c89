// The fallback lifts the inode flags that make even root's unlink fail.
#include <gtest/gtest.h>

#include <cstdlib>

#include "delete_one_file.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

bool Chattr(const std::string& flags, const std::string& path) {
  return std::system(("chattr " + flags + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

struct TFlagCase { const char* Label; const char* Flag; };
class ShellDeleteFlagsTest : public ::testing::TestWithParam<TFlagCase> {};

TEST_P(ShellDeleteFlagsTest, FallbackDeletesWhatTheNativeDeleteCannot) {
  TTempTree tree;
  tree.WriteFile("guarded.txt", "x");
  const std::string path = tree.Path("guarded.txt");
  if (!Chattr(std::string("+") + GetParam().Flag, path))
    GTEST_SKIP() << "this file system keeps no inode flags";
  TPlatform& os = TestPlatform();
  const bool nativeDeleted = NativeDeleteFile(os, RefTo(path));
  if (nativeDeleted) GTEST_SKIP() << "the flag did not guard the file here";
  EXPECT_TRUE(FastDeleteFile(os, RefTo(path)));
  EXPECT_FALSE(tree.Exists("guarded.txt"));
}

INSTANTIATE_TEST_SUITE_P(Flags, ShellDeleteFlagsTest, ::testing::Values(
    TFlagCase{"Immutable", "i"}, TFlagCase{"AppendOnly", "a"}),
    TRowLabel());

}  // namespace
