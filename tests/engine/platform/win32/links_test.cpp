// Windows only: links never lead the engine out of the tree. Hard links work under wine; symbolic
// links and junctions need a system that makes reparse points (Windows; wine 8 makes none), and
// the tests that need one are skipped where it cannot be made.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "delete_one_file.h"
#include "platform/win32/handle.h"
#include "platform/win32/nt_file.h"
#include "secure_delete.h"
#include "support/forwarding_platform.h"
#include "support/reparse_points.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "console_visitor.h"
#include "walk.h"

namespace {

// Runs `swap` once, just before the walk opens `folder` (a path without the separator).
class TSwapBeforeOpen : public TForwardingPlatform {
public:
  TSwapBeforeOpen(NativeString folder, std::function<void()> swap)
      : TForwardingPlatform(TestPlatform()), FFolder(std::move(folder)), FSwap(std::move(swap)) {}
  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOutcome& outcome) override {
    if (f.Path() == FFolder + L'\\' && FSwap) std::exchange(FSwap, nullptr)();
    return TForwardingPlatform::OpenListing(f, outcome);
  }

private:
  NativeString FFolder;
  std::function<void()> FSwap;
};

class Win32LinksTest : public ::testing::Test {
protected:
  TDeleteResult Delete(const std::string& relative, TDeleteMethod method) {
    return DeleteOneFile(TestPlatform(), RefTo(Tree.Path(relative)), TDeleteWay{method, 3}).Result;
  }
  TTempTree Tree;
  TDeleteSettings Settings;
  TConsoleFilters Filters;
  TWalkRecords Records;
  TDeleteCounters& Counters = Records.Counters;
};

