#include "desktop_filters.h"

#include <gtest/gtest.h>

#include "console_filters.h"
#include "mask_match.h"
#include "support/chosen_file_times.h"
#include "support/native_text.h"
#include "support/plain_filter_options.h"
#include "support/row_name.h"
#include "support/test_platform.h"

namespace {

constexpr std::uint64_t kFiveGiB = 5ULL << 30;

// One condition in both programs: the same file, the same N, each program's own comparison.
struct TDifferenceCase {
  const char* Label;
  TFileFilterKind Kind;
  std::int32_t N;
  std::int64_t Age;  // minutes since creation and since the last write; negative: in the future
  bool Readable;
  std::uint64_t Size;
  bool Console;
  bool Gui;
};

bool ConsoleVerdict(TPlatform& os, const TDifferenceCase& c, const TEntryRef& file) {
  TConsoleFilters filters;
  const auto n = static_cast<std::uint32_t>(c.N);  // the console's bounds are unsigned
  switch (c.Kind) {
    case fkOlderThanDays: filters.AgeDays = c.N; return PassesAgeDaysTest(os, filters, file);
    case fkUnmodifiedDays:
      filters.UnmodifiedDays = n;
      return PassesUnmodifiedTest(os, filters, file);
    case fkOlderThanHours: filters.AgeHours = n; return PassesHoursTest(os, filters, file);
    case fkLargerThan: filters.LargerThan = n; return PassesSizeTest(filters, c.Size);
    case fkSmallerThan: filters.SmallerThan = n; return PassesSizeTest(filters, c.Size);
    case fkNone: break;
  }
  ADD_FAILURE() << "no console test for this kind";
  return false;
}

class FilterDifferenceTest : public ::testing::TestWithParam<TDifferenceCase>,
                             public FileTimesFixture {};

TEST_P(FilterDifferenceTest, EachProgramComparesItsOwnWay) {
  const TDifferenceCase& c = GetParam();
  const TEntryRef file = Prepare(c.Age, c.Age, c.Readable);
  TPlainFilterOptions options;
  options.Kind = c.Kind;
  options.Value = c.N;
  EXPECT_EQ(ConsoleVerdict(Os, c, file), c.Console) << "console";
  EXPECT_EQ(PassesFilters(Os, options, file, c.Size), c.Gui) << "GUI";
}

INSTANTIATE_TEST_SUITE_P(Conditions, FilterDifferenceTest, ::testing::Values(
    TDifferenceCase{"DaysOverN", fkOlderThanDays, 2, 3 * kDay, true, 0, true, true},
    TDifferenceCase{"DaysEqualToN", fkOlderThanDays, 2, 2 * kDay, true, 0, false, false},
    TDifferenceCase{"DaysWithNZero", fkOlderThanDays, 0, 3 * kDay, true, 0, false, true},
    TDifferenceCase{"DaysUnreadable", fkOlderThanDays, -1, 0, false, 0, false, true},
    TDifferenceCase{"DaysUnreadableNZero", fkOlderThanDays, 0, 0, false, 0, false, false},
    TDifferenceCase{"DaysInTheFuture", fkOlderThanDays, 1, -3 * kDay, true, 0, false, false},
    TDifferenceCase{"DaysFortySevenHours", fkOlderThanDays, 1, 47 * kHour, true, 0, false, false},
    TDifferenceCase{"UnmodifiedNZeroFresh", fkUnmodifiedDays, 0, kHour, true, 0, false, true},
    TDifferenceCase{"UnmodifiedNZeroDayOld", fkUnmodifiedDays, 0, kDay, true, 0, true, true},
    TDifferenceCase{"UnmodifiedEqualToN", fkUnmodifiedDays, 2, 2 * kDay, true, 0, true, true},
    TDifferenceCase{"UnmodifiedJustBelowN", fkUnmodifiedDays, 2, 2 * kDay - 1, true, 0, false,
                    false},
    TDifferenceCase{"UnmodifiedUnreadable", fkUnmodifiedDays, 0, 0, false, 0, false, true},
    TDifferenceCase{"UnmodifiedInTheFuture", fkUnmodifiedDays, 1, -3 * kDay, true, 0, false, false},
    TDifferenceCase{"UnmodifiedNegativeN", fkUnmodifiedDays, -1, 0, true, 0, false, true},
    TDifferenceCase{"HoursNZeroHourOld", fkOlderThanHours, 0, kHour, true, 0, true, true},
    TDifferenceCase{"HoursNZeroHalfHourOld", fkOlderThanHours, 0, kHour / 2, true, 0, false, true},
    TDifferenceCase{"HoursEqualToN", fkOlderThanHours, 5, 5 * kHour, true, 0, false, true},
    TDifferenceCase{"HoursOverN", fkOlderThanHours, 5, 6 * kHour, true, 0, true, true},
    TDifferenceCase{"HoursInTheFutureNZero", fkOlderThanHours, 0, -3 * kHour, true, 0, false, true},
    TDifferenceCase{"HoursInTheFuture", fkOlderThanHours, 1, -3 * kHour, true, 0, false, false},
    TDifferenceCase{"HoursUnreadable", fkOlderThanHours, 0, 0, false, 0, false, true},
    TDifferenceCase{"LargerFiveGiB", fkLargerThan, 1'000'000, 0, true, kFiveGiB, true, true},
    TDifferenceCase{"LargerBoundZero", fkLargerThan, 0, 0, true, 1, false, true},
    TDifferenceCase{"LargerEqual", fkLargerThan, 100, 0, true, 100, false, false},
    TDifferenceCase{"LargerNegativeN", fkLargerThan, -1, 0, true, 10, false, true},
    TDifferenceCase{"SmallerBelow", fkSmallerThan, 10, 0, true, 5, true, true},
    TDifferenceCase{"SmallerBoundZero", fkSmallerThan, 0, 0, true, 0, false, false},
    TDifferenceCase{"SmallerEqual", fkSmallerThan, 10, 0, true, 10, false, false},
    TDifferenceCase{"SmallerNegativeN", fkSmallerThan, -1, 0, true, 5, true, false},
    TDifferenceCase{"SmallerFiveGiB", fkSmallerThan, 10, 0, true, kFiveGiB, false, false}),
    TRowLabel());

struct TGuiCase {
  const char* Label;
  bool ExclusionsOn;
  std::vector<std::string> Exclusions;
  bool WildcardsOn;
  std::vector<std::string> Wildcards;
  TFileFilterKind Kind;
  std::int32_t N;
  std::string Path;
  std::uint64_t Size;
  bool Passes;
};

class PassesFiltersTest : public ::testing::TestWithParam<TGuiCase> {};

TEST_P(PassesFiltersTest, NoExclusionAndBothConditionAndWildcardsAgree) {
  const TGuiCase& c = GetParam();
  TPlainFilterOptions options;
  options.ExclusionsOn = c.ExclusionsOn;
  options.ExclusionList = NativeList(c.Exclusions);
  options.WildcardsOn = c.WildcardsOn;
  options.WildcardList = NativeList(c.Wildcards);
  options.Kind = c.Kind;
  options.Value = c.N;
  EXPECT_EQ(PassesFilters(TestPlatform(), options, RefTo(Native(c.Path)), c.Size), c.Passes);
}

INSTANTIATE_TEST_SUITE_P(Options, PassesFiltersTest, ::testing::Values(
    TGuiCase{"NothingOn", false, {}, false, {}, fkNone, 0, "|a|b.txt", 1, true},
    TGuiCase{"ExclusionMatches", true, {"*.tmp"}, false, {}, fkNone, 0, "|a|b.tmp", 1, false},
    TGuiCase{"ExclusionsUnticked", false, {"*.tmp"}, false, {}, fkNone, 0, "|a|b.tmp", 1, true},
    TGuiCase{"ExclusionTrimmed", true, {" \t*.tmp\r "}, false, {}, fkNone, 0, "|a|b.tmp", 1, false},
    TGuiCase{"ExclusionIsNoExtension", true, {".tmp"}, false, {}, fkNone, 0, "|a|b.tmp", 1, true},
    TGuiCase{"LaterExclusionMatches", true, {"*.x", "*|b*"}, false, {}, fkNone, 0, "|a|b.tmp", 1,
             false},
    TGuiCase{"EmptyWildcardList", false, {}, true, {}, fkNone, 0, "|a|b.log", 1, false},
    TGuiCase{"WildcardMatches", false, {}, true, {"*.LOG"}, fkNone, 0, "|a|b.log", 1, true},
    TGuiCase{"WildcardMisses", false, {}, true, {"*.log"}, fkNone, 0, "|a|b.txt", 1, false},
    TGuiCase{"WildcardNotTrimmed", false, {}, true, {"*.log "}, fkNone, 0, "|a|b.log", 1, false},
    TGuiCase{"WildcardsOffIgnoreList", false, {}, false, {"*.log"}, fkNone, 0, "|a|b.txt", 1, true},
    TGuiCase{"ExclusionBeatsWildcard", true, {"*.log"}, true, {"*.log"}, fkNone, 0, "|a|b.log", 1,
             false},
    TGuiCase{"WildcardButConditionFails", false, {}, true, {"*.log"}, fkLargerThan, 100, "|a|b.log",
             50, false},
    TGuiCase{"WildcardAndCondition", false, {}, true, {"*.log"}, fkLargerThan, 100, "|a|b.log", 500,
             true},
    TGuiCase{"ConditionButNoWildcard", false, {}, true, {"*.log"}, fkLargerThan, 100, "|a|b.txt",
             500, false},
    TGuiCase{"ExclusionBeatsCondition", true, {"*"}, false, {}, fkLargerThan, 100, "|a|b.txt", 500,
             false}),
    TRowLabel());

class PassesFiltersOrderTest : public ::testing::Test, public FileTimesFixture {};

TEST_F(PassesFiltersOrderTest, ConditionTimesAreReadBeforeAnInvalidWildcardRaises) {
  const TEntryRef file = Prepare(3 * kDay, 3 * kDay, true);
  TPlainFilterOptions options;
  options.Kind = fkOlderThanDays;
  options.Value = 1;
  options.WildcardsOn = true;
  options.WildcardList = NativeList({"[x"});
  int readsBeforeWildcards = -1;
  options.OnWildcardsRead = [&] { readsBeforeWildcards = Os.TimeReads; };
  EXPECT_THROW(PassesFilters(Os, options, file, 1), EInvalidMask);
  EXPECT_EQ(readsBeforeWildcards, 1);
}

TEST_F(PassesFiltersOrderTest, InvalidExclusionRaisesBeforeAnyTimeIsRead) {
  const TEntryRef file = Prepare(3 * kDay, 3 * kDay, true);
  TPlainFilterOptions options;
  options.ExclusionsOn = true;
  options.ExclusionList = NativeList({"[]"});
  options.Kind = fkOlderThanDays;
  EXPECT_THROW(PassesFilters(Os, options, file, 1), EInvalidMask);
  EXPECT_EQ(Os.TimeReads, 0);
}

TEST_F(PassesFiltersOrderTest, OptionsChangedBetweenFilesApplyToTheNext) {
  const TEntryRef file = Prepare(3 * kDay, 3 * kDay, true);
  TPlainFilterOptions options;
  options.Kind = fkOlderThanDays;
  options.Value = 2;
  EXPECT_TRUE(PassesFilters(Os, options, file, 1));
  options.Value = 3;
  EXPECT_FALSE(PassesFilters(Os, options, file, 1));
}

}  // namespace
