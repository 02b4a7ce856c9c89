// File times on POSIX: any 64-bit second count a file can carry reads as a tick count that keeps
// its order, never one that wrapped round.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "filters.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

constexpr TFileTime kFirstTick = std::numeric_limits<TFileTime>::min();
constexpr TFileTime kLastTick = std::numeric_limits<TFileTime>::max();

// tmpfs keeps every 64-bit second count; most disk file systems clamp far times to their range.
class TScratchFile {
public:
  TScratchFile() {
    const fs::path shm = "/dev/shm";
    const fs::path folder = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    FPath = folder / ("quellix-times-" + std::to_string(std::random_device()()));
    std::ofstream(FPath) << "x";
  }
  ~TScratchFile() {
    std::error_code ignored;
    fs::remove(FPath, ignored);
  }
  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

struct TStoredTimeCase {
  const char* Label;
  std::int64_t Seconds;  // since 1970
  TFileTime Ticks;       // as read where the file system keeps the seconds
};

class StoredFileTimeTest : public ::testing::TestWithParam<TStoredTimeCase> {};

TEST_P(StoredFileTimeTest, ReadsInOrderAndNeverWraps) {
  const TStoredTimeCase& c = GetParam();
  TScratchFile file;
  const timespec times[2] = {{c.Seconds, 0}, {c.Seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.Path().c_str(), times, 0), 0);
  struct stat stored {};
  ASSERT_EQ(::stat(file.Path().c_str(), &stored), 0);

  TPlatform& os = TestPlatform();
  const TEntryRef ref = RefTo(file.Path().native());
  TFileTime created = 0;
  TFileTime written = 0;
  ASSERT_TRUE(os.ReadFileTimes(ref, created, written));
  if (stored.st_mtim.tv_sec == c.Seconds) {
    EXPECT_EQ(written, c.Ticks);
  }
  const bool future = c.Seconds > 0;
  EXPECT_EQ(written > os.UtcNow(), future);
  const std::int64_t days = FileUnmodifiedDays(os, ref);
  EXPECT_TRUE(future ? days == 0 : days > 365 * 1000) << days;
}

INSTANTIATE_TEST_SUITE_P(Times, StoredFileTimeTest, ::testing::Values(
    TStoredTimeCase{"Year30000", 884'541'340'800, 8'961'858'144'000'000'000},
    TStoredTimeCase{"PastTheLastTick", 1LL << 62, kLastTick},
    TStoredTimeCase{"LastSecond", std::numeric_limits<std::int64_t>::max(), kLastTick},
    TStoredTimeCase{"BeforeTheFirstTick", -(1LL << 62), kFirstTick}),
    TRowLabel());

}  // namespace
