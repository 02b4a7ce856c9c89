// The console's /simulate end to end, on real trees: the walk of the real run with the same
// switches, nothing changed on disk, each file the run would delete printed once on a line of its
// own, and the desktop's simulation report with /logfail.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "console_run.h"
#include "folders.h"
#include "printable_path.h"
#include "simulation_report.h"
#include "support/console_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "utf8_text.h"
#if defined(_WIN32)
#include "support/exact_files.h"
#else
#include "engine/platform/posix/child_process.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr TFileTime kTicksPerDay = 864'000'000'000;

// The console's platform counting every call that could change the disk, noting the files it
// scheduled for the restart and the threads that listed. Files named "old..." were created ten
// days ago, which a real file on POSIX cannot be made to say.
class TWatchedPlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  std::atomic<int> Changes{0};

  TStatus NativeDelete(const TEntryRef& f) override {
    return Change(TConsolePlatform::NativeDelete(f));
  }
  TStatus ShellDelete(const TEntryRef& f) override {
    return Change(TConsolePlatform::ShellDelete(f));
  }
  TStatus ScheduleDeleteAtReboot(const TEntryRef& f) override {
    const TStatus scheduled = Change(TConsolePlatform::ScheduleDeleteAtReboot(f));
    if (!scheduled) return scheduled;
    const std::lock_guard<std::mutex> lock(FLock);
    FScheduled.insert(f.Path());
    return scheduled;
  }
  TStatus Rename(const TEntryRef& f, const NativeString& name) override {
    return Change(TConsolePlatform::Rename(f, name));
  }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f, TStatus& status) override {
    ++Changes;
    return TConsolePlatform::OpenForOverwrite(f, status);
  }
  TStatus RemoveFolder(const TEntryRef& f) override {
    return Change(TConsolePlatform::RemoveFolder(f));
  }
  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOutcome& outcome) override {
    {
      const std::lock_guard<std::mutex> lock(FLock);
      FListingThreads.insert(std::this_thread::get_id());
    }
    return TConsolePlatform::OpenListing(f, outcome);
  }
  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    const TStatus read = TConsolePlatform::ReadFileTimes(f, created, written);
    if (read && ExtractFileName(f.Path()).rfind(N("old"), 0) == 0)
      created = UtcNow() - 10 * kTicksPerDay;
    return read;
  }

  bool Scheduled(const NativeString& path) {
    const std::lock_guard<std::mutex> lock(FLock);
    return FScheduled.count(path) != 0;
  }
  std::size_t ListingThreads() {
    const std::lock_guard<std::mutex> lock(FLock);
    return FListingThreads.size();
  }

private:
  TStatus Change(TStatus result) {
    ++Changes;
    return result;
  }

  std::mutex FLock;
  std::set<NativeString> FScheduled;
  std::set<std::thread::id> FListingThreads;
};

void Write(const fs::path& file, const std::string& contents = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

// An entry as a test compares it: its kind, link target or contents, last write time and
// permissions. A link is not followed.
std::string StateOf(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  std::ostringstream state;
  if (fs::is_symlink(status)) {
    state << "link " << fs::read_symlink(path).string();
  } else {
    state << (fs::is_directory(status) ? "folder " : "file ");
    if (fs::is_regular_file(status)) {
      std::ifstream in(path, std::ios::binary);
      state << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    state << " written " << fs::last_write_time(path).time_since_epoch().count();
  }
  state << " mode " << static_cast<int>(status.permissions());
  return state.str();
}

bool IsFolderState(const std::string& state) { return state.rfind("folder", 0) == 0; }

// Every entry under `folder`, the folder too, by its full path.
using TSnapshot = std::map<NativeString, std::string>;

TSnapshot Snapshot(const fs::path& folder) {
  TSnapshot snapshot{{folder.native(), StateOf(folder)}};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    snapshot[entry.path().native()] = StateOf(entry.path());
  return snapshot;
}

// Standard output split into the list of a simulation (the lines before the summary's first empty
// line) and the summary without its elapsed time and the simulation's own line.
struct TOutput {
  std::multiset<std::string> Listed;
  std::string Summary;
};

// Each line of `out` without its line break.
std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);)
    lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
  return lines;
}

