// The secure overwrite reaches the bytes it was asked to reach and nothing else: a read-only
// file of the user's own is written, a FIFO or a device is never opened, a file mounted into the
// tree is never written, and a sparse file's holes stay holes.
#include <fcntl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "delete_one_file.h"
#include "platform/posix/fd.h"
#include "secure_delete.h"
#include "support/forwarding_platform.h"
#include "support/inode_flags.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

TDeleteResult SecureDelete(const std::string& path) {
  // Three passes: the last writes 0xFF.
  return DeleteOneFile(TestPlatform(), RefTo(path), TDeleteWay{dmSecure, 3}).Result;
}

// A file the test holds open: its bytes and mode as the inode has them, even once its name is
// gone.
class THeldFile {
public:
  explicit THeldFile(const std::string& path) : FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  bool IsOpen() const { return FFd.IsOpen(); }
  std::string Read(off_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    const ssize_t got = ::pread(FFd.Get(), bytes.data(), length, offset);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }
  struct stat Status() const {
    struct stat status {};
    ::fstat(FFd.Get(), &status);
    return status;
  }

private:
  TFd FFd;
};

// Exit codes of a child that could not set up what it was to test.
constexpr int kCannotBecomeUser = 76;
constexpr int kCannotMount = 77;

const std::string kSecret = "secret";
const std::string kOverwritten(kSecret.size(), '\xFF');

struct TReadOnlyCase {
  const char* Label;
  bool Owned;         // the user owns the file, so may change its mode
  mode_t Mode;
  bool Overwritten;
};
class OverwriteReadOnlyTest : public ::testing::TestWithParam<TReadOnlyCase> {};

TEST_P(OverwriteReadOnlyTest, AFileTheUserMayChangeIsOverwrittenBeforeItGoes) {
  const TReadOnlyCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to an ordinary user";
  TTempTree tree;
  tree.WriteFile("root/secret.txt", kSecret);
  const std::string folder = tree.Path("root");
  const std::string file = tree.Path("root/secret.txt");
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(file.c_str(), c.Owned ? kNobody : 0, c.Owned ? kNobody : 0), 0);
  ASSERT_EQ(::chmod(file.c_str(), c.Mode), 0);
  const THeldFile held(file);
  ASSERT_TRUE(held.IsOpen());
  // Root may write any file: only an ordinary user meets the read-only mode.
  const int code = RunInChild([&] {
    if (!BecomeUser(kNobody)) return kCannotBecomeUser;
    return SecureDelete(file) == (c.Overwritten ? drDeleted : drDeletedPlainly) ? 0 : 1;
  });
  if (code == kCannotBecomeUser) GTEST_SKIP() << "this system lets no test become another user";
  ASSERT_EQ(code, 0) << "not deleted, or not told whether it was overwritten";
  EXPECT_FALSE(tree.Exists("root/secret.txt"));
  EXPECT_EQ(held.Read(0, kSecret.size()), c.Overwritten ? kOverwritten : kSecret);
  EXPECT_EQ((held.Status().st_mode & S_IWUSR) != 0, c.Overwritten) << "someone else's mode kept";
}

INSTANTIATE_TEST_SUITE_P(Files, OverwriteReadOnlyTest, ::testing::Values(
    TReadOnlyCase{"OwnReadOnly", true, 0444, true},
    TReadOnlyCase{"OwnWithNoPermissionAtAll", true, 0000, true},
    TReadOnlyCase{"SomeoneElsesIsDeletedPlainly", false, 0444, false}),
    TRowLabel());

struct TGuardCase {
  const char* Label;
  const char* Flag;
};
class OverwriteGuardedTest : public ::testing::TestWithParam<TGuardCase> {};

// Even root cannot write a file marked immutable or append-only; the plain delete lifts the mark
// and removes it, and says that its data was not overwritten, and why.
TEST_P(OverwriteGuardedTest, AFileNobodyMayWriteIsDeletedPlainlyAndToldApart) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can set the flag";
  TTempTree tree;
  tree.WriteFile("root/guarded.txt", kSecret);
  const std::string path = tree.Path("root/guarded.txt");
  const TFlagsLifter lifter({path});
  if (!Chattr(GetParam().Flag, path)) GTEST_SKIP() << "this file system keeps no such flag";
  const THeldFile held(path);
  ASSERT_TRUE(held.IsOpen());
  const TDeleteOutcome outcome =
      DeleteOneFile(TestPlatform(), RefTo(path), TDeleteWay{dmSecure, 3});
  EXPECT_EQ(outcome.Result, drDeletedPlainly);
  EXPECT_EQ(outcome.Reason.Code(), static_cast<std::uint32_t>(EPERM));
  EXPECT_FALSE(tree.Exists("root/guarded.txt"));
  EXPECT_EQ(tree.CountEntries(), 1u);  // no temporary name left: only the folder
  EXPECT_EQ(held.Read(0, kSecret.size()), kSecret);
}

