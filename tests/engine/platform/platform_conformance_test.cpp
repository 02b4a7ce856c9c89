// What every backend must do, run against the backend of this build: POSIX natively, Win32 under
// wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "folders.h"
#include "support/current_folder.h"
#include "support/native_text.h"
#include "support/root_spellings.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

class PlatformConformanceTest : public ::testing::Test {
protected:
  TTempTree Tree;
  TPlatform& Os = TestPlatform();
  TListingOutcome Opened;
  TStatus Why = TStatus::Ok();  // of the last open for overwriting
};

TEST_F(PlatformConformanceTest, ListingGivesEveryEntryOnceWithItsFolderBit) {
  Tree.WriteFile("f.txt");
  Tree.WriteFile(".hidden");
  Tree.MakeFolder("sub");
  std::unique_ptr<TListing> listing = Os.OpenListing(RefTo(Tree.Root()), Opened);
  ASSERT_TRUE(listing);
  std::map<NativeString, bool> seen;
  for (TEntry entry; listing->Next(entry);) {
    // The map alone would hide a repeated name; emplace gives false in second when the key is
    // already there.
    EXPECT_TRUE(seen.emplace(entry.Name, entry.IsFolder).second) << "listed twice";
  }
  // A backend may report the dot entries or leave them out: erasing an absent key does nothing.
  seen.erase(N("."));
  seen.erase(N(".."));
  const std::map<NativeString, bool> expected{
      {N("f.txt"), false}, {N(".hidden"), false}, {N("sub"), true}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PlatformConformanceTest, ListingOfAMissingFolderOrAFileIsRefused) {
  Tree.WriteFile("f.txt");
  EXPECT_FALSE(Os.OpenListing(RefTo(Tree.Path("missing")), Opened));
  EXPECT_EQ(Opened.Result, loGone);  // nothing to report
  EXPECT_EQ(Opened.Status.Code(), kFileNotFoundCode);
  EXPECT_FALSE(Os.OpenListing(RefTo(Tree.Path("f.txt")), Opened));
  EXPECT_EQ(Opened.Result, loFailed);
  EXPECT_FALSE(Opened.Status);
}

TEST_F(PlatformConformanceTest, CallsRelativeToAListingReachTheEntry) {
  Tree.WriteFile("sub/f.txt", "x");
  Tree.MakeFolder("sub/empty");
  std::unique_ptr<TListing> listing = Os.OpenListing(RefTo(Tree.Path("sub")), Opened);
  ASSERT_TRUE(listing);
  const NativeString folder = AddTrailingBackslash(Tree.Path("sub"));
  // Holds the open listing, the name inside it and the full path, which must all mean the same
  // entry.
  const TEntryRef file{listing.get(), N("f.txt"), folder + N("f.txt")};
  const TEntryRef empty{listing.get(), N("empty"), folder + N("empty")};
  EXPECT_TRUE(Os.FileExists(file));
  EXPECT_FALSE(Os.FileGone(file));
  EXPECT_FALSE(Os.FileExists(empty));
  EXPECT_TRUE(Os.FileGone(empty));  // a folder is no file
  // The listing stays open during both removals, so a backend must be able to delete entries of a
  // folder it still holds.
  EXPECT_TRUE(Os.NativeDelete(file));
  EXPECT_FALSE(Os.FileExists(file));
  EXPECT_TRUE(Os.FileGone(file));
  EXPECT_TRUE(Os.RemoveFolder(empty));
  EXPECT_EQ(Tree.CountEntries("sub"), 0u);
}

TEST_F(PlatformConformanceTest, RemoveFolderRemovesOnlyEmptyFolders) {
  Tree.WriteFile("full/f.txt");
  Tree.MakeFolder("empty");
  EXPECT_FALSE(Os.RemoveFolder(RefTo(Tree.Path("full"))));
  EXPECT_TRUE(Tree.Exists("full/f.txt"));
  EXPECT_TRUE(Os.RemoveFolder(RefTo(Tree.Path("empty"))));
  EXPECT_FALSE(Tree.Exists("empty"));
}

TEST_F(PlatformConformanceTest, RenameStaysInTheFolderAndNeverReplaces) {
  Tree.WriteFile("a.txt", "a");
  Tree.WriteFile("b.txt", "b");
  // The new name is a bare name, taken in the file's own folder. POSIX rename() would silently
  // replace b.txt, so a backend needs more than that plain call.
  EXPECT_FALSE(Os.Rename(RefTo(Tree.Path("a.txt")), N("b.txt")));
  EXPECT_EQ(Tree.Read("a.txt"), "a");
  EXPECT_EQ(Tree.Read("b.txt"), "b");
  EXPECT_TRUE(Os.Rename(RefTo(Tree.Path("a.txt")), N("c.txt")));
  EXPECT_EQ(Tree.Read("c.txt"), "a");
}

TEST_F(PlatformConformanceTest, OverwriteWritesInPlaceWhereItIsPut) {
  Tree.WriteFile("f.bin", "abcdef");
  {
    std::unique_ptr<TOverwriteFile> file = Os.OpenForOverwrite(RefTo(Tree.Path("f.bin")), Why);
    ASSERT_TRUE(file);
    std::uint64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 6u);
    EXPECT_TRUE(file->Write("XY", 2));
    file->Seek(4);
    EXPECT_TRUE(file->Write("Z", 1));
    file->Seek(0);
    EXPECT_TRUE(file->Write("1", 1));
    EXPECT_TRUE(file->Flush());
  }
  EXPECT_EQ(Tree.Read("f.bin"), "1YcdZf");
}