TOutput Split(const std::string& out) {
  TOutput output;
  bool inList = true;
  for (const std::string& line : OutputLines(out)) {
    inList = inList && !line.empty();
    if (inList) output.Listed.insert(line);
    else if (line.rfind("Elapsed Time:", 0) != 0 && line.rfind("Simulation Only:", 0) != 0)
      output.Summary += line + "\n";
  }
  return output;
}

// A tree of every kind the switches tell apart: files of several sizes and ages, folders side by
// side for several workers, empty folders, a chain deeper than the listings a walk keeps open,
// names in other scripts and with blanks at their ends, links out of the tree.
void MakeSampleTree(const fs::path& tree) {
  const fs::path root = tree / "root";
  const auto files = [](const fs::path& folder) {
    Write(folder / "a.txt", "0123456789");
    Write(folder / "big.log", std::string(1000, 'x'));
    Write(folder / "old.tmp");
    Write(folder / "README");
    fs::last_write_time(folder / "old.tmp",
                        fs::file_time_type::clock::now() - std::chrono::hours(240));
  };
  files(root);
  fs::create_directories(root / "empty");
  for (const char8_t* top : {u8"d0", u8"d1", u8"Док", u8" lead"}) {
    for (const char* sub : {"", "s0", "s1/t"}) files(root / fs::path(top) / sub);
    fs::create_directories(root / fs::path(top) / "s0" / "empty");
  }
  fs::path chain = root / "chain";
  for (int level = 0; level < 20; ++level, chain /= "c") Write(chain / "f.txt");
  Write(tree / "outside" / "keep.txt", "precious");
#if !defined(_WIN32)  // under wine a link looks like its target
  files(root / "trail ");
  fs::create_directory_symlink(tree / "outside", root / "d0" / "jump");
  fs::create_symlink(tree / "outside" / "keep.txt", root / "d1" / "keep-link");
#endif
}

class ConsoleSimulateTest : public ::testing::Test {
protected:
  void SetUp() override {
    FOldDirectory = fs::current_path();
    Tree.MakeFolder("cwd");
    Tree.MakeFolder("sample/root");
    fs::current_path(Tree.FsPath("cwd"));  // where the pattern files are looked up
  }
  void TearDown() override { fs::current_path(FOldDirectory); }

  NativeString DataFolder() const { return Tree.Path("data") + kPathSeparator; }
  fs::path Sample() const { return Tree.FsPath("sample"); }
  NativeString Root() const { return Tree.Path("sample/root"); }

  TExitCode Run(TPlatform& os, const std::vector<std::string>& switches) {
    std::vector<NativeString> parameters{N("/path"), Root()};
    for (const std::string& s : switches) parameters.push_back(N(s));
    return RunConsole(os, parameters);
  }

  TTempTree Tree;

private:
  fs::path FOldDirectory;
};

struct TSimulateCase {
  const char* Label;
  std::vector<std::string> Switches;
  std::string Exclusions{};  // exclusions.txt, when not empty
  std::string Wildcards{};   // wildcard.txt, when not empty
};

void PrintTo(const TSimulateCase& row, std::ostream* out) { *out << row.Label; }

class SimulateThenRunTest : public ConsoleSimulateTest,
                            public ::testing::WithParamInterface<TSimulateCase> {};

// The simulation first: the tree is as it was, and nothing that changes a disk was called. Then
// the real run with the same switches: what it deleted (or scheduled) is what the simulation
// listed, and its summary is the simulation's.
TEST_P(SimulateThenRunTest, ChangesNothingAndListsWhatTheRunThenDeletes) {
  if (!GetParam().Exclusions.empty()) Tree.WriteFile("cwd/exclusions.txt", GetParam().Exclusions);
  if (!GetParam().Wildcards.empty()) Tree.WriteFile("cwd/wildcard.txt", GetParam().Wildcards);
  MakeSampleTree(Sample());
  const TSnapshot before = Snapshot(Sample());
  std::vector<std::string> switches = GetParam().Switches;
  switches.push_back("/simulate");

  TWatchedPlatform simulating(DataFolder());
  EXPECT_EQ(Run(simulating, switches), ecSuccess);
  EXPECT_EQ(Snapshot(Sample()), before);
  EXPECT_EQ(simulating.Changes, 0);
  EXPECT_TRUE(simulating.PowerOffFlags.empty());
  EXPECT_EQ(simulating.Err, "");

  TWatchedPlatform deleting(DataFolder());
  EXPECT_EQ(Run(deleting, GetParam().Switches), ecSuccess);
  const TSnapshot after = Snapshot(Sample());
  std::multiset<std::string> gone;
  for (const auto& [path, state] : before)
    if (!IsFolderState(state) && (after.count(path) == 0 || deleting.Scheduled(path)))
      gone.insert(deleting.ToAnsiText(PrintablePath(path)));
  EXPECT_FALSE(gone.empty());
  const TOutput simulated = Split(simulating.Out);
  EXPECT_EQ(simulated.Listed, gone);
  EXPECT_EQ(simulated.Summary, Split(deleting.Out).Summary);
}

