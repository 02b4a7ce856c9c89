#include "filters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "mask_match.h"
#include "support/forwarding_platform.h"
#include "support/native_text.h"
#include "support/plain_filter_options.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

constexpr std::int64_t kHour = 60;  // ages in the tables are minutes
constexpr std::int64_t kDay = 24 * kHour;
constexpr TFileTime kTicksPerMinute = 600'000'000;
constexpr std::uint64_t kFiveGiB = 5ULL << 30;

// '|' stands for the platform separator.
NativeString Native(const std::string& text) {
  NativeString result;
  for (const char c : text) result += c == '|' ? kPathSeparator : static_cast<NativeChar>(c);
  return result;
}

std::vector<NativeString> NativeList(const std::vector<std::string>& texts) {
  std::vector<NativeString> result;
  for (const std::string& text : texts) result.push_back(Native(text));
  return result;
}

// The real backend with its clock stopped at Now and the creation time set, which a real file
// on POSIX cannot be given. Last write times stay the file's own.
class TClockPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  TFileTime Now = 0;
  TFileTime Created = 0;
  int TimeReads = 0;

  TFileTime UtcNow() override { return Now; }
  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    ++TimeReads;
    const TStatus read = TForwardingPlatform::ReadFileTimes(f, created, written);
    if (read) created = Created;
    return read;
  }
};

// A file created `createdAgo` and last written `writtenAgo` minutes before the platform's now
// (negative: in the future), or a path that cannot be read at all.
class FileTimesFixture {
public:
  TEntryRef Prepare(std::int64_t createdAgo, std::int64_t writtenAgo, bool readable) {
    if (!readable) return RefTo(FTree.Path("vanished.txt"));
    FTree.WriteFile("f.txt");
    const TEntryRef file = RefTo(FTree.Path("f.txt"));
    TFileTime created = 0;
    TFileTime written = 0;
    EXPECT_TRUE(TestPlatform().ReadFileTimes(file, created, written));
    Os.Now = written + writtenAgo * kTicksPerMinute;
    Os.Created = Os.Now - createdAgo * kTicksPerMinute;
    return file;
  }

  TClockPlatform Os{TestPlatform()};

private:
  TTempTree FTree;
};

struct TListCase {
  const char* Label;
  std::vector<std::string> List;
  std::string Path;
  bool Selected;
};

class ConsolePatternListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(ConsolePatternListTest, EachEntryIsAnExtensionOrAMask) {
  const TListCase& c = GetParam();
  TConsoleFilters filters;
  filters.Exclusions = NativeList(c.List);
  filters.Wildcards = filters.Exclusions;
  EXPECT_EQ(IsExcluded(filters, Native(c.Path)), c.Selected);
  EXPECT_EQ(MatchesWildcards(filters, Native(c.Path)), c.Selected);
}

INSTANTIATE_TEST_SUITE_P(Lists, ConsolePatternListTest, ::testing::Values(
    TListCase{"ExtensionInCapitals", {".PDF"}, "|data|report.pdf", true},
    TListCase{"ExtensionWithoutDot", {"PDF", "pdf"}, "|data|report.pdf", false},
    TListCase{"MaskLikeExtension", {"*.pdf"}, "|data|report.pdf", true},
    TListCase{"OtherExtension", {".pdf"}, "|data|report.pdfx", false},
    TListCase{"LastDotOnly", {".tar"}, "|data|a.tar.gz", false},
    TListCase{"LastDotCounts", {".gz"}, "|data|a.tar.gz", true},
    TListCase{"TrailingDotIsAnExtension", {"."}, "|data|name.", true},
    TListCase{"EmptyLineSelectsNoExtension", {""}, "|data|README", true},
    TListCase{"EmptyLineKeepsExtensions", {""}, "|data|a.txt", false},
    TListCase{"DotInFolderIsNoExtension", {""}, "|v1.2|README", true},
    TListCase{"FolderDotNeverMatches", {".2|README"}, "|v1.2|README", false},
    TListCase{"LinesAreNotTrimmed", {" .pdf", ".pdf "}, "|data|a.pdf", false},
    TListCase{"AnyFolderMask", {"*|file.txt"}, "|a|b|FILE.TXT", true},
    TListCase{"NameAloneIsNoMask", {"file.txt"}, "|a|file.txt", false},
    TListCase{"LaterEntryMatches", {".doc", "*|keep*"}, "|a|keep.txt", true},
    TListCase{"EmptyList", {}, "|a|b.txt", false}),
    TRowLabel());

TEST(ConsolePatternListTest, InvalidMaskRaisesUnlessAnExtensionMatchedFirst) {
  TConsoleFilters filters;
  filters.Exclusions = NativeList({"[x", ".txt"});
  EXPECT_TRUE(IsExcluded(filters, Native("|a|b.txt")));
  EXPECT_THROW(IsExcluded(filters, Native("|a|b.doc")), EInvalidMask);
}

struct TSizeCase {
  const char* Label;
  std::uint64_t LargerThan;
  std::uint64_t SmallerThan;
  std::uint64_t Size;
  bool Passes;
};

