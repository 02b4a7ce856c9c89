// Windows only: what the secure overwrite is handed to write. Sparse files and named streams need
// NTFS; wine has neither, and the tests that need them say so and are skipped there.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delete_one_file.h"
#include "platform/win32/handle.h"
#include "secure_delete.h"
#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

constexpr std::uint64_t kTerabyte = 1ULL << 40;

// A file of a terabyte whose first bytes alone hold data; false where no sparse file can be made.
bool MakeSparseFile(const NativeString& path) {
  THandle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD returned = 0;
  DWORD written = 0;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(kTerabyte);
  FILE_ALLOCATED_RANGE_BUFFER asked{};
  asked.Length = end;
  FILE_ALLOCATED_RANGE_BUFFER found{};
  return file.IsOpen() &&
         ::DeviceIoControl(file.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned,
                           nullptr) &&
         ::WriteFile(file.Get(), "data", 4, &written, nullptr) &&
         ::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get()) &&
         ::DeviceIoControl(file.Get(), FSCTL_QUERY_ALLOCATED_RANGES, &asked, sizeof asked, &found,
                           sizeof found, &returned, nullptr) &&
         (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_SPARSE_FILE) != 0;
}

TEST(Win32OverwriteTest, ASparseFileOffersOnlyItsAllocatedRanges) {
  TTempTree tree;
  const NativeString path = tree.Path("planted.bin");
  if (!MakeSparseFile(path)) GTEST_SKIP() << "this file system makes no sparse file (wine)";
  const std::unique_ptr<TOverwriteFile> file = TestPlatform().OpenForOverwrite(RefTo(path));
  ASSERT_TRUE(file);
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  ASSERT_TRUE(file->NextData(0, start, end));
  EXPECT_EQ(start, 0u);
  EXPECT_LT(end, kTerabyte / 1024);  // the cluster or so that holds "data", never the holes
  EXPECT_FALSE(file->NextData(end, start, end) && end - start > kTerabyte / 1024);
}

TEST(Win32OverwriteTest, NamedStreamsAreOpenedWithTheFile) {
  TTempTree tree;
  tree.WriteFile("f.txt", "visible");
  const NativeString stream = tree.Path("f.txt") + L":secret";
  {
    THandle file(::CreateFileW(stream.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(file.IsOpen() && ::WriteFile(file.Get(), "secret", 6, &written, nullptr));
  }
  // Wine makes a file of that name beside it instead of a stream.
  if (tree.CountEntries() != 1) GTEST_SKIP() << "this file system keeps no named streams (wine)";
  const std::unique_ptr<TOverwriteFile> file =
      TestPlatform().OpenForOverwrite(RefTo(tree.Path("f.txt")));
  ASSERT_TRUE(file);
  std::vector<std::unique_ptr<TOverwriteFile>> streams;
  ASSERT_TRUE(file->OpenNamedStreams(streams));
  ASSERT_EQ(streams.size(), 1u);
  std::uint64_t size = 0;
  ASSERT_TRUE(streams.front()->Size(size));
  EXPECT_EQ(size, 6u);
}

// The real backend, with the file deletes refused (so that an overwritten file stays to be looked
// at) and, while set, every write of an overwrite failing.
class TKeepingPlatform : public TRefusingPlatform {
public:
  explicit TKeepingPlatform(TPlatform& target) : TRefusingPlatform(target) {
    RefuseNativeDelete = true;
    RefuseShellDelete = true;
  }
  bool FailWrites = false;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    std::unique_ptr<TOverwriteFile> file = TRefusingPlatform::OpenForOverwrite(f);
    if (!file || !FailWrites) return file;
    class TFailingFile : public TForwardingOverwriteFile {
    public:
      using TForwardingOverwriteFile::TForwardingOverwriteFile;
      TStatus Write(const void*, std::size_t) override {
        return TStatus::Failed(ERROR_WRITE_FAULT);
      }
    };
    return std::make_unique<TFailingFile>(std::move(file));
  }
};

struct TReadOnlyCase {
  const char* Label;
  bool FailWrites;
  TSecureOutcome Outcome;
  const char* Left;  // what the file holds afterwards
};
class Win32OverwriteReadOnlyTest : public ::testing::TestWithParam<TReadOnlyCase> {};

// Read-only is lifted through the file's own handle for the overwrite, as POSIX makes such a file
// writable, and it is back on whatever the overwrite came to.
TEST_P(Win32OverwriteReadOnlyTest, IsOverwrittenAndStaysReadOnly) {
  const TReadOnlyCase& c = GetParam();
  TTempTree tree;
  tree.WriteFile("secret.txt", "secret");
  const NativeString path = tree.Path("secret.txt");
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  TKeepingPlatform os(TestPlatform());
  os.FailWrites = c.FailWrites;
  const TSecureDeleteResult result = SecureDeleteFile(os, RefTo(path), 3);
  EXPECT_EQ(result.Outcome, c.Outcome);
  EXPECT_EQ(tree.CountEntries(), 1u);
  EXPECT_EQ(tree.Read("secret.txt"), c.Left);
  EXPECT_NE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Overwrites, Win32OverwriteReadOnlyTest, ::testing::Values(
    TReadOnlyCase{"Written", false, soNotDeleted, "\xFF\xFF\xFF\xFF\xFF\xFF"},
    TReadOnlyCase{"WriteFails", true, soNotOverwritten, "secret"}),
    TRowLabel());

TEST(Win32OverwriteTest, AReadOnlyFileIsDeletedAsOverwritten) {
  TTempTree tree;
  tree.WriteFile("secret.txt", "secret");
  const NativeString path = tree.Path("secret.txt");
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(DeleteOneFile(TestPlatform(), RefTo(path), TDeleteWay{dmSecure, 3}).Result, drDeleted);
  EXPECT_EQ(tree.CountEntries(), 0u);
}

}  // namespace
