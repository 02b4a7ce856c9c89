// The console with one thread and with several: for every switch and filter, the same tree is
// left, the same summary printed, the same exit code given and the same failure report written
// (as a set: only the order of its entries may differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "console_run.h"
#include "folders.h"
#include "support/console_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

constexpr TFileTime kTicksPerDay = 864'000'000'000;

bool StartsWith(const NativeString& name, const char* prefix) {
  return ExtractFileName(name).rfind(N(prefix), 0) == 0;
}

// Refusals a real disk gives here only by chance: files named "stuck..." cannot be deleted,
// folders named "locked" cannot be listed; files named "old..." were created ten days ago. It
// notes which threads list, delete and remove.
class TStubbornPlatform : public TConsolePlatform {
public:
  explicit TStubbornPlatform(NativeString dataFolder) : TConsolePlatform(std::move(dataFolder)) {
    Refuse = [](const std::string& service,
                const NativeString& path) -> std::optional<std::uint32_t> {
      const bool deletion = service == "NativeDelete" || service == "ShellDelete";
      if (deletion && StartsWith(path, "stuck")) return kAccessDenied;
      if (service == "OpenListing" && ExtractFileName(path) == N("locked")) return kAccessDenied;
      return std::nullopt;
    };
    Watch = [this](const std::string& service, const NativeString&) {
      if (service == "NativeDelete" || service == "OpenListing" || service == "RemoveFolder")
        NoteThread();
    };
  }
  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    const TStatus read = TConsolePlatform::ReadFileTimes(f, created, written);
    if (read && StartsWith(f.Path(), "old")) created = UtcNow() - 10 * kTicksPerDay;
    return read;
  }

  std::size_t Threads() {
    const std::lock_guard<std::mutex> lock(FThreadsLock);
    return FThreads.size();
  }

private:
  void NoteThread() {
    const std::lock_guard<std::mutex> lock(FThreadsLock);
    FThreads.insert(std::this_thread::get_id());
  }
  std::mutex FThreadsLock;
  std::set<std::thread::id> FThreads;
};

// Files of each kind the switches tell apart, in folders that several workers share: sub-folders
// side by side, a chain deeper than the listings a walk keeps open, a folder that cannot be
// listed, names in other scripts and with blanks. Each sub-folder of the root holds files and
// sub-folders, so whichever is handed to a second worker first has that worker list and delete.
void MakeSampleTree(const TTempTree& tree) {
  const auto files = [&](const std::string& folder) {
    tree.WriteFile(folder + "/a.txt", "0123456789");
    tree.WriteFile(folder + "/big.log", std::string(1000, 'x'));
    tree.WriteFile(folder + "/stuck.txt");
    tree.WriteFile(folder + "/old.tmp");
    tree.WriteFile(folder + "/README");
    const fs::path old = tree.FsPath(folder + "/old.tmp");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(240));
  };
  files("root");
  tree.MakeFolder("root/d0/empty");
  tree.WriteFile("root/d2/locked/secret.txt");
  for (const std::string top : {"d0", "d1", "d2", "\xD0\x94\xD0\xBE\xD0\xBA", " lead"}) {
    files("root/" + top);
    for (const std::string sub : {"s0", "s1", "s2"}) files("root/" + top + "/" + sub + "/t");
  }
  std::string chain = "root/chain";
  for (int level = 0; level < 24; ++level, chain += "/c") {
    tree.WriteFile(chain + "/f.txt");
    tree.MakeFolder(chain + "/side");
  }
  files(chain);
  tree.WriteFile("outside/keep.txt");
#if !defined(_WIN32)  // under wine a link looks like its target
  fs::create_directory_symlink(tree.FsPath("outside"), tree.FsPath("root/d0/jump"));
#endif
}

// Every entry left in the tree, by its path relative to the tree ('/' after a folder).
std::set<std::string> Left(const fs::path& folder) {
  std::set<std::string> left;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    const std::u8string relative = fs::relative(it->path(), folder).generic_u8string();
    const bool isFolder = it->is_directory() && !it->is_symlink();
    left.insert(std::string(relative.begin(), relative.end()) + (isFolder ? "/" : ""));
  }
  return left;
}

