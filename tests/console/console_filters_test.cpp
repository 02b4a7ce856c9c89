// The console's filters: each test on its own, and each filter end to end (the files it selects
// go, every other file stays).
#include "console_filters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "console_run.h"
#include "folders.h"
#include "mask_match.h"
#include "support/chosen_file_times.h"
#include "support/console_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

constexpr TFileTime kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kGiB = 1ULL << 30;
constexpr std::uint64_t kFiveGiB = 5 * kGiB;

// The console's platform with creation times the test chooses per file name, which a real file
// on POSIX cannot be given; last write times stay the files' own.
class TCreationPlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  std::map<NativeString, std::int64_t> CreatedDaysAgo;

  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    const TStatus read = TConsolePlatform::ReadFileTimes(f, created, written);
    if (!read) return read;
    const auto chosen = CreatedDaysAgo.find(ExtractFileName(f.Path()));
    if (chosen != CreatedDaysAgo.end()) created = UtcNow() - chosen->second * kTicksPerDay;
    return read;
  }
};

class ConsoleFilterFixture {
protected:
  ConsoleFilterFixture() {
    FOldDirectory = fs::current_path();
    Tree.MakeFolder("cwd");
    Tree.MakeFolder("root");
    fs::current_path(Tree.FsPath("cwd"));
  }
  ~ConsoleFilterFixture() { fs::current_path(FOldDirectory); }

  TExitCode RunWith(const std::vector<std::string>& switches) {
    std::vector<NativeString> parameters{N("/path"), Tree.Path("root"), N("/q")};
    for (const std::string& s : switches) parameters.push_back(N(s));
    return RunConsole(Os, parameters);
  }
  std::set<std::string> Left() const {
    std::set<std::string> names;
    if (!Tree.Exists("root")) return names;  // emptied and removed
    for (const fs::directory_entry& e : fs::directory_iterator(Tree.FsPath("root")))
      names.insert(e.path().filename().string());
    return names;
  }

  TTempTree Tree;
  TCreationPlatform Os{Tree.Path("data") + kPathSeparator};

private:
  fs::path FOldDirectory;
};

struct TFilterCase {
  const char* Label;
  std::vector<std::string> Switches;
  std::set<std::string> Left;
};

class ConsoleFilterTest : public ConsoleFilterFixture,
                          public ::testing::TestWithParam<TFilterCase> {};

// Four files that each filter tells apart: new and small; created long ago but written today;
// created and last written long ago; new and big.
TEST_P(ConsoleFilterTest, DeletesExactlyWhatTheFilterSelects) {
  Tree.WriteFile("root/fresh", "0123456789");
  Tree.WriteFile("root/created-long-ago", "0123456789");
  Tree.WriteFile("root/unchanged-long", "0123456789");
  Tree.WriteFile("root/big", std::string(1000, 'x'));
  Os.CreatedDaysAgo = {{N("created-long-ago"), 10}, {N("unchanged-long"), 10}};
  fs::last_write_time(Tree.FsPath("root/unchanged-long"),
                      fs::file_time_type::clock::now() - std::chrono::hours(10 * 24));
  EXPECT_EQ(RunWith(GetParam().Switches), ecSuccess);
  EXPECT_EQ(Left(), GetParam().Left);
}

INSTANTIATE_TEST_SUITE_P(Filters, ConsoleFilterTest, ::testing::Values(
    TFilterCase{"NoFilter", {}, {}},
    TFilterCase{"SizebigAlone", {"/sizebig", "100"},
                {"fresh", "created-long-ago", "unchanged-long"}},
    TFilterCase{"SizesmallAlone", {"/sizesmall", "100"}, {"big"}},
    TFilterCase{"AgedayAlone", {"/ageday", "5"}, {"fresh", "big"}},
    TFilterCase{"AgehourAlone", {"/agehour", "5"}, {"fresh", "big"}},
    TFilterCase{"LastmodifyAlone", {"/lastmodify", "5"}, {"fresh", "created-long-ago", "big"}}),
    TRowLabel());

class ConsoleNumberTest : public ConsoleFilterFixture, public ::testing::Test {};

// Cut to 32 bits, 5,000,000,000 was 705,032,704 and took the 4.5 GiB file too. Sparse files
// cost nothing on disk.
TEST_F(ConsoleNumberTest, SizeBoundBeyondFourGiBIsKeptWhole) {
  Tree.WriteFile("root/small");
  Tree.WriteFile("root/four-and-a-half-gib");
  Tree.WriteFile("root/five-gib");
  fs::resize_file(Tree.FsPath("root/four-and-a-half-gib"), 4 * kGiB + kGiB / 2);
  fs::resize_file(Tree.FsPath("root/five-gib"), 5 * kGiB);
  EXPECT_EQ(RunWith({"/sizebig", "5000000000"}), ecSuccess);
  EXPECT_EQ(Left(), (std::set<std::string>{"small", "four-and-a-half-gib"}));
}

// Cut to 32 signed bits, 3,000,000,000 days was negative and every file was older than that.
TEST_F(ConsoleNumberTest, NumberBeyondItsFieldIsRefusedAndNothingDeleted) {
  Tree.WriteFile("root/new.txt");
  EXPECT_EQ(RunWith({"/r", "/ageday", "3000000000"}), ecUsageError);
  EXPECT_TRUE(Tree.Exists("root/new.txt"));
  EXPECT_EQ(Os.Out, Lines({"", "Error: /ageday <n> must be a Number from 0 to 2147483647!"}));
}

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

// The console's tests on the ages at the far ends of the clock: each compares as it should.
class ConsoleAgeExtremesTest : public ::testing::TestWithParam<TExtremeCase> {};

TEST_P(ConsoleAgeExtremesTest, NeverOverflows) {
  const TExtremeCase& c = GetParam();
  TChosenTimesPlatform os(TestPlatform());
  os.Now = c.Now;
  os.Created = os.Written = c.Then;
  const TEntryRef file = RefTo(N("/any/file"));
  TConsoleFilters filters;
  filters.AgeDays = 1;
  filters.AgeHours = 1;
  filters.UnmodifiedDays = 1;
  EXPECT_EQ(PassesAgeDaysTest(os, filters, file), c.Days > 1);
  EXPECT_EQ(PassesHoursTest(os, filters, file), c.Hours > 1);
  EXPECT_EQ(PassesUnmodifiedTest(os, filters, file), c.Days >= 1);
}

INSTANTIATE_TEST_SUITE_P(Times, ConsoleAgeExtremesTest, ::testing::ValuesIn(kExtremeTimes),
                         TRowLabel());

}  // namespace
