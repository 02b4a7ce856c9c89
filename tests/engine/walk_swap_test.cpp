// A folder renamed away and replaced by another of the same name while the walk works in it (as
// another process could do, to send the walk elsewhere): every call goes through the folder that
// was listed, wherever it now is, so the newcomer's files survive, whatever the walk does with the
// moved folder. Both backends, every way of walking.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "folders.h"
#include "walk.h"
#include "support/row_name.h"
#include "support/swapping_platform.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "support/test_walk_host.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 12;

// Built by appending: GCC 12 at -O3 sees a false overlap in a chain of string additions.
std::string Joined(std::string text, const std::string& more, const std::string& end = "") {
  text += more;
  text += end;
  return text;
}

std::string FileName(int index) { return Joined("f", std::to_string(index), ".txt"); }

struct TWay {
  const char* Label;
  TVisitorKind Style;
  unsigned Threads;
};

class WalkSwapTest : public ::testing::TestWithParam<TWay> {
protected:
  void Walk(TPlatform& os, const NativeString& root) {
    TDeleteSettings settings;
    settings.RootFolder = AddTrailingBackslash(root);
    settings.Recurse = true;
    const TConsoleFilters filters;
    TWalkRecords records;
    TTestWalkHost host;
    const auto visitor = MakeTestVisitor(os, settings, filters, records,
                                         GetParam().Style == vkDesktop ? &host : nullptr);
    TWalkRun run{os, settings, *visitor};
    if (GetParam().Threads > 1) {
      DeleteFolderContentsInParallel(run, settings.RootFolder, GetParam().Threads);
    } else {
      DeleteFolderContents(run, settings.RootFolder);
    }
  }

  void WriteFiles(const std::string& folder, const std::string& contents) {
    for (int i = 0; i < kFiles; ++i) Tree.WriteFile(Joined(folder, "/", FileName(i)), contents);
  }

  // Renames `folder` away and puts a new folder under its name holding decoys named as its files.
  std::function<void()> SwapFor(const std::string& folder) {
    return [this, folder] {
      fs::rename(Tree.FsPath(folder), Tree.FsPath(Joined(folder, "-moved")));
      WriteFiles(folder, "decoy");
    };
  }

  void ExpectEveryDecoy(const std::string& folder) {
    for (int i = 0; i < kFiles; ++i)
      EXPECT_EQ(Tree.Read(Joined(folder, "/", FileName(i))), "decoy") << FileName(i);
  }

  TTempTree Tree;
};

// The root holds the folder alone, so its listing is read whole before the swap and the newcomer
// is never listed: the walk has no reason to go into it.
TEST_P(WalkSwapTest, AFolderReplacedWhileItIsEmptiedKeepsTheNewcomersFiles) {
  WriteFiles("root/sub", "original");
  TSwappingPlatform os(AddTrailingBackslash(Tree.Path("root/sub")), SwapFor("root/sub"));
  Walk(os, Tree.Path("root"));
  ASSERT_TRUE(os.Swapped());
  ExpectEveryDecoy("root/sub");
}

// Deeper than the listings a walk keeps open: the folder replaced is parked when the walk comes
// back to it, and is resumed only as the very folder it listed.
TEST_P(WalkSwapTest, AParkedFolderReplacedKeepsTheNewcomersFiles) {
  std::string folder = "root";
  std::string parked;
  for (int level = 0; level < 24; ++level) {
    folder += "/d";
    if (level == 2) parked = folder;
    WriteFiles(folder, "original");
  }
  TSwappingPlatform os(AddTrailingBackslash(Tree.Path(folder)), SwapFor(parked));
  Walk(os, Tree.Path("root"));
  ASSERT_TRUE(os.Swapped());
  ExpectEveryDecoy(parked);
}

INSTANTIATE_TEST_SUITE_P(Ways, WalkSwapTest, ::testing::Values(
    TWay{"Console", vkConsole, 1}, TWay{"Gui", vkDesktop, 1}, TWay{"Parallel", vkConsole, 4},
    TWay{"GuiParallel", vkDesktop, 4}),
    TRowLabel());

}  // namespace
