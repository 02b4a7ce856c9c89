// Windows only: files held open by another handle, and attributes that forbid deletion.
#include <windows.h>

#include <gtest/gtest.h>

#include "delete_one_file.h"
#include "platform/win32/handle.h"
#include "platform/win32/nt_file.h"
#include "secure_delete.h"
#include "support/forwarding_platform.h"
#include "support/listed_folder.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

constexpr DWORD kGuards = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

class SharingTest : public ::testing::Test {
protected:
  // Opens the file the way another program holding it would: reading, sharing nothing.
  THandle Hold(const std::string& relative) {
    THandle handle(::CreateFileW(Tree.Path(relative).c_str(), GENERIC_READ, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(handle.IsOpen()) << "cannot hold " << relative;
    return handle;
  }
  TDeleteResult Delete(const std::string& relative) {
    return DeleteOneFile(Os, RefTo(Tree.Path(relative)), Way).Result;
  }
  DWORD Attributes(const std::string& relative) {
    return ::GetFileAttributesW(Tree.Path(relative).c_str());
  }

  TTempTree Tree;
  TRefusingPlatform Os{TestPlatform()};
  TDeleteWay Way;
};

TEST_F(SharingTest, SecureDeleteOfAHeldFileRestoresTheNameAndWritesNothing) {
  Tree.WriteFile("held.txt", "secret");
  THandle held = Hold("held.txt");
  EXPECT_FALSE(SecureDeleteFile(Os, RefTo(Tree.Path("held.txt")), 3));
  EXPECT_EQ(Tree.CountEntries(), 1u);
  EXPECT_TRUE(Tree.Exists("held.txt"));

  Way.Method = dmSecure;
  Way.Passes = 3;
  EXPECT_EQ(Delete("held.txt"), drFailed);  // the plain delete after it is refused too
  held.Close();
  EXPECT_EQ(Tree.Read("held.txt"), "secret");
  EXPECT_EQ(Tree.CountEntries(), 1u);
}

// Read-only belongs to the file (and to every other name it has): a delete that fails leaves it.
TEST_F(SharingTest, StandardDeleteOfAHeldFileFailsAndKeepsItsAttributes) {
  Tree.WriteFile("held.txt", "data");
  ASSERT_TRUE(::SetFileAttributesW(Tree.Path("held.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  THandle held = Hold("held.txt");
  EXPECT_EQ(Delete("held.txt"), drFailed);
  EXPECT_EQ(Os.NativeDeletes, 1);
  EXPECT_EQ(Os.ShellDeletes, 1);
  held.Close();
  EXPECT_EQ(Tree.Read("held.txt"), "data");
  EXPECT_NE(Attributes("held.txt") & FILE_ATTRIBUTE_READONLY, 0u);
}

struct TRefCase {
  const char* Label;
  bool Listed;  // reached through the folder's listing, as the walk reaches it; else by path
};

class SharedFileTest : public SharingTest, public ::testing::WithParamInterface<TRefCase> {
protected:
  bool VolumeHasPosixDelete() {
    THandle root(::CreateFileW(Tree.Root().c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return root.IsOpen() && HasPosixDelete(root.Get());
  }
};

// Another program holding the file with delete sharing lets the delete through, yet the name may
// stay until it lets go (always under wine; on Windows without POSIX semantics): the file counts
// as deleted exactly when its name is gone, and as failed while it stays. Where the volume has
// POSIX semantics, the walk's delete takes the name away at once.
TEST_P(SharedFileTest, ADeleteCountsOnlyOnceTheNameIsGone) {
  Tree.WriteFile("shared.txt", "data");
  THandle held(::CreateFileW(Tree.Path("shared.txt").c_str(), GENERIC_READ, kShareAll, nullptr,
                             OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held.IsOpen());
  TListedFolder root(Os, Tree.Root(), {});
  const TEntryRef file =
      GetParam().Listed ? root.File(L"shared.txt") : RefTo(Tree.Path("shared.txt"));
  const TDeleteResult result = DeleteOneFile(Os, file, Way).Result;
  EXPECT_NE(result, drNotFound);
  EXPECT_EQ(result == drDeleted, !Tree.Exists("shared.txt"));
  if (GetParam().Listed && VolumeHasPosixDelete()) {
    EXPECT_EQ(result, drDeleted);
  }
}

INSTANTIATE_TEST_SUITE_P(Refs, SharedFileTest, ::testing::Values(
    TRefCase{"ByPath", false}, TRefCase{"Listed", true}), TRowLabel());

// A name whose delete waits for another handle on the file to close is still there: not gone,
// and no delete of it succeeds.
TEST_F(SharingTest, ANameWhoseDeleteIsPendingIsNotGone) {
  Tree.WriteFile("pending.txt");
  THandle marked(::CreateFileW(Tree.Path("pending.txt").c_str(), DELETE, kShareAll, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  FILE_DISPOSITION_INFO disposition{TRUE};
  ASSERT_TRUE(::SetFileInformationByHandle(marked.Get(), FileDispositionInfo, &disposition,
                                           sizeof disposition));
  THandle again(::CreateFileW(Tree.Path("pending.txt").c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                              nullptr, OPEN_EXISTING, 0, nullptr));
  if (again.IsOpen())
    GTEST_SKIP() << "wine opens a name whose delete is pending like any other; Windows refuses "
                    "it (STATUS_DELETE_PENDING)";
  EXPECT_FALSE(Os.FileGone(RefTo(Tree.Path("pending.txt"))));
  EXPECT_EQ(Delete("pending.txt"), drFailed);
}

TEST_F(SharingTest, ReadOnlyHiddenSystemFileIsDeletedByTheNativeCall) {
  Tree.WriteFile("guarded.sys", "data");
  ASSERT_TRUE(::SetFileAttributesW(Tree.Path("guarded.sys").c_str(), kGuards));
  ASSERT_EQ(Attributes("guarded.sys") & kGuards, kGuards);
  EXPECT_EQ(Delete("guarded.sys"), drDeleted);
  EXPECT_FALSE(Tree.Exists("guarded.sys"));
  EXPECT_EQ(Os.ShellDeletes, 0);
}

}  // namespace