// The failure report's entries as "path | error code", each path without `root` in front; the
// time line of each is left out.
std::multiset<std::string> ReportEntries(const fs::path& folder, const std::string& root) {
  std::multiset<std::string> entries;
  if (!fs::exists(folder)) return entries;
  for (const fs::directory_entry& report : fs::directory_iterator(folder)) {
    std::ifstream in(report.path(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t i = 0; i + 2 < lines.size(); i += 4) {
      const std::string& path = lines[i + 1];
      const bool inside = path.rfind(root, 0) == 0;
      entries.insert((inside ? path.substr(root.size()) : path) + " | " + lines[i + 2]);
    }
  }
  return entries;
}

// The summary without its elapsed time, which may differ between two runs.
std::string WithoutElapsedTime(const std::string& out) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Elapsed Time:", 0) != 0) kept += line + "\n";
  return kept;
}

struct TOutcome {
  std::size_t Threads = 0;  // that listed, deleted or removed
  TExitCode Code = ecSuccess;
  std::string Summary;
  std::set<std::string> Left;
  std::multiset<std::string> Report;
};

struct TThreadsCase {
  const char* Label;
  std::vector<std::string> Switches;
  std::string Exclusions{};  // exclusions.txt, when not empty
  std::string Wildcards{};   // wildcard.txt, when not empty
};

void PrintTo(const TThreadsCase& row, std::ostream* out) { *out << row.Label; }

class ConsoleThreadsTest : public ::testing::TestWithParam<TThreadsCase> {
protected:
  void SetUp() override {
    FOldDirectory = fs::current_path();
    Tree.MakeFolder("cwd");
    fs::current_path(Tree.FsPath("cwd"));
    if (!GetParam().Exclusions.empty()) Tree.WriteFile("cwd/exclusions.txt", GetParam().Exclusions);
    if (!GetParam().Wildcards.empty()) Tree.WriteFile("cwd/wildcard.txt", GetParam().Wildcards);
  }
  void TearDown() override { fs::current_path(FOldDirectory); }

  // A fresh sample tree emptied with `threads` workers; what the run left and said.
  TOutcome RunWith(const std::string& threads) {
    const std::string run = "run" + threads;
    TStubbornPlatform os(Tree.Path(run + "/data") + kPathSeparator);
    const TTempTree sample;
    MakeSampleTree(sample);
    std::vector<NativeString> parameters{N("/path"), sample.Path("root")};
    for (const std::string& s : GetParam().Switches) parameters.push_back(N(s));
    parameters.push_back(N("/threads"));
    parameters.push_back(N(threads));
    TOutcome outcome;
    outcome.Code = RunConsole(os, parameters);
    outcome.Threads = os.Threads();
    outcome.Summary = WithoutElapsedTime(os.Out);
    outcome.Left = Left(sample.FsPath(""));
    outcome.Report = ReportEntries(Tree.FsPath(run + "/data/Failed"), os.ToAnsiText(sample.Root()));
    EXPECT_EQ(os.Err, "");
    return outcome;
  }

  TTempTree Tree;

private:
  fs::path FOldDirectory;
};

// Whichever worker met a refused file, its entry carries the refusal's own code.
void ExpectRefusalCodes(const TOutcome& outcome) {
  char code[16];
  std::snprintf(code, sizeof code, " | 0x%08X", static_cast<unsigned>(kAccessDenied));
  for (const std::string& entry : outcome.Report) {
    if (entry.find("stuck.txt |") != std::string::npos) {
      EXPECT_TRUE(entry.ends_with(code)) << entry;
    }
  }
}

