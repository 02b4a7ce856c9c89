// The queue's own rules: one row per folder whatever its ASCII letter case, the cells a new row
// starts with, and the folder that a dropped name stands for.
#include "queue.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_views.h"
#include "folders.h"
#include "support/exact_entries.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

// Takes the folder cell of each row in the order the view holds them, so a test can compare the
// whole list in one go and see a wrong order as well as a wrong row.
std::vector<NativeString> Folders(const TFakeQueueView& view) {
  std::vector<NativeString> folders;
  for (const TQueueRow& row : view.Rows) folders.push_back(row[qcFolder]);
  return folders;
}

TEST(QueueTest, AppendsARowThatIsQueuedWithNoCountsYet) {
  TFakeQueueView view;
  TQueue queue(view);
  EXPECT_TRUE(queue.Add(N("/data/Photos")));
  ASSERT_EQ(view.Rows.size(), 1u);
  // The whole row is compared, so a changed placeholder in any of the four cells fails here; a
  // dash stands where no count exists yet.
  EXPECT_EQ(view.Rows[0], (TQueueRow{N("/data/Photos"), N("Queued..."), N("-"), N("-")}));
  // The queue must give the same text through its own Cell, not just hand it to the view.
  EXPECT_EQ(queue.Cell(0, qcStatus), N("Queued..."));
}

TEST(QueueTest, RowsStayInTheOrderAddedAndGoAsTheViewShows) {
  TFakeQueueView view;
  TQueue queue(view);
  for (const char* folder : {"/b", "/a", "/c"}) queue.Add(N(folder));
  EXPECT_EQ(Folders(view), (std::vector<NativeString>{N("/b"), N("/a"), N("/c")}));
  // Taking out index 1 removes "/a" and moves "/c" from index 2 to 1, the place Find must then
  // report.
  queue.Remove(1);
  EXPECT_EQ(Folders(view), (std::vector<NativeString>{N("/b"), N("/c")}));
  EXPECT_EQ(queue.Find(N("/c")), 1);
  queue.Clear();
  EXPECT_TRUE(view.Rows.empty());
  EXPECT_EQ(queue.Count(), 0);
}

struct TDuplicateCase {
  std::string Label;
  NativeString Second;
  // What Add must return for Second, and so whether the view ends with two rows or one.
  bool Appended;
};

class QueueDuplicateTest : public ::testing::TestWithParam<TDuplicateCase> {};

TEST_P(QueueDuplicateTest, ComparesWholeFoldersIgnoringAsciiLetterCaseOnly) {
  TFakeQueueView view;
  TQueue queue(view);
  // The path mixes ASCII and Cyrillic letters, so one first row serves both the letter cases that
  // must match and those that must not.
  queue.Add(U(u8"/data/Photos/Фото"));
  EXPECT_EQ(queue.Add(GetParam().Second), GetParam().Appended);
  // The row count is checked beside the returned value: a refused folder must leave the view at
  // one row, not just be reported as refused.
  EXPECT_EQ(view.Rows.size(), GetParam().Appended ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, QueueDuplicateTest,
    ::testing::Values(TDuplicateCase{"SamePath", U(u8"/data/Photos/Фото"), false},
                      TDuplicateCase{"OtherAsciiLetterCase", U(u8"/DATA/photos/Фото"), false},
                      // Two folders on a file system that tells their names apart.
                      TDuplicateCase{"OtherCyrillicLetterCase", U(u8"/data/Photos/ФОТО"), true},
                      TDuplicateCase{"WithFinalSeparator", U(u8"/data/Photos/Фото/"), true},
                      TDuplicateCase{"Prefix", U(u8"/data/Photos/Фот"), true},
                      TDuplicateCase{"Longer", U(u8"/data/Photos/Фото2"), true}),
    TRowLabel());

TEST(QueueTest, TheRootRefusalNamesTheFolder) {
  EXPECT_EQ(FileSystemRootRefusal(N("/")),
            N("\"/\" is the root of the file system. Quellix never empties it, so it was not "
              "added to the list."));
}

class DroppedFolderTest : public ::testing::Test {
protected:
  NativeString Path(const std::string& relative) const { return FTree.Path(relative); }
  // An empty result means that nothing is to be queued. Passing false for exact marks a name whose
  // spelling lost characters on the way, which changes how a name that cannot be found is treated.
  std::optional<NativeString> Candidate(const NativeString& name, bool exact = true) const {
    return DroppedFolderCandidate(TestPlatform(), TDroppedName{name, exact});
  }
  TTempTree FTree;
};

TEST_F(DroppedFolderTest, AFolderStandsForItself) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos")), Path("photos"));
}

TEST_F(DroppedFolderTest, AFolderLosesItsFinalSeparator) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos") + kPathSeparator), Path("photos"));
}

TEST_F(DroppedFolderTest, AFileStandsForTheFolderThatHoldsIt) {
  FTree.WriteFile("photos/cat.jpg");
  EXPECT_EQ(Candidate(Path("photos/cat.jpg")), Path("photos"));
}

TEST_F(DroppedFolderTest, ANameInAMissingFolderStandsForNothing) {
  EXPECT_EQ(Candidate(Path("gone/cat.jpg")), std::nullopt);
}

// The parent exists here, unlike in the test above. Falling back to it would queue a whole folder
// the user did not drop, since a vanished name no longer tells whether it was a file or a folder.
TEST_F(DroppedFolderTest, AVanishedNameNeverQueuesTheFolderAroundIt) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos/gone.jpg")), std::nullopt);
  EXPECT_EQ(Candidate(Path("photos/vanished-folder")), std::nullopt);
}

