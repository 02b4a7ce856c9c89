// Windows only: the fallback after a refused native delete goes through the file's own handle,
// never by a path that is looked up again, so a folder swapped on the way never sends it out of
// the tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "delete_one_file.h"
#include "platform/win32/handle.h"
#include "platform/win32/nt_file.h"
#include "support/exact_files.h"
#include "support/forwarding_platform.h"
#include "support/listed_folder.h"
#include "support/reparse_points.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

bool Move(const NativeString& from, const NativeString& to) {
  return ::MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

// Wine removes a file marked for deletion by the path it was opened under, and only while that
// path still leads to it: a file whose folder moved away since stays. Windows removes the file.
bool DeletesThroughAHandleWhoseFolderMoved(const TTempTree& tree) {
  tree.WriteFile("moving/f.txt");
  THandle file(::CreateFileW(tree.Path("moving/f.txt").c_str(), DELETE, kShareAll, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  FILE_DISPOSITION_INFO disposition{TRUE};
  const bool marked = file.IsOpen() &&
                      Move(tree.Path("moving"), tree.Path("moved")) &&
                      ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition,
                                                   sizeof disposition);
  file.Close();
  return marked && !tree.Exists("moved/f.txt");
}
constexpr const char* kMovedFolderStays =
    "wine removes a file marked for deletion only by the path it was opened under: one whose "
    "folder moved stays";

// A file given by its path alone is opened by that path, exactly as written, and deleted through
// its own handle: "a." is not the plain path's "a".
TEST(ShellDeleteTest, AFileGivenByPathAloneIsDeletedAsItselfAndItsNamesakeKept) {
  TTempTree tree;
  ASSERT_TRUE(WriteExactFile(tree.Root() + L"a", "keep"));
  ASSERT_TRUE(WriteExactFile(tree.Root() + L"a.", "data"));
  EXPECT_TRUE(TestPlatform().ShellDelete(RefTo(tree.Root() + L"a.")));
  EXPECT_FALSE(ExactExists(tree.Root() + L"a."));
  EXPECT_EQ(ReadExactFile(tree.Root() + L"a"), "keep");
  RemoveExactEntry(tree.Root() + L"a.");  // where the delete failed: the plain clean-up cannot
}

// Every native delete refused; `swap` runs once, right after the check that the file is still
// there and before the fallback: where a path handed on would be looked up again.
class TSwapBeforeFallback : public TRefusingPlatform {
public:
  explicit TSwapBeforeFallback(std::function<void()> swap)
      : TRefusingPlatform(TestPlatform()), FSwap(std::move(swap)) {
    RefuseNativeDelete = true;
  }
  bool FileGone(const TEntryRef& f) override {
    const bool gone = TRefusingPlatform::FileGone(f);
    if (FSwap) std::exchange(FSwap, nullptr)();
    return gone;
  }

private:
  std::function<void()> FSwap;
};

struct TSwapCase {
  const char* Label;
  bool Junction;      // named/sub becomes a junction to decoy; else decoy is moved there
  const char* Decoy;  // where the decoy's file lies after the swap
};

class ShellDeleteSwapTest : public ::testing::TestWithParam<TSwapCase> {
protected:
  TTempTree Tree;
};

// The listed folder moved away and another put under its name, just before the fallback: the
// listed file is deleted where it now lies, and the decoy's file of the same name stays.
TEST_P(ShellDeleteSwapTest, TheFallbackDeletesTheListedFileAndNeverTheDecoy) {
  Tree.WriteFile("named/sub/f.txt", "mine");
  Tree.WriteFile("decoy/f.txt", "decoy");
  if (!DeletesThroughAHandleWhoseFolderMoved(Tree)) GTEST_SKIP() << kMovedFolderStays;
  if (GetParam().Junction && !MakeJunction(Tree.Path("probe"), Tree.Path("decoy")))
    GTEST_SKIP() << "this system makes no junction here (wine makes no reparse point)";
  bool swapped = false;
  TSwapBeforeFallback os([&] {
    swapped = Move(Tree.Path("named/sub"), Tree.Path("named/moved")) &&
              (GetParam().Junction ? MakeJunction(Tree.Path("named/sub"), Tree.Path("decoy"))
                                   : Move(Tree.Path("decoy"), Tree.Path("named/sub")));
  });
  TListedFolder sub(os, Tree.Root() + L"named\\", {L"sub"});
  EXPECT_EQ(DeleteOneFile(os, sub.File(L"f.txt"), TDeleteWay{}).Result, drDeleted);
  ASSERT_TRUE(swapped);
  EXPECT_FALSE(Tree.Exists("named/moved/f.txt"));
  EXPECT_EQ(Tree.Read(GetParam().Decoy), "decoy");
}

INSTANTIATE_TEST_SUITE_P(Swaps, ShellDeleteSwapTest, ::testing::Values(
    TSwapCase{"AnotherFolder", false, "named/sub/f.txt"},
    TSwapCase{"AJunction", true, "decoy/f.txt"}),
    TRowLabel());

// A second thread swaps the listed folder with a decoy folder beside the named one, again and
// again, as another user's program can, while every file of it takes the fallback.
TEST(ShellDeleteRaceTest, AFolderSwappedAgainAndAgainNeverSendsTheFallbackOutsideTheTree) {
  constexpr int kFiles = 2000;
  TTempTree tree;
  for (int i = 0; i < kFiles; ++i) {
    tree.WriteFile("named/sub/f" + std::to_string(i), "mine");
    tree.WriteFile("decoy/f" + std::to_string(i), "decoy");
  }
  TRefusingPlatform os{TestPlatform()};
  os.RefuseNativeDelete = true;
  TListedFolder sub(os, tree.Root() + L"named\\", {L"sub"});
  const std::vector<NativeString> names = sub.FileNames();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kFiles));

  std::atomic<bool> stop = false;
  bool swapsWorked = true;
  int swaps = 0;
  const NativeString named = tree.Path("named/sub");
  const NativeString away = tree.Path("named/away");
  const NativeString decoy = tree.Path("decoy");
  // Each way round for a while, so that a check may see the one and the call after it the other.
  const auto hold = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
  };
  std::thread swapper([&] {
    while (swapsWorked && !stop.load()) {
      swapsWorked = Move(named, away) && Move(decoy, named);
      hold();
      swapsWorked = swapsWorked && Move(named, decoy) && Move(away, named);
      hold();
      ++swaps;
    }
  });
  std::vector<TDeleteResult> results;
  for (const NativeString& name : names)
    results.push_back(DeleteOneFile(os, sub.File(name), TDeleteWay{}).Result);
  stop = true;
  swapper.join();

  ASSERT_TRUE(swapsWorked) << "a swap failed after " << swaps;
  EXPECT_GT(swaps, 0);
  int decoysLeft = 0;
  for (int i = 0; i < kFiles; ++i)
    if (tree.Read("decoy/f" + std::to_string(i)) == "decoy") ++decoysLeft;
  EXPECT_EQ(decoysLeft, kFiles);
  // Each file counts as what became of it.
  int deleted = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool gone = !ExactExists(tree.Path("named/sub") + L'\\' + names[i]);
    EXPECT_EQ(results[i] == drDeleted, gone) << i;
    EXPECT_NE(results[i], drNotFound) << i;
    if (gone) ++deleted;
  }
  if (DeletesThroughAHandleWhoseFolderMoved(tree)) {
    EXPECT_EQ(deleted, kFiles);
  } else {
    std::cout << kMovedFolderStays << ": " << deleted << " of " << kFiles << " deleted\n";
  }
}

}  // namespace