INSTANTIATE_TEST_SUITE_P(Switches, SimulateThenRunTest, ::testing::Values(
    TSimulateCase{"Recurse", {"/r"}},
    TSimulateCase{"WithoutRecursion", {}},
    TSimulateCase{"Quiet", {"/r", "/q"}},
    TSimulateCase{"SkipRoot", {"/r", "/skiproot"}},
    TSimulateCase{"Exclusions", {"/r"}, ".log\n*d1*\n"},
    TSimulateCase{"Wildcards", {"/r"}, "", ".txt\n*s1*\n"},
    TSimulateCase{"ExclusionsAndWildcards", {"/r"}, "\n", "*\n"},
    TSimulateCase{"Sizebig", {"/r", "/sizebig", "100"}},
    TSimulateCase{"Sizesmall", {"/r", "/sizesmall", "5"}},
    TSimulateCase{"Ageday", {"/r", "/ageday", "5"}},
    TSimulateCase{"Agehour", {"/r", "/agehour", "5"}},
    TSimulateCase{"Lastmodify", {"/r", "/lastmodify", "5"}},
    TSimulateCase{"TwoFiltersOneFile", {"/r", "/sizesmall", "5", "/ageday", "5"}},
    TSimulateCase{"FilterBeatsWildcards", {"/r", "/sizebig", "100"}, "", ".txt\n"},
    TSimulateCase{"Secdel", {"/r", "/secdel", "3"}},
    TSimulateCase{"Bootdel", {"/r", "/bootdel"}},
    TSimulateCase{"OneThread", {"/r", "/threads", "1"}},
    TSimulateCase{"FourThreads", {"/r", "/threads", "4"}},
    TSimulateCase{"LogfailAndShutdown", {"/r", "/logfail", "/shutdown"}}),
    TRowLabel());

TEST_F(ConsoleSimulateTest, EmptyTreeStaysAndTheSummarySaysItWasASimulation) {
  TConsolePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/r", "/simulate"}), ecSuccess);
  EXPECT_TRUE(Tree.Exists("sample/root"));
  EXPECT_EQ(os.Out, Lines({"", "---<<< Operation Complete >>>---", "", "Elapsed Time: (0) Seconds",
                           "", "Simulation Only: (Nothing was Deleted)", "Files Deleted: (0)",
                           "Files Processed: (0)", "Folders Processed: (1)",
                           "Failed Deletions: (0)", ""}));
}

TEST_F(ConsoleSimulateTest, QuietSimulationPrintsTheListAlone) {
  Tree.WriteFile("sample/root/a.txt");
  TConsolePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/simulate", "/q"}), ecSuccess);
  EXPECT_EQ(os.Out, os.ToAnsiText(Tree.Path("sample/root/a.txt") + kLineBreak));
}

// A name as each system may hold it, and how its line ends (after the root's path and separator).
struct TNameCase {
  const char* Label;
  NativeString Name;
  std::string Printed;
};

