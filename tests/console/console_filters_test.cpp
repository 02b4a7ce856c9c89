// Each console filter on its own, end to end: the files it selects go, every other file stays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "console_run.h"
#include "folders.h"
#include "support/console_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

constexpr TFileTime kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kGiB = 1ULL << 30;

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

}  // namespace
