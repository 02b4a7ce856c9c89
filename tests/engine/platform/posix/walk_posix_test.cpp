// The walk on POSIX: links and depths that path-based tools cannot handle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

class WalkLinksTest : public ::testing::TestWithParam<TWalkStyle> {};

TEST_P(WalkLinksTest, TargetOutsideTheTreeSurvives) {
  TTempTree tree;
  tree.WriteFile("outside/keep.txt", "precious");
  tree.WriteFile("root/own.txt");
  fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath("root/jump"));
  TDeleteSettings settings;
  settings.RootFolder = tree.Root() + "root/";
  settings.Recurse = true;
  settings.WalkStyle = GetParam();
  TDeleteCounters counters;
  TTestWalkHost host;
  TWalkRun run{TestPlatform(), settings, counters, nullptr, &host};
  DeleteFolderContents(run, settings.RootFolder);
  EXPECT_FALSE(tree.Exists("root/jump"));
  EXPECT_FALSE(tree.Exists("root/own.txt"));
  EXPECT_EQ(tree.Read("outside/keep.txt"), "precious");
  EXPECT_EQ(counters.FilesDeleted, 2u);
}

INSTANTIATE_TEST_SUITE_P(Styles, WalkLinksTest, ::testing::Values(wkConsole, wkGui),
                         [](const auto& row) { return row.param == wkGui ? "Gui" : "Console"; });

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
  TDeleteCounters counters;
  TWalkRun run{TestPlatform(), settings, counters, nullptr, nullptr};
  DeleteFolderContents(run, settings.RootFolder);
  EXPECT_EQ(counters.FilesDeleted, 30u);
  EXPECT_EQ(counters.FoldersProcessed, 31u);
  EXPECT_FALSE(tree.Exists("root/" + name));
}

}  // namespace