#if defined(_WIN32)
const TNameCase kNameCases[] = {
    {"OtherScripts", L"\x0414\x043E\x043A \x6587\x4EF6.txt",
     "\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87\xE4\xBB\xB6.txt"},
    {"BlanksAtTheEnds", L" both ", " both "},
    {"LikeAnEscape", L"x41", "x41"},
};
#else
const TNameCase kNameCases[] = {
    {"LineFeed", "a\nb", "a\\nb"},
    {"TabAndCarriageReturn", "a\tb\r", "a\\tb\\r"},
    {"OtherControls", "a\x01\x1B[0m\x7F", "a\\x01\\x1B[0m\\x7F"},
    {"NextLineOfC1", "a\xC2\x85z", "a\\xC2\\x85z"},
    {"ByteOfNoUtf8", "caf\xE9", "caf\\xE9"},
    {"Backslash", "a\\nb", "a\\\\nb"},
    {"OtherScripts", "\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87\xE4\xBB\xB6.txt",
     "\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87\xE4\xBB\xB6.txt"},
    {"BlanksAtTheEnds", " both ", " both "},
};
#endif

void PrintTo(const TNameCase& row, std::ostream* out) { *out << row.Label; }

class SimulatePrintsNamesTest : public ConsoleSimulateTest,
                                public ::testing::WithParamInterface<TNameCase> {};

TEST_P(SimulatePrintsNamesTest, AsOneLineThatTellsTheNameApart) {
  const NativeString file = Root() + kPathSeparator + GetParam().Name;
#if defined(_WIN32)  // only the exact form keeps a blank at the end of a name
  ASSERT_TRUE(WriteExactFile(file, "x"));
#else
  Write(fs::path(file));
#endif
  TConsolePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/r", "/simulate", "/q"}), ecSuccess);
  const std::string printed = os.ToAnsiText(NativeFromUtf8(GetParam().Printed));
  EXPECT_EQ(os.Out, os.ToAnsiText(Root() + kPathSeparator) + printed + os.ToAnsiText(kLineBreak));
#if defined(_WIN32)
  EXPECT_TRUE(ExactExists(file));
  RemoveExactEntry(file);
#else
  EXPECT_TRUE(fs::exists(fs::path(file)));
#endif
}

INSTANTIATE_TEST_SUITE_P(Names, SimulatePrintsNamesTest, ::testing::ValuesIn(kNameCases),
                         TRowLabel());

// The console's platform that takes each write to standard output apart: a write that begins while
// another is under way is noted.
class TLinePlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  std::atomic<bool> Overlapped{false};
  std::vector<NativeString> Writes;

  TStatus WriteStandardOutput(const NativeString& text) override {
    if (FWriting.exchange(true)) Overlapped = true;
    {
      const std::lock_guard<std::mutex> lock(FLock);
      Writes.push_back(text);
    }
    FWriting = false;
    return TStatus::Ok();
  }

private:
  std::atomic<bool> FWriting{false};
  std::mutex FLock;
};

TEST_F(ConsoleSimulateTest, SeveralWorkersPrintEachFileOnceInWholeLines) {
  std::multiset<NativeString> files;
  for (int top = 0; top < 8; ++top)
    for (int sub = 0; sub < 4; ++sub)
      for (int n = 0; n < 16; ++n) {
        std::string relative = "sample/root/d";  // appended: GCC 12 warns falsely on + chains
        relative.append(std::to_string(top)).append("/s").append(std::to_string(sub));
        relative.append("/f").append(std::to_string(n)).append(".txt");
        Tree.WriteFile(relative);
        files.insert(PrintablePath(Tree.Path(relative)) + kLineBreak);
      }
  TLinePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/r", "/simulate", "/q", "/threads", "4"}), ecSuccess);
  EXPECT_FALSE(os.Overlapped);
  EXPECT_EQ(std::multiset<NativeString>(os.Writes.begin(), os.Writes.end()), files);
  EXPECT_EQ(Tree.CountEntries("sample/root"), 8u);
}

TEST_F(ConsoleSimulateTest, SeveralWorkersShareTheTree) {
  MakeSampleTree(Sample());
  TWatchedPlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/r", "/simulate", "/q", "/threads", "4"}), ecSuccess);
  EXPECT_GT(os.ListingThreads(), 1u);
}