TEST_F(DroppedFolderTest, ANameTheFaceCouldNotSpellStillGivesItsFolder) {
  FTree.MakeFolder("photos");
  // No such file is made, so the name cannot be found, just like "photos/gone.jpg" above. The
  // false flag alone makes the difference: the parent is given instead of nothing.
  EXPECT_EQ(Candidate(Path("photos/caf?.jpg"), false), Path("photos"));
}

// Without its separator a drive's root ("D:") would name drive D's current folder.
TEST_F(DroppedFolderTest, TheRootKeepsItsSeparator) {
#if defined(_WIN32)
  // Keeps the drive letter, the colon and the separator, so a tree under "C:\Temp" gives "C:\".
  // This relies on the tree's path starting with a drive letter.
  const NativeString root = FTree.Root().substr(0, 3);
#else
  const NativeString root = N("/");
#endif
  EXPECT_EQ(Candidate(root), root);
}

// A dropped name is exact; its cell must read as the same folder when the batch takes it, beside a
// folder whose name Windows would read for it in a plain path.
struct TExactDropCase {
  const char* Label;
  std::vector<std::string> Folders;  // made in the tree with exactly these names
  std::string Dropped;
  std::string Folder;  // the folder the cell reads as
  bool KeepsSeparator;  // the cell is spelled with a final separator
};

class DroppedExactNameTest : public DroppedFolderTest,
                             public ::testing::WithParamInterface<TExactDropCase> {};

TEST_P(DroppedExactNameTest, IsQueuedAsTheFolderDropped) {
  const TExactDropCase& c = GetParam();
  TExactEntries entries(FTree);
  // The sibling folders must exist under exactly these names for the case to mean anything, so a
  // file system that cannot hold them skips the test rather than failing it.
  if (const std::string why = entries.MakeFolders(c.Folders); !why.empty()) GTEST_SKIP() << why;
  // The "/a.jpg" ending marks a case that drops a file; the other cases drop the folder itself and
  // need no file.
  if (c.Dropped.find("/a.jpg") != std::string::npos && !entries.WriteFile(c.Dropped))
    GTEST_SKIP() << "the file system cannot make \"" << c.Dropped << "\"";
  const std::optional<NativeString> cell = Candidate(Path(c.Dropped));
  // Stops the test here when nothing was given, because the next lines read the value.
  ASSERT_TRUE(cell);
  // For "tree " the cell is the path with a final separator on Windows and the bare path
  // elsewhere.
  EXPECT_EQ(*cell, Path(c.Folder) + (c.KeepsSeparator ? NativeString(1, kPathSeparator) : NativeString()));
  // Whichever way the cell is spelled, the walk must start from the same folder with one final
  // separator.
  EXPECT_EQ(FolderToWalk(TestPlatform(), *cell), Path(c.Folder) + kPathSeparator);
}

// A plain Windows path loses trailing blanks and dots from its last name, so the cases ending in
// one expect the separator there and nowhere else.
constexpr bool kWindows = kPathSeparator == '\\';

INSTANTIATE_TEST_SUITE_P(
    Names, DroppedExactNameTest,
    ::testing::Values(
        TExactDropCase{"TrailingBlank", {"tree", "tree "}, "tree ", "tree ", kWindows},
        TExactDropCase{"FileInATrailingBlank", {"tree", "tree "}, "tree /a.jpg", "tree ", kWindows},
        TExactDropCase{"TrailingDot", {"tree", "tree."}, "tree.", "tree.", kWindows},
        TExactDropCase{"LeadingBlank", {"lead", " lead"}, " lead", " lead", false},
        TExactDropCase{"Plain", {"tree", "tree "}, "tree", "tree", false}),
    TRowLabel());

struct TCellCase {
  const char* Label;
  NativeString Folder;
  NativeString Cell;
};

class FolderCellTest : public ::testing::TestWithParam<TCellCase> {};

// No tree is made: the cases compare text, and their folders need not exist.
TEST_P(FolderCellTest, GetsASeparatorOnlyWhereThePlainPathReadsAnotherFolder) {
  EXPECT_EQ(FolderCell(TestPlatform(), GetParam().Folder), GetParam().Cell);
}

// The long form turns off Windows' trimming, so its trailing blank needs no separator. "D:" stays
// as it is because "D:\" would mean the root instead of the drive's current folder.
const TCellCase kCellCases[] = {
#if defined(_WIN32)
    {"Plain", L"D:\\data\\tree", L"D:\\data\\tree"},
    {"SeparatorKept", L"D:\\data\\tree\\", L"D:\\data\\tree\\"},
    {"TrailingBlankGetsTheSeparator", L"D:\\data\\tree ", L"D:\\data\\tree \\"},
    {"TrailingBlankKeepsTheSeparator", L"D:\\data\\tree \\", L"D:\\data\\tree \\"},
    {"TrailingDotGetsTheSeparator", L"D:\\data\\tree.", L"D:\\data\\tree.\\"},
    {"LeadingBlankUnchanged", L"D:\\data\\ lead", L"D:\\data\\ lead"},
    {"LongFormUnchanged", L"\\\\?\\D:\\tree ", L"\\\\?\\D:\\tree "},
    {"DriveRootStays", L"D:\\", L"D:\\"},
    {"DriveAloneStays", L"D:", L"D:"},
#else
    {"Plain", "/data/tree", "/data/tree"},
    {"SeparatorKept", "/data/tree/", "/data/tree/"},
    {"TrailingBlankUnchanged", "/data/tree ", "/data/tree "},
    {"TrailingBlankWithTheSeparator", "/data/tree /", "/data/tree /"},
    {"RootStays", "/", "/"},
#endif
    {"Empty", NativeString(), NativeString()},
};

INSTANTIATE_TEST_SUITE_P(Folders, FolderCellTest, ::testing::ValuesIn(kCellCases), TRowLabel());

}  // namespace