class PassesSizeTestTest : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(PassesSizeTestTest, EitherActiveBoundSuffices) {
  TConsoleFilters filters;
  filters.LargerThan = GetParam().LargerThan;
  filters.SmallerThan = GetParam().SmallerThan;
  EXPECT_EQ(PassesSizeTest(filters, GetParam().Size), GetParam().Passes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PassesSizeTestTest, ::testing::Values(
    TSizeCase{"FiveGiBIsLarger", 1'000'000, 0, kFiveGiB, true},
    TSizeCase{"BetweenBothBoundsFails", 100, 10, 50, false},
    TSizeCase{"BelowTheSmallerBound", 100, 10, 5, true},
    TSizeCase{"AboveTheLargerBound", 100, 10, 500, true},
    TSizeCase{"BothOff", 0, 0, 123, false},
    TSizeCase{"EqualIsNotLarger", 100, 0, 100, false},
    TSizeCase{"EmptyFileIsSmaller", 0, 1, 0, true},
    TSizeCase{"PastFourGiBIsNotSmaller", 0, 0xFFFFFFFF, 1ULL << 32, false},
    TSizeCase{"BoundPastFourGiBIsNotCut", 5'000'000'000, 0, 4'831'838'208, false},
    TSizeCase{"LargerThanABoundPastFourGiB", 5'000'000'000, 0, kFiveGiB, true},
    TSizeCase{"SmallerThanABoundPastFourGiB", 0, 5'000'000'000, 4'831'838'208, true}),
    TRowLabel());

struct TAgeCase {
  const char* Label;
  std::int64_t CreatedAgo;
  std::int64_t WrittenAgo;
  bool Readable;
  std::int64_t ConsoleAgeDays;
  std::int64_t GuiAgeDays;
  std::int64_t UnmodifiedDays;
  std::int64_t AgeHours;
};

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

INSTANTIATE_TEST_SUITE_P(Ages, FileAgeTest, ::testing::Values(
    TAgeCase{"JustNow", 0, 0, true, 0, 0, 0, 0},
    TAgeCase{"AMinuteShortOfADay", kDay - 1, kDay - 1, true, 0, 0, 0, 23},
    TAgeCase{"FortySevenHoursIsOneDayInAnyZone", 47 * kHour, 47 * kHour, true, 1, 1, 1, 47},
    TAgeCase{"FortyEightHoursIsTwoDays", 48 * kHour, 48 * kHour, true, 2, 2, 2, 48},
    TAgeCase{"CreatedLongBeforeTheLastWrite", 10 * kDay, kHour, true, 10, 10, 0, 240},
    TAgeCase{"FutureTimesAreNotOld", -3 * kDay, -3 * kDay, true, 0, 0, 0, 0},
    TAgeCase{"Unreadable", 0, 0, false, -1, 0, 0, 0}),
    TRowLabel());

// Any pair of stored times and clock, however far apart: no overflow, nothing in the future old.
// The times come through the seam, so the extremes need no file that holds them.
class TChosenTimesPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  TFileTime Now = 0;
  TFileTime Created = 0;
  TFileTime Written = 0;

  TFileTime UtcNow() override { return Now; }
  TStatus ReadFileTimes(const TEntryRef&, TFileTime& created, TFileTime& written) override {
    created = Created;
    written = Written;
    return TStatus::Ok();
  }
};

constexpr TFileTime kFirstTick = std::numeric_limits<TFileTime>::min();
constexpr TFileTime kLastTick = std::numeric_limits<TFileTime>::max();
constexpr TFileTime kYear2024 = 133'485'408'000'000'000;
constexpr TFileTime kYear30000 = 8'961'858'144'000'000'000;

struct TExtremeCase {
  const char* Label;
  TFileTime Now;
  TFileTime Then;  // created and last written
  std::int64_t Days;
  std::int64_t Hours;
};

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
  TConsoleFilters filters;
  filters.AgeDays = 1;
  filters.AgeHours = 1;
  filters.UnmodifiedDays = 1;
  EXPECT_EQ(PassesAgeDaysTest(os, filters, file), c.Days > 1);
  EXPECT_EQ(PassesHoursTest(os, filters, file), c.Hours > 1);
  EXPECT_EQ(PassesUnmodifiedTest(os, filters, file), c.Days >= 1);
}

INSTANTIATE_TEST_SUITE_P(Times, FileAgeExtremesTest, ::testing::Values(
    TExtremeCase{"FromTheYear30000", kYear2024, kYear30000, 0, 0},
    TExtremeCase{"AtTheLastTick", kYear2024, kLastTick, 0, 0},
    TExtremeCase{"ClockAtTheFirstTick", kFirstTick, 0, 0, 0},
    TExtremeCase{"AtTheFirstTick", kYear2024, kFirstTick, 10'829'696, 259'912'706},
    TExtremeCase{"WholeRange", kLastTick, kFirstTick, 21'350'398, 512'409'557}),
    TRowLabel());

TEST(FileAgeTest, RealLastWriteTimesAgainstTheRealClock) {
  namespace fs = std::filesystem;
  using std::chrono::hours;
  TTempTree tree;
  tree.WriteFile("old.txt");
  tree.WriteFile("future.txt");
  const fs::file_time_type now = fs::file_time_type::clock::now();
  fs::last_write_time(tree.FsPath("old.txt"), now - hours(3 * 24 + 1));
  fs::last_write_time(tree.FsPath("future.txt"), now + hours(3 * 24 + 1));
  EXPECT_EQ(FileUnmodifiedDays(TestPlatform(), RefTo(tree.Path("old.txt"))), 3);
  EXPECT_EQ(FileUnmodifiedDays(TestPlatform(), RefTo(tree.Path("future.txt"))), 0);
}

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