// The report is the one the desktop program writes for the same files in the same order.
TEST_F(ConsoleSimulateTest, LogfailWritesTheDesktopsSimulationReportBesideTheFailureReports) {
  for (const char* name : {"a.txt", "b c.txt", "sub/d.txt", "sub/deeper/e"})
    Tree.WriteFile(std::string("sample/root/") + name);
  TConsolePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/r", "/simulate", "/q", "/logfail"}), ecSuccess);
  ASSERT_EQ(Tree.CountEntries("data/Simulation"), 1u);
  EXPECT_FALSE(Tree.Exists("data/Failed"));
  const fs::path report = fs::directory_iterator(Tree.FsPath("data/Simulation"))->path();
  EXPECT_EQ(report.extension(), ".log");

  TSimulatedFiles listed;
  for (const std::string& line : OutputLines(os.Out)) listed.Add(os.FromAnsiText(line));
  EXPECT_EQ(listed.Count(), 4u);
  Tree.MakeFolder("desktop");
  const TReportFile desktop =
      SaveSimulationReport(os, listed, Tree.Path("desktop") + kPathSeparator);
  ASSERT_TRUE(desktop.Written);
  EXPECT_EQ(Tree.Read("data/Simulation/" + report.filename().string()),
            Tree.Read("desktop/" + fs::path(desktop.Path).filename().string()));
}

TEST_F(ConsoleSimulateTest, WithoutLogfailNoReportIsWritten) {
  Tree.WriteFile("sample/root/a.txt");
  TConsolePlatform os(DataFolder());
  EXPECT_EQ(Run(os, {"/simulate", "/q"}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("data"));
}

// A refusal a real disk gives root here only by chance: no folder named "locked" can be listed.
std::optional<std::uint32_t> LockedFolders(const std::string& service, const NativeString& path) {
  if (service != "OpenListing" || ExtractFileName(path) != N("locked")) return std::nullopt;
  return kAccessDenied;
}

TEST_F(ConsoleSimulateTest, FolderThatCannotBeListedFailsAsInARealRun) {
  Tree.WriteFile("sample/root/a.txt");
  Tree.WriteFile("sample/root/locked/secret.txt");
  const TSnapshot before = Snapshot(Sample());
  TConsolePlatform os(DataFolder());
  os.Refuse = LockedFolders;
  EXPECT_EQ(Run(os, {"/r", "/simulate", "/q", "/logfail"}), ecFilesFailed);
  EXPECT_EQ(Snapshot(Sample()), before);
  EXPECT_EQ(os.Out, os.ToAnsiText(Tree.Path("sample/root/a.txt") + kLineBreak));
  EXPECT_EQ(Tree.CountEntries("data/Failed"), 1u);
  EXPECT_EQ(Tree.CountEntries("data/Simulation"), 1u);
}

TEST_F(ConsoleSimulateTest, ReportThatCannotBeWrittenIsARunError) {
  Tree.WriteFile("sample/root/a.txt");
  TConsolePlatform os(DataFolder());
  os.Refuse = RefuseEverywhere({"WriteNewFile"});
  EXPECT_EQ(Run(os, {"/simulate", "/q", "/logfail"}), ecRunError);
  EXPECT_TRUE(Tree.Exists("sample/root/a.txt"));
  EXPECT_NE(os.Err.find("Cannot create file"), std::string::npos) << os.Err;
}

#if !defined(_WIN32)
// A file system mounted inside the tree is another's: a simulation neither lists nor touches it.
TEST_F(ConsoleSimulateTest, MountPointInsideTheTreeIsNeverEntered) {
  Tree.WriteFile("sample/root/a.txt");
  Tree.MakeFolder("sample/root/sub/mounted");
  const int code = RunInChild([&] {
    if (!EnterPrivateMountNamespace() ||
        ::mount("quellix-test", Tree.Path("sample/root/sub/mounted").c_str(), "tmpfs", 0,
                nullptr) != 0)
      return 77;
    Tree.WriteFile("sample/root/sub/mounted/theirs.txt", "precious");
    const TSnapshot before = Snapshot(Sample());
    TConsolePlatform os(DataFolder());
    const bool passed = Run(os, {"/r", "/simulate", "/q"}) == ecSuccess &&
                        Snapshot(Sample()) == before &&
                        os.Out == Tree.Path("sample/root/a.txt") + kLineBreak;
    return passed ? 0 : 1;
  });
  if (code == 77) GTEST_SKIP() << "this machine does not allow the mount";
  EXPECT_EQ(code, 0);
}
#endif

}  // namespace
