// The console on a simulated network share: its default workers, and a share that goes away in
// the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "console/posix/console_child.h"
#include "console/posix/latency_share.h"
#include "walk.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

class ShareTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::string why = TLatencyShare::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    Tree.MakeFolder("back");
    Tree.MakeFolder("mnt");
  }

  // Mounts the backing folder with `latencyUs` per request; skips where mounting is refused.
  void Mount(unsigned latencyUs) {
    Share.emplace(Tree.Path("back"), Tree.Path("mnt"), latencyUs);
    if (!Share->Mounted()) GTEST_SKIP() << "this machine refuses to mount the simulated share";
  }

  // `folders` folders of `files` files each under back/T.
  void MakeTree(int folders, int files) const {
    for (int folder = 0; folder < folders; ++folder)
      for (int file = 0; file < files; ++file)
        Tree.WriteFile("back/T/" + std::to_string(folder) + "/" + std::to_string(file));
  }

  std::size_t FilesLeft() const {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Tree.FsPath("back/T")))
      count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  // The number on the summary line `label`.
  static std::size_t Count(const std::string& output, const std::string& label) {
    std::smatch number;
    if (!std::regex_search(output, number, std::regex(label + R"(: \((\d+)\))"))) {
      ADD_FAILURE() << "no " << label << " in: " << output;
      return 0;
    }
    return std::stoul(number[1]);
  }

  TTempTree Tree;
  std::optional<TLatencyShare> Share;  // after the tree: unmounted before the tree goes
};

TEST_F(ShareTest, WorkersRiseOnAShareOnly) {
  Mount(0);
  Tree.MakeFolder("back/sub");
  TPlatform& os = DefaultPlatform();
  for (const char* folder : {"mnt/", "mnt/sub/"})
    EXPECT_TRUE(os.IsRemoteFolder(Tree.Path(folder))) << folder;
  for (const char* folder : {"back/", "back/sub/", "missing/"})
    EXPECT_FALSE(os.IsRemoteFolder(Tree.Path(folder))) << folder;

  TDeleteSettings settings;
  settings.RootFolder = Tree.Path("mnt/sub/");
  EXPECT_EQ(DefaultWalkThreads(os, settings), kShareWalkThreads);
  settings.Method = dmAtReboot;  // its lines are appended under one lock
  EXPECT_EQ(DefaultWalkThreads(os, settings), 1u);
  settings = TDeleteSettings{};
  settings.RootFolder = Tree.Path("back/sub/");
  EXPECT_EQ(DefaultWalkThreads(os, settings), std::min(os.UsableProcessors(), kMostWalkThreads));
}

// The server dies while the run deletes: what was not deleted is a failure, with exit code 3 and
// the report, never a run that ends as if all went well.
TEST_F(ShareTest, AShareThatGoesAwayMidRunIsAFailure) {
  constexpr int kFolders = 8;
  constexpr int kFiles = 100;
  MakeTree(kFolders, kFiles);
  Mount(2000);
  TConsoleChild child(Tree, {"/path", Tree.Path("mnt/T"), "/r", "/logfail"});
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(WaitFor([&] { return FilesLeft() < kFolders * kFiles; }));
  Share->Kill();

  EXPECT_EQ(child.Exit(), std::optional<int>(3));
  const std::string output = child.Output();
  const std::size_t deleted = Count(output, "Files Deleted");
  const std::size_t processed = Count(output, "Files Processed");
  const std::size_t failed = Count(output, "Failed Deletions");
  const std::size_t left = FilesLeft();
  EXPECT_GT(left, 0u) << "the run ended before the share went away";
  // No file the run reached is taken for one that someone else deleted.
  EXPECT_EQ(deleted + failed, processed) << output;
  // A file can be gone and still failed: the server deleted it but its answer was lost.
  EXPECT_LE(deleted + left, std::size_t{kFolders * kFiles}) << output;
  EXPECT_TRUE(fs::exists(Tree.FsPath("back/T")));
  ASSERT_TRUE(fs::is_directory(Tree.FsPath("data/quellix/Failed")));
  EXPECT_FALSE(fs::is_empty(Tree.FsPath("data/quellix/Failed")));
}

}  // namespace
