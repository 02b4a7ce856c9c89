// Links never lead the engine out of the tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "delete_one_file.h"
#include "secure_delete.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with a `Tree` of its own.
class LinksTest : public ::testing::Test {
protected:
  TDeleteResult Delete(const std::string& relative, TDeleteMethod method) {
    // The 3 is the number of overwrite passes, which matters to the dmSecure calls. Only the
    // result is kept, so a test tells drDeleted from drDeletedPlainly but not the reason.
    return DeleteOneFile(TestPlatform(), RefTo(Tree.Path(relative)), TDeleteWay{method, 3}).Result;
  }
  TTempTree Tree;
};

TEST_F(LinksTest, DanglingLinkIsDeletedLikeAFile) {
  Tree.MakeFolder("root");
  // The target is never created, so a check that followed the link would find nothing there to
  // delete.
  fs::create_symlink(Tree.FsPath("nowhere"), Tree.FsPath("root/dangling"));
  EXPECT_EQ(Delete("root/dangling", dmStandard), drDeleted);
  EXPECT_FALSE(Tree.Exists("root/dangling"));
}

TEST_F(LinksTest, SecureDeletionRemovesTheLinkAndLeavesItsTargetUntouched) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  fs::create_symlink(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/link"));
  // drDeleted, not drDeletedPlainly: a link has no file data of its own that was left without
  // overwriting.
  EXPECT_EQ(Delete("root/link", dmSecure), drDeleted);
  EXPECT_FALSE(Tree.Exists("root/link"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

TEST_F(LinksTest, SecureDeletionNeverOverwritesAFileWithOtherHardLinks) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  fs::create_hard_link(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/twin"));
  // Called directly, not through Delete(), to see the refusal before the plain delete takes over.
  // The file must survive this call, since the same name is deleted below.
  EXPECT_FALSE(SecureDeleteFile(TestPlatform(), RefTo(Tree.Path("root/twin")), 3));
  EXPECT_EQ(Tree.Read("root/twin"), "precious");  // name restored, nothing written
  // Deleted plainly, and told apart: the data it named was not overwritten.
  EXPECT_EQ(Delete("root/twin", dmSecure), drDeletedPlainly);
  EXPECT_FALSE(Tree.Exists("root/twin"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

TEST_F(LinksTest, LinkToAFolderIsAFileEntryAndIsNeverListedThrough) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  fs::create_directory_symlink(Tree.FsPath("outside"), Tree.FsPath("root/jump"));
  TPlatform& os = TestPlatform();
  TListingOpen opened = loFailed;
  // A link to a folder must give no listing when opened by its own path; otherwise a walk could
  // reach outside/keep.txt through root/jump.
  EXPECT_FALSE(os.OpenListing(RefTo(Tree.Path("root/jump")), opened));
  std::unique_ptr<TListing> listing = os.OpenListing(RefTo(Tree.Path("root")), opened);
  ASSERT_TRUE(listing);
  for (TEntry entry; listing->Next(entry);) {
    if (entry.Name == "jump") {
      // Were the link reported as a folder, a walk would go into it instead of deleting it as one
      // entry.
      EXPECT_FALSE(entry.IsFolder);
    }
  }
  EXPECT_EQ(Delete("root/jump", dmSecure), drDeleted);
  EXPECT_FALSE(Tree.Exists("root/jump"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

// Opening a FIFO for writing alone waits for a reader, and none exists here: a delete that did so
// would hang the test, not fail it.
TEST_F(LinksTest, FifoIsDeletedPlainlyWithoutBlocking) {
  Tree.MakeFolder("root");
  ASSERT_EQ(std::system(("mkfifo '" + Tree.Path("root/pipe") + "'").c_str()), 0);
  EXPECT_EQ(Delete("root/pipe", dmSecure), drDeleted);
  EXPECT_FALSE(Tree.Exists("root/pipe"));
}

}  // namespace
