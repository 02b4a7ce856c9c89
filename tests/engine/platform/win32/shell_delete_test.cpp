// Windows only: the shell fallback is handed only plain paths that name the entry itself, and
// never shows a window to a console run.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "platform/win32/win32_platform.h"
#include "support/exact_files.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct TFlagsCase {
  const char* Label;
  bool ShellErrorMessages;
  std::uint16_t Expected;
};

class ShellDeleteFlagsTest : public ::testing::TestWithParam<TFlagsCase> {};

TEST_P(ShellDeleteFlagsTest, AreSilentWithoutConfirmationAndForTheConsoleWithoutErrorWindows) {
  EXPECT_EQ(ShellDeleteFlags(TWin32Options{GetParam().ShellErrorMessages}), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, ShellDeleteFlagsTest, ::testing::Values(
    TFlagsCase{"Desktop", true, FOF_SILENT | FOF_NOCONFIRMATION},
    TFlagsCase{"Console", false, FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI}),
    TRowLabel());

TEST(ShellDeleteTest, TheConsolesPlatformDeletesThroughTheShell) {
  TTempTree tree;
  tree.WriteFile("f.txt");
  const std::unique_ptr<TPlatform> console = MakeWin32Platform(TWin32Options{false});
  EXPECT_TRUE(console->ShellDelete(RefTo(tree.Path("f.txt"))));
  EXPECT_FALSE(tree.Exists("f.txt"));
}

TEST(ShellDeleteTest, ANameThePlainPathWouldMisreadIsRefusedAndItsNamesakeKept) {
  TTempTree tree;
  TPlatform& os = TestPlatform();
  ASSERT_TRUE(WriteExactFile(tree.Root() + L"a", "keep"));
  ASSERT_TRUE(WriteExactFile(tree.Root() + L"a.", "data"));
  EXPECT_FALSE(os.ShellDelete(RefTo(tree.Root() + L"a.")));
  EXPECT_EQ(os.LastError(), static_cast<std::uint32_t>(ERROR_INVALID_NAME));
  EXPECT_EQ(ReadExactFile(tree.Root() + L"a"), "keep");
  EXPECT_EQ(ReadExactFile(tree.Root() + L"a."), "data");
  RemoveExactEntry(tree.Root() + L"a.");
}

}  // namespace
