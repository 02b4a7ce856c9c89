// quellixcmd, the real program, with its standard output on a device that takes nothing
// (/dev/full answers every write with ENOSPC, as a full disk does).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/posix/console_child.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

const TConsoleChild::TOutputFile kFullDevice{"/dev/full"};
constexpr const char* kFullOutputError =
    "Error: Standard Output cannot be Written (error 0x0000001C)!\n";  // ENOSPC

struct TFullOutputCase {
  const char* Label;
  std::vector<std::string> Switches;  // after "/path <root>"
  bool FilesGo;                       // the run deletes, whether or not it can print
  int ExitCode;
};

class FullOutputTest : public ::testing::TestWithParam<TFullOutputCase> {};

// The list that "look first, then delete" relies on is missing: the run says so and fails. What
// the run was asked to do (delete, or change nothing) it does all the same, as rm does.
TEST_P(FullOutputTest, SaysSoOnStandardErrorAndFails) {
  const TFullOutputCase& c = GetParam();
  TTempTree tree;
  for (int i = 0; i < 100; ++i) tree.WriteFile("root/sub/f" + std::to_string(i) + ".txt");
  std::vector<std::string> arguments = {"/path", tree.Path("root")};
  arguments.insert(arguments.end(), c.Switches.begin(), c.Switches.end());
  TConsoleChild child(tree, arguments, kFullDevice);
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Exit(), c.ExitCode);
  EXPECT_EQ(tree.Read("stderr.txt"), kFullOutputError);
  EXPECT_EQ(tree.Exists("root/sub/f0.txt"), !c.FilesGo);
  EXPECT_EQ(tree.Exists("root/sub/f99.txt"), !c.FilesGo);
}

INSTANTIATE_TEST_SUITE_P(Runs, FullOutputTest, ::testing::Values(
    TFullOutputCase{"Simulation", {"/r", "/simulate"}, false, 1},
    TFullOutputCase{"QuietSimulation", {"/r", "/simulate", "/q"}, false, 1},
    TFullOutputCase{"DeletionSummary", {"/r"}, true, 1},
    TFullOutputCase{"UsageScreen", {"/?"}, false, 1},
    TFullOutputCase{"VersionLine", {"/version"}, false, 1},
    // Refused before anything was done: the command line's own code stands.
    TFullOutputCase{"RefusedSwitch", {"--dry-run"}, false, 2}),
    TRowLabel());

// A quiet run prints nothing, so a full standard output is nothing to it.
TEST(FullOutputQuietTest, QuietDeletionPrintsNothingAndSucceeds) {
  TTempTree tree;
  tree.WriteFile("root/a.txt");
  TConsoleChild child(tree, {"/path", tree.Path("root"), "/q"}, kFullDevice);
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Exit(), 0);
  EXPECT_EQ(tree.Read("stderr.txt"), "");
  EXPECT_FALSE(tree.Exists("root"));
}

}  // namespace