INSTANTIATE_TEST_SUITE_P(Flags, OverwriteGuardedTest, ::testing::Values(
    TGuardCase{"Immutable", "+i"}, TGuardCase{"AppendOnly", "+a"}),
    TRowLabel());

// True when an open of the watched entry was seen.
bool SawOpen(int watch) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(watch, buffer, sizeof buffer);
    if (got <= 0) return false;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & IN_OPEN) != 0) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

struct TSpecialCase {
  const char* Label;
  mode_t Type;
};
class OverwriteSpecialFilesTest : public ::testing::TestWithParam<TSpecialCase> {};

TEST_P(OverwriteSpecialFilesTest, AreNeverOpenedAndAreDeletedPlainly) {
  TTempTree tree;
  tree.MakeFolder("root");
  const std::string path = tree.Path("root/exclusions.txt");
  // The device is a twin of /dev/null: opening it would do no harm, only show.
  if (::mknod(path.c_str(), GetParam().Type | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "this system lets no test make one";
  const TFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  ASSERT_TRUE(watch.IsOpen());
  ASSERT_GE(::inotify_add_watch(watch.Get(), path.c_str(), IN_OPEN), 0);
  EXPECT_EQ(SecureDelete(path), drDeleted);
  EXPECT_FALSE(tree.Exists("root/exclusions.txt"));
  EXPECT_FALSE(SawOpen(watch.Get()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OverwriteSpecialFilesTest, ::testing::Values(
    TSpecialCase{"Fifo", S_IFIFO}, TSpecialCase{"CharacterDevice", S_IFCHR}),
    TRowLabel());

struct TMountCase {
  const char* Label;
  mode_t Mode;
  bool AsUser;  // run as the source's owner, who may change its mode
};
class OverwriteMountTest : public ::testing::TestWithParam<TMountCase> {};

TEST_P(OverwriteMountTest, AFileMountedIntoTheTreeIsNeverWrittenNorMadeWritable) {
  const TMountCase& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file";
  TTempTree tree;
  tree.WriteFile("outside/secret.txt", kSecret);
  tree.WriteFile("root/mounted.txt", "");
  const std::string source = tree.Path("outside/secret.txt");
  const std::string target = tree.Path("root/mounted.txt");
  ASSERT_EQ(::chown(tree.Path("root").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(source.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(source.c_str(), c.Mode), 0);
  // The bind mount lives in the child's own mount namespace and ends with it.
  const int code = RunInChild([&] {
    if (!EnterPrivateMountNamespace() ||
        ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
      return kCannotMount;
    if (c.AsUser && !BecomeUser(kNobody)) return kCannotBecomeUser;
    // A mount point cannot be unlinked: the plain delete fails too.
    return SecureDelete(target) == drFailed ? 0 : 1;
  });
  if (code == kCannotMount) GTEST_SKIP() << "this system lets no test mount a file";
  if (code == kCannotBecomeUser) GTEST_SKIP() << "this system lets no test become another user";
  EXPECT_EQ(code, 0) << "reported deleted";
  EXPECT_EQ(tree.Read("outside/secret.txt"), kSecret);
  struct stat status {};
  ASSERT_EQ(::stat(source.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, c.Mode);
}

INSTANTIATE_TEST_SUITE_P(Sources, OverwriteMountTest, ::testing::Values(
    TMountCase{"Writable", 0644, false}, TMountCase{"ReadOnlyOfTheUser", 0444, true}),
    TRowLabel());

// Hands out the real file but lets no more than a budget be written to it, so that an overwrite
// that wrongly fills holes stops long before the disk is full (and soon after).
class TBudgetPlatform : public TForwardingPlatform {
public:
  TBudgetPlatform(TPlatform& target, std::uint64_t budget)
      : TForwardingPlatform(target), FLeft(budget) {}
  bool Overspent = false;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    std::unique_ptr<TOverwriteFile> real = TForwardingPlatform::OpenForOverwrite(f);
    if (!real) return nullptr;
    return std::make_unique<TBudgetFile>(std::move(real), *this);
  }

private:
  class TBudgetFile : public TForwardingOverwriteFile {
  public:
    TBudgetFile(std::unique_ptr<TOverwriteFile> real, TBudgetPlatform& owner)
        : TForwardingOverwriteFile(std::move(real)), FOwner(owner) {}
    TStatus Write(const void* data, std::size_t length) override {
      if (length > FOwner.FLeft) FOwner.Overspent = true;
      if (FOwner.Overspent) return TStatus::Failed(ENOSPC);
      FOwner.FLeft -= length;
      return TForwardingOverwriteFile::Write(data, length);
    }
    TStatus Flush() override {
      return FOwner.Overspent ? TStatus::Failed(ENOSPC) : TForwardingOverwriteFile::Flush();
    }

  private:
    TBudgetPlatform& FOwner;
  };

  std::uint64_t FLeft;
};

TEST(OverwriteSparseTest, OnlyTheDataOfATerabyteFileIsWrittenAndItsSizeStays) {
  constexpr off_t kSize = off_t{1} << 40;
  constexpr off_t kMiddle = kSize / 2;
  TTempTree tree;
  const std::string path = tree.Path("sparse.bin");
  {
    const TFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd.IsOpen());
    if (::ftruncate(fd.Get(), kSize) != 0) GTEST_SKIP() << "this file system holds no such file";
    ASSERT_EQ(::pwrite(fd.Get(), kSecret.data(), kSecret.size(), kMiddle), 6);
    ASSERT_EQ(::pwrite(fd.Get(), kSecret.data(), kSecret.size(), kSize - 6), 6);
    ASSERT_EQ(::fsync(fd.Get()), 0);
    if (::lseek(fd.Get(), 0, SEEK_DATA) == 0)
      GTEST_SKIP() << "this file system does not tell holes from data";
  }
  const THeldFile held(path);
  const struct stat before = held.Status();
  TRefusingPlatform keeping(TestPlatform());
  keeping.RefuseNativeDelete = true;  // the file stays, overwritten, to be looked at
  TBudgetPlatform os(keeping, 64 << 20);
  EXPECT_FALSE(SecureDeleteFile(os, RefTo(path), 3));
  EXPECT_FALSE(os.Overspent);
  const struct stat after = held.Status();
  EXPECT_EQ(after.st_size, kSize);
  EXPECT_LE(after.st_blocks, before.st_blocks);
  EXPECT_EQ(held.Read(kMiddle, 6), kOverwritten);
  EXPECT_EQ(held.Read(kSize - 6, 6), kOverwritten);
  EXPECT_EQ(held.Read(0, 6), std::string(6, '\0'));
}

// ramfs keeps no record of holes: the kernel's answer takes all of a sparse file for data. Written
// through, a file of 4 GiB holding 4 bytes would take 4 GiB of memory; it is deleted plainly
// instead, and told apart.
TEST(OverwriteSparseTest, ASparseFileWhoseHolesCannotBeToldIsNotWrittenThrough) {
  constexpr off_t kSize = off_t{4} << 30;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file system";
  TTempTree tree;
  tree.MakeFolder("share");
  const std::string share = tree.Path("share");
  const std::string path = share + "/sparse.bin";
  const int code = RunInChild([&] {
    if (!EnterPrivateMountNamespace() ||
        ::mount("none", share.c_str(), "ramfs", 0, nullptr) != 0)
      return kCannotMount;
    {
      const TFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      if (!fd.IsOpen() || ::ftruncate(fd.Get(), kSize) != 0 ||
          ::pwrite(fd.Get(), "data", 4, kSize / 2) != 4)
        return kCannotMount;
    }
    TBudgetPlatform os(TestPlatform(), 64 << 20);
    const TDeleteOutcome outcome = DeleteOneFile(os, RefTo(path), TDeleteWay{dmSecure, 3});
    if (os.Overspent) return 2;
    if (outcome.Result != drDeletedPlainly || outcome.Reason.Code() != kHolesUnknown) return 3;
    return ::access(path.c_str(), F_OK) != 0 ? 0 : 4;
  });
  if (code == kCannotMount) GTEST_SKIP() << "this system lets no test mount ramfs";
  EXPECT_NE(code, 2) << "written through its holes";
  EXPECT_NE(code, 3) << "not told apart as deleted without overwriting";
  EXPECT_EQ(code, 0);
}

}  // namespace