TEST_F(PlatformConformanceTest, AFileWithoutHolesIsOneStretchOfData) {
  Tree.WriteFile("f.bin", "abcdef");
  std::unique_ptr<TOverwriteFile> file = Os.OpenForOverwrite(RefTo(Tree.Path("f.bin")), Why);
  ASSERT_TRUE(file);
  std::uint64_t start = 9;
  std::uint64_t end = 9;
  ASSERT_TRUE(file->NextData(0, start, end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 6u);
  ASSERT_TRUE(file->NextData(2, start, end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 6u);
  ASSERT_TRUE(file->NextData(6, start, end));
  EXPECT_EQ(start, end);
}

// An ordinary file takes at least its length: it is written through whatever the file system
// can say of holes.
TEST_F(PlatformConformanceTest, AFileWithoutHolesTakesAtLeastItsLength) {
  Tree.WriteFile("f.bin", std::string(10000, 'x'));
  std::unique_ptr<TOverwriteFile> file = Os.OpenForOverwrite(RefTo(Tree.Path("f.bin")), Why);
  ASSERT_TRUE(file);
  std::uint64_t allocated = 0;
  ASSERT_TRUE(file->AllocatedSize(allocated));
  EXPECT_GE(allocated, 10000u);
}

TEST_F(PlatformConformanceTest, OverwriteOfAFolderOrNothingIsRefused) {
  Tree.MakeFolder("sub");
  EXPECT_FALSE(Os.OpenForOverwrite(RefTo(Tree.Path("sub")), Why));
  EXPECT_FALSE(Os.OpenForOverwrite(RefTo(Tree.Path("missing")), Why));
}

TEST_F(PlatformConformanceTest, OverwriteOfAFileWithOtherHardLinksIsRefused) {
  Tree.WriteFile("f.bin", "precious");
  std::filesystem::create_hard_link(Tree.FsPath("f.bin"), Tree.FsPath("twin"));
  EXPECT_FALSE(Os.OpenForOverwrite(RefTo(Tree.Path("twin")), Why));
  EXPECT_FALSE(Os.OpenForOverwrite(RefTo(Tree.Path("f.bin")), Why));
  EXPECT_EQ(Tree.Read("twin"), "precious");
}

TEST_F(PlatformConformanceTest, CreateFolderMakesOneLevel) {
  EXPECT_TRUE(Os.CreateFolder(Tree.Path("new")));
  EXPECT_TRUE(Os.IsExistingFolder(Tree.Path("new")));
  EXPECT_FALSE(Os.CreateFolder(Tree.Path("missing/new")));
}

TEST_F(PlatformConformanceTest, MissingFileGivesTheNotFoundCode) {
  EXPECT_FALSE(Os.FileExists(RefTo(Tree.Path("missing.txt"))));
  EXPECT_EQ(Os.NativeDelete(RefTo(Tree.Path("missing.txt"))).Code(), kFileNotFoundCode);
  EXPECT_FALSE(Os.OpenForOverwrite(RefTo(Tree.Path("missing.txt")), Why));
  EXPECT_EQ(Why.Code(), kFileNotFoundCode);
}

TEST_F(PlatformConformanceTest, GoneCoversEveryMissingSpelling) {
  Tree.WriteFile("f.txt");
  // The cases are a missing name, a missing parent and a parent that is a file. POSIX reports the
  // last as ENOTDIR rather than ENOENT, so testing for one code is not enough.
  for (const char* missing : {"missing.txt", "nowhere/missing.txt", "f.txt/below"})
    EXPECT_TRUE(Os.FileGone(RefTo(Tree.Path(missing)))) << missing;
}

// Only a file system that answers over a network counts: the local temporary folder does not,
// nor a folder that is not there.
TEST_F(PlatformConformanceTest, ALocalFolderIsNotRemote) {
  Tree.MakeFolder("sub");
  EXPECT_FALSE(Os.IsRemoteFolder(AddTrailingBackslash(Tree.Path("sub"))));
  EXPECT_FALSE(Os.IsRemoteFolder(Tree.Path("missing")));
}

TEST_F(PlatformConformanceTest, ProgramPathNamesThisTestProgram) {
  const NativeString path = Os.ProgramPath();
  const NativeString name = ExtractFileName(path);
  // rfind from position 0 can match only at the start, so this is a prefix test that allows an
  // ending such as .exe.
  EXPECT_EQ(name.rfind(N("engine_tests"), 0), 0u);
}

TEST_F(PlatformConformanceTest, ReadWholeFileReadsOnlyRegularFilesUpToTheCap) {
  Tree.WriteFile("five.txt", "12345");
  Tree.MakeFolder("folder");
  std::string bytes;
  EXPECT_TRUE(Os.ReadWholeFile(Tree.Path("five.txt"), 5, bytes));
  EXPECT_EQ(bytes, "12345");
  // The cap is inclusive: five bytes pass with a cap of 5, and with 4 the read is refused instead
  // of cut short.
  EXPECT_FALSE(Os.ReadWholeFile(Tree.Path("five.txt"), 4, bytes));
  EXPECT_FALSE(Os.ReadWholeFile(Tree.Path("folder"), 100, bytes));
  EXPECT_FALSE(Os.ReadWholeFile(Tree.Path("missing"), 100, bytes));
}

TEST_F(PlatformConformanceTest, ReplaceWithNewFileLeavesTheNewFileOrTheOldOneAndNothingBeside) {
  EXPECT_TRUE(Os.ReplaceWithNewFile(Tree.Path("Settings.ini"), "first"));
  EXPECT_EQ(Tree.Read("Settings.ini"), "first");
  EXPECT_TRUE(Os.ReplaceWithNewFile(Tree.Path("Settings.ini"), "second, longer"));
  EXPECT_EQ(Tree.Read("Settings.ini"), "second, longer");
  Tree.MakeFolder("taken");
  EXPECT_FALSE(Os.ReplaceWithNewFile(Tree.Path("taken"), "never"));
  EXPECT_FALSE(Os.ReplaceWithNewFile(Tree.Path("missing/Settings.ini"), "never"));
  // The two entries are Settings.ini and taken; a temporary file left by a failed replacement
  // would make three.
  EXPECT_EQ(Tree.CountEntries(), 2u) << "no new file left behind";
  EXPECT_EQ(Tree.CountEntries("taken"), 0u);
}

TEST_F(PlatformConformanceTest, SettingsFolderEndsInTheSeparator) {
  const NativeString folder = Os.SettingsFolder();
  // Must stop the test when it fails, since back() on an empty string is undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kPathSeparator);
}

TEST_F(PlatformConformanceTest, FileSystemRootIsKnownHoweverItIsSpelled) {
  for (const NativeString& spelling : MakeRootSpellings(Tree))
    EXPECT_EQ(Os.CheckFileSystemRoot(spelling), rcRoot) << Os.ToAnsiText(spelling);
}

TEST_F(PlatformConformanceTest, OtherFoldersAreNotTheFileSystemRoot) {
  Tree.WriteFile("sub/f.txt");
  // The last path climbs back to the tree's own root, so a ".." at the end must not by itself
  // count as the file system root.
  for (const NativeString& path : {Tree.Root(), Tree.Path("sub"), Tree.Path("sub/f.txt"),
                                   AddTrailingBackslash(Tree.Path("sub")) + N("..")})
    EXPECT_EQ(Os.CheckFileSystemRoot(path), rcOther) << Os.ToAnsiText(path);
}

// What cannot be opened cannot be told from the root, so it is never walked as "not the root".
TEST_F(PlatformConformanceTest, AFolderThatCannotBeOpenedIsUnknownNeverOther) {
  for (const NativeString& path : UnopenableFolderSpellings(Tree))
    EXPECT_EQ(Os.CheckFileSystemRoot(path), rcUnknown) << Os.ToAnsiText(path);
}

// Swapped in after the caller's check, the root still never opens as the named folder; inside a
// tree, sub-folders open as before.
TEST_F(PlatformConformanceTest, TheRootNeverOpensAsTheNamedFolder) {
  for (const NativeString& spelling : MakeRootSpellings(Tree)) {
    TListingOutcome outcome{loOpened, TStatus::Ok()};
    EXPECT_EQ(Os.OpenListing(TEntryRef{nullptr, NativeString(), AddTrailingBackslash(spelling)},
                             outcome),
              nullptr)
        << Os.ToAnsiText(spelling);
    EXPECT_EQ(outcome.Result, loFailed);
    EXPECT_FALSE(outcome.Status);
  }
}

// Every name is kept exactly but the end of a plain Windows path's last name, which Windows drops.
TEST_F(PlatformConformanceTest, FullPathIsTheEntryTheSystemReads) {
  const NativeString named = Tree.Path(" lead/trail./caf\xC3\xA9 ");
#if defined(_WIN32)
  EXPECT_EQ(Os.FullPath(named), Tree.Path(" lead/trail./caf\xC3\xA9"));
  EXPECT_EQ(Os.FullPath(named + L"\\"), named + L"\\");
  EXPECT_EQ(Os.FullPath(L"\\\\?\\" + named), L"\\\\?\\" + named);
  // "C:" alone is drive C's current folder, never its root.
  const NativeString current = Os.FullPath(L".");
  ASSERT_GE(current.size(), 3u);
  EXPECT_EQ(AddTrailingBackslash(Os.FullPath(current.substr(0, 2))), AddTrailingBackslash(current));
  EXPECT_EQ(Os.FullPath(L"sub\\\\x.\\.\\y "), current + L"\\sub\\x.\\y");
  EXPECT_EQ(Os.FullPath(L"sub\\\\x.\\.\\y \\"), current + L"\\sub\\x.\\y \\");
#else
  EXPECT_EQ(Os.FullPath(named), named);
  EXPECT_EQ(Os.FullPath("sub"), "sub");  // the kernel resolves it against the one current folder
#endif
}

// What another process must be told: the current folder in front of a relative path, nothing
// resolved; Windows makes it full as the system reads it.
TEST_F(PlatformConformanceTest, AbsolutePathNamesTheCurrentFolderForAnotherProcess) {
  Tree.MakeFolder("cwd");
  const TCurrentFolder moved(Tree.FsPath("cwd"));
  EXPECT_EQ(Os.AbsolutePath(N("")), N(""));
#if defined(_WIN32)
  for (const NativeString path : {L"sub\\\\x.\\..\\y ", L"sub \\", L"C:"})
    EXPECT_EQ(Os.AbsolutePath(path), Os.FullPath(path));
#else
  const std::string current = std::filesystem::current_path().native();  // as getcwd tells it
  EXPECT_EQ(Os.AbsolutePath(" sub/../x "), current + "/ sub/../x ");
  EXPECT_EQ(Os.AbsolutePath("caf\xC3\xA9\xFF"), current + "/caf\xC3\xA9\xFF");
  EXPECT_EQ(Os.AbsolutePath("/elsewhere/./y"), "/elsewhere/./y");
#endif
}

#if defined(_WIN32)
// Emptying a memory stick or a second disk is a real use.
TEST_F(PlatformConformanceTest, OtherDriveRootsAreNotTheFileSystemRoot) {
  const NativeString system = MakeRootSpellings(Tree).front();
  int asked = 0;
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    const NativeString root = NativeString(1, letter) + L":\\";
    if (SameTextAscii(root, system) || !Os.FolderExists(root)) continue;
    EXPECT_EQ(Os.CheckFileSystemRoot(root), rcOther) << Os.ToAnsiText(root);
    ++asked;
  }
  if (asked == 0) GTEST_SKIP() << "no drive but the system drive";
}
#endif

}  // namespace