TEST_P(ConsoleThreadsTest, SeveralThreadsLeaveAndReportWhatOneDoes) {
  const std::vector<std::string>& switches = GetParam().Switches;
  const auto given = [&](const char* name) {
    return std::find(switches.begin(), switches.end(), name) != switches.end();
  };
  const bool recurse = given("/r");
  const bool plainDelete = !given("/secdel") && !given("/bootdel");
  const TOutcome one = RunWith("1");
  EXPECT_EQ(one.Threads, 1u);
  if (plainDelete) ExpectRefusalCodes(one);
  for (const std::string threads : {"2", "4"}) {
    SCOPED_TRACE(threads + " threads");
    const TOutcome several = RunWith(threads);
    EXPECT_TRUE(!recurse || several.Threads > 1) << several.Threads;
    EXPECT_EQ(several.Code, one.Code);
    EXPECT_EQ(several.Summary, one.Summary);
    EXPECT_EQ(several.Left, one.Left);
    EXPECT_EQ(several.Report, one.Report);
    if (plainDelete) ExpectRefusalCodes(several);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, ConsoleThreadsTest, ::testing::Values(
    TThreadsCase{"Recurse", {"/r", "/logfail"}},
    TThreadsCase{"WithoutRecursion", {"/logfail"}},
    TThreadsCase{"Quiet", {"/r", "/q"}},
    TThreadsCase{"SkipRoot", {"/r", "/skiproot", "/logfail"}},
    TThreadsCase{"Exclusions", {"/r", "/logfail"}, ".log\n*d1*\n"},
    TThreadsCase{"Wildcards", {"/r", "/logfail"}, "", ".txt\n*s2*\n"},
    TThreadsCase{"ExclusionsAndWildcards", {"/r"}, "\n", "*\n"},
    TThreadsCase{"Sizebig", {"/r", "/sizebig", "100", "/logfail"}},
    TThreadsCase{"Sizesmall", {"/r", "/sizesmall", "5", "/logfail"}},
    TThreadsCase{"Ageday", {"/r", "/ageday", "5", "/logfail"}},
    TThreadsCase{"Agehour", {"/r", "/agehour", "5", "/logfail"}},
    TThreadsCase{"Lastmodify", {"/r", "/lastmodify", "5", "/logfail"}},
    TThreadsCase{"TwoFilters", {"/r", "/sizesmall", "5", "/ageday", "5", "/logfail"}},
    TThreadsCase{"FilterBeatsWildcards", {"/r", "/sizebig", "100"}, "", ".txt\n"},
    TThreadsCase{"Secdel", {"/r", "/secdel", "2", "/logfail"}},
    TThreadsCase{"Bootdel", {"/r", "/bootdel", "/logfail"}},
    TThreadsCase{"BootdelWithoutRecursion", {"/bootdel", "/skiproot"}}),
    TRowLabel());

}  // namespace

namespace {

// The console's platform under an open-file limit the test picks.
class TLimitedConsolePlatform : public TConsolePlatform {
public:
  TLimitedConsolePlatform(NativeString dataFolder, std::uint64_t limit)
      : TConsolePlatform(std::move(dataFolder)), FLimit(limit) {}
  std::uint64_t OpenFileLimit() override { return FLimit; }

private:
  std::uint64_t FLimit;
};

struct TAskedThreadsCase {
  const char* Label;
  const char* Threads;
  std::uint64_t Limit;
  std::string Note;  // on standard error
};

class ConsoleThreadsLimitTest : public ::testing::TestWithParam<TAskedThreadsCase> {};

// Workers past the limit would fail folders that fewer empty: /threads is lowered, with a note.
TEST_P(ConsoleThreadsLimitTest, AskedWorkersFitTheOpenFileLimit) {
  const TTempTree tree;
  MakeSampleTree(tree);
  TLimitedConsolePlatform os(tree.Path("data") + kPathSeparator, GetParam().Limit);
  const TExitCode code = RunConsole(
      os, {N("/path"), tree.Path("root/d1"), N("/r"), N("/threads"), N(GetParam().Threads)});
  EXPECT_EQ(code, ecSuccess);
  EXPECT_EQ(os.Err, GetParam().Note);
  EXPECT_FALSE(tree.Exists("root/d1"));
}

INSTANTIATE_TEST_SUITE_P(Limits, ConsoleThreadsLimitTest, ::testing::Values(
    TAskedThreadsCase{"NoLimit", "64", kNoOpenFileLimit, ""},
    TAskedThreadsCase{"RoomForAll", "64", 1024, ""},
    TAskedThreadsCase{"LoweredToFit", "16", 40,
                      Lines({"Note: /threads 16 lowered to 8 to fit the open-file limit (40)"})},
    TAskedThreadsCase{"LoweredToOne", "64", 20,
                      Lines({"Note: /threads 64 lowered to 1 to fit the open-file limit (20)"})}),
    TRowLabel());

}  // namespace
