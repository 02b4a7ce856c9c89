#include "filters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/chosen_file_times.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct TAgeCase {
  const char* Label;
  std::int64_t CreatedAgo;
  std::int64_t WrittenAgo;
  bool Readable;
  // -1 stands for an empty result, which FileAgeDays returns for unreadable times.
  std::int64_t ConsoleAgeDays;
  std::int64_t GuiAgeDays;
  std::int64_t UnmodifiedDays;
  std::int64_t AgeHours;
};

// Runs under the name Ages/FileAgeTest, so the plain TEST further down may use FileAgeTest as its
// suite name without mixing two fixture classes in one suite.
class FileAgeTest : public ::testing::TestWithParam<TAgeCase>, public FileTimesFixture {};

TEST_P(FileAgeTest, CountsWholeUtcUnitsAndNothingInTheFuture) {
  const TAgeCase& c = GetParam();
  const TEntryRef file = Prepare(c.CreatedAgo, c.WrittenAgo, c.Readable);
  // Unreadable times: the console passes no file on age, the GUI takes it as 0 days old.
  EXPECT_EQ(FileAgeDays(Os, file).value_or(-1), c.ConsoleAgeDays);
  EXPECT_EQ(FileAgeDays(Os, file).value_or(0), c.GuiAgeDays);
  EXPECT_EQ(FileUnmodifiedDays(Os, file), c.UnmodifiedDays);
  EXPECT_EQ(FileAgeHours(Os, file), c.AgeHours);
}

// Ages are cut to whole units: 1439 minutes give 0 days and 23 hours, and 47 hours give 1 day.
// Days and hours of age count from creation while unmodified days count from the last write, hence
// 10, 240 and 0 for a file created 10 days and written an hour ago.
INSTANTIATE_TEST_SUITE_P(Ages, FileAgeTest, ::testing::Values(
    TAgeCase{"JustNow", 0, 0, true, 0, 0, 0, 0},
    TAgeCase{"AMinuteShortOfADay", kDay - 1, kDay - 1, true, 0, 0, 0, 23},
    TAgeCase{"FortySevenHoursIsOneDayInAnyZone", 47 * kHour, 47 * kHour, true, 1, 1, 1, 47},
    TAgeCase{"FortyEightHoursIsTwoDays", 48 * kHour, 48 * kHour, true, 2, 2, 2, 48},
    TAgeCase{"CreatedLongBeforeTheLastWrite", 10 * kDay, kHour, true, 10, 10, 0, 240},
    TAgeCase{"FutureTimesAreNotOld", -3 * kDay, -3 * kDay, true, 0, 0, 0, 0},
    TAgeCase{"Unreadable", 0, 0, false, -1, 0, 0, 0}),
    TRowLabel());

class FileAgeExtremesTest : public ::testing::TestWithParam<TExtremeCase> {};

TEST_P(FileAgeExtremesTest, NeverOverflows) {
  const TExtremeCase& c = GetParam();
  TChosenTimesPlatform os(TestPlatform());
  os.Now = c.Now;
  os.Created = os.Written = c.Then;
  const TEntryRef file = RefTo(N("/any/file"));
  EXPECT_EQ(FileAgeDays(os, file), c.Days);
  EXPECT_EQ(FileUnmodifiedDays(os, file), c.Days);
  EXPECT_EQ(FileAgeHours(os, file), c.Hours);
}

INSTANTIATE_TEST_SUITE_P(Times, FileAgeExtremesTest, ::testing::ValuesIn(kExtremeTimes),
                         TRowLabel());

// Uses no overridden clock or times, so it also covers how the platform converts the times of a
// real file.
TEST(FileAgeTest, RealLastWriteTimesAgainstTheRealClock) {
  namespace fs = std::filesystem;
  using std::chrono::hours;
  TTempTree tree;
  tree.WriteFile("old.txt");
  tree.WriteFile("future.txt");
  const fs::file_time_type now = fs::file_time_type::clock::now();
  // The extra hour keeps the age away from the 72-hour boundary, where rounding of the stored time
  // could change the day count.
  fs::last_write_time(tree.FsPath("old.txt"), now - hours(3 * 24 + 1));
  fs::last_write_time(tree.FsPath("future.txt"), now + hours(3 * 24 + 1));
  EXPECT_EQ(FileUnmodifiedDays(TestPlatform(), RefTo(tree.Path("old.txt"))), 3);
  EXPECT_EQ(FileUnmodifiedDays(TestPlatform(), RefTo(tree.Path("future.txt"))), 0);
}

}  // namespace