TEST_F(Win32LinksTest, SecureDeletionNeverOverwritesAFileWithOtherHardLinks) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  std::filesystem::create_hard_link(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/twin"));
  EXPECT_FALSE(SecureDeleteFile(TestPlatform(), RefTo(Tree.Path("root/twin")), 3));
  EXPECT_EQ(Tree.Read("root/twin"), "precious");  // name restored, nothing written
  // Deleted plainly, and told apart: the data it named was not overwritten.
  EXPECT_EQ(Delete("root/twin", dmSecure), drDeletedPlainly);
  EXPECT_FALSE(Tree.Exists("root/twin"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

// Read-only belongs to the file, so to its name outside the tree too: deleting the name inside
// never leaves the outside one writable, whichever way the file goes.
class Win32HardLinkAttributesTest : public Win32LinksTest,
                                    public ::testing::WithParamInterface<TDeleteMethod> {};

TEST_P(Win32HardLinkAttributesTest, AReadOnlyFileOutsideStaysReadOnly) {
  Tree.WriteFile("outside/keep.txt", "precious");
  const NativeString outside = Tree.Path("outside/keep.txt");
  ASSERT_TRUE(::SetFileAttributesW(outside.c_str(), FILE_ATTRIBUTE_READONLY));
  Tree.MakeFolder("root");
  std::filesystem::create_hard_link(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/twin"));
  Settings.Recurse = true;
  Settings.Method = GetParam();
  Settings.Passes = 3;
  Settings.RootFolder = Tree.Path("root") + L'\\';
  TConsoleVisitor visitor(TestPlatform(), Settings, Filters, Records, false);
  TWalkRun run{TestPlatform(), Settings, visitor};
  DeleteFolderContents(run, Settings.RootFolder);
  EXPECT_FALSE(Tree.Exists("root/twin"));
  // The secure way cannot overwrite data that another name shares: it deletes the name plainly.
  const bool secure = GetParam() == dmSecure;
  EXPECT_EQ(secure ? Counters.DeletedWithoutOverwriting : Counters.FilesDeleted, 1u);
  EXPECT_NE(::GetFileAttributesW(outside.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
  ::SetFileAttributesW(outside.c_str(), FILE_ATTRIBUTE_NORMAL);  // the tree's clean-up removes it
}

INSTANTIATE_TEST_SUITE_P(Methods, Win32HardLinkAttributesTest,
                         ::testing::Values(dmStandard, dmSecure),
                         [](const auto& row) { return row.param == dmSecure ? "Secure" : "Standard"; });

// A folder listed as a folder, then swapped for a junction to a folder outside the tree before
// the walk opens it: it is never entered, and what the junction leads to stays.
TEST_F(Win32LinksTest, ASubfolderSwappedForAJunctionIsNeverEntered) {
  Tree.WriteFile("root/sub/f.txt");
  Tree.WriteFile("outside/keep.txt", "precious");
  if (!MakeJunction(Tree.Path("probe"), Tree.Path("outside")))
    GTEST_SKIP() << "this system makes no junction here (wine makes no reparse point)";
  ::RemoveDirectoryW(Tree.Path("probe").c_str());
  TSwapBeforeOpen os(Tree.Path("root/sub"), [this] {
    std::filesystem::rename(Tree.FsPath("root/sub"), Tree.FsPath("moved"));
    MakeJunction(Tree.Path("root/sub"), Tree.Path("outside"));
  });
  Settings.Recurse = true;
  Settings.RootFolder = Tree.Path("root") + L'\\';
  TConsoleVisitor visitor(os, Settings, Filters, Records, false);
  TWalkRun run{os, Settings, visitor};
  DeleteFolderContents(run, Settings.RootFolder);
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

// A junction put in an emptied folder's place is never removed as a folder, nor is the empty
// folder it leads to.
TEST_F(Win32LinksTest, RemovingAFolderNeverRemovesAJunctionNorWhatItLeadsTo) {
  Tree.MakeFolder("outside");
  Tree.MakeFolder("root");
  if (!MakeJunction(Tree.Path("root/j"), Tree.Path("outside")))
    GTEST_SKIP() << "this system makes no junction here (wine makes no reparse point)";
  EXPECT_FALSE(TestPlatform().RemoveFolder(RefTo(Tree.Path("root/j"))));
  EXPECT_TRUE(IsReparsePoint(Tree.Path("root/j")));
  EXPECT_TRUE(Tree.Exists("outside"));
}

// Only name-surrogate tags make a link; a placeholder or a deduplicated file holds its own data.
TEST(Win32ReparseTagTest, OnlyNameSurrogatesAreLinks) {
  EXPECT_TRUE(IsLinkTag(IO_REPARSE_TAG_MOUNT_POINT));
  EXPECT_TRUE(IsLinkTag(IO_REPARSE_TAG_SYMLINK));
  EXPECT_FALSE(IsLinkTag(IO_REPARSE_TAG_DEDUP));
  EXPECT_FALSE(IsLinkTag(IO_REPARSE_TAG_HSM));
  EXPECT_FALSE(IsLinkTag(0x9000001A));  // IO_REPARSE_TAG_CLOUD: a cloud file's placeholder
  EXPECT_FALSE(IsLinkTag(0x80000017));  // IO_REPARSE_TAG_WOF: compressed on disk
}

struct TLinkCase {
  const char* Label;
  TDeleteMethod Method;
  TDeleteResult Expected;  // at reboot: refused, as the removal at boot might follow the link
};

class Win32FileLinkTest : public Win32LinksTest,
                          public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(Win32FileLinkTest, IsRemovedAsALinkAndItsTargetIsUntouched) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  if (!MakeFileLink(Tree.Path("root/link"), Tree.Path("outside/keep.txt")))
    GTEST_SKIP() << "this system makes no symbolic link here";
  EXPECT_EQ(Delete("root/link", GetParam().Method), GetParam().Expected);
  EXPECT_EQ(IsReparsePoint(Tree.Path("root/link")), GetParam().Expected != drDeleted);
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

INSTANTIATE_TEST_SUITE_P(Methods, Win32FileLinkTest, ::testing::Values(
    TLinkCase{"Standard", dmStandard, drDeleted},
    TLinkCase{"Secure", dmSecure, drDeleted},
    TLinkCase{"AtReboot", dmAtReboot, drFailed}),
    TRowLabel());

TEST_F(Win32LinksTest, TheNamedJunctionIsFollowedOnceAndJunctionsInsideNever) {
  Tree.WriteFile("target/f.txt", "data");
  Tree.WriteFile("outside/keep.txt", "precious");
  if (!MakeJunction(Tree.Path("target/inner"), Tree.Path("outside")) ||
      !MakeJunction(Tree.Path("named"), Tree.Path("target")))
    GTEST_SKIP() << "this system makes no junction here";
  Settings.Recurse = true;
  Settings.RootFolder = Tree.Path("named") + L'\\';
  TConsoleVisitor visitor(TestPlatform(), Settings, Filters, Records, false);
  TWalkRun run{TestPlatform(), Settings, visitor};
  DeleteFolderContents(run, Settings.RootFolder);
  EXPECT_FALSE(Tree.Exists("target/f.txt"));
  EXPECT_FALSE(Tree.Exists("target/inner"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
  EXPECT_TRUE(IsReparsePoint(Tree.Path("named")));
}

}  // namespace
