// The console program end to end, in process: real trees, captured streams, exit codes.
#include "console_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>

#include "folders.h"
#include "support/native_text.h"
#include "support/root_spellings.h"
#include "support/row_name.h"
#include "support/console_platform.h"
#if !defined(_WIN32)
#include "support/fifo.h"
#endif
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

// The console's platform with every service that could list or change the disk refused and
// counted.
class TArmouredPlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  int Calls = 0;
  std::unique_ptr<TListing> OpenListing(const TEntryRef&, TListingOpen& result) override {
    result = loFailed;
    return Refused(nullptr);
  }
  bool NativeDelete(const TEntryRef&) override { return Refused(false); }
  bool ShellDelete(const TEntryRef&) override { return Refused(false); }
  bool ScheduleDeleteAtReboot(const TEntryRef&) override { return Refused(false); }
  bool Rename(const TEntryRef&, const NativeString&) override { return Refused(false); }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef&) override {
    return Refused(nullptr);
  }
  bool RemoveFolder(const TEntryRef&) override { return Refused(false); }

private:
  // A template because the refusals differ in type: false for the calls that return bool, nullptr
  // for those that return an owning pointer.
  template <typename T>
  T Refused(T result) {
    ++Calls;
    return result;
  }
};

// The console's platform, unable to list any folder named "locked".
class TLockedPlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOpen& result) override {
    if (ExtractFileName(f.Path()) != N("locked")) return TConsolePlatform::OpenListing(f, result);
    result = loFailed;
    return nullptr;
  }
};

class ConsoleRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    FOldDirectory = fs::current_path();
    Tree.MakeFolder("cwd");
    Tree.MakeFolder("root");
    fs::current_path(Tree.FsPath("cwd"));  // where the pattern files are looked up
  }
  // Runs before the members are destroyed, so the tree is no longer the current folder when it
  // goes, and it also runs after a failed assertion.
  void TearDown() override { fs::current_path(FOldDirectory); }

  TExitCode Run(const std::vector<std::string>& switches) {
    std::vector<NativeString> parameters{N("/path"), Tree.Path("root")};
    for (const std::string& s : switches) parameters.push_back(N(s));
    return RunConsole(Os, parameters);
  }
  static std::string Summary(int deleted, int processed, int folders, int failed,
                             int unlisted = 0, int notOverwritten = 0) {
    const auto n = [](int v) { return std::to_string(v); };
    std::string summary =
        Lines({"", "---<<< Operation Complete >>>---", "", "Elapsed Time: (0) Seconds", "",
               ("Files Deleted: (" + n(deleted) + ")").c_str(),
               ("Files Processed: (" + n(processed) + ")").c_str(),
               ("Folders Processed: (" + n(folders) + ")").c_str(),
               ("Failed Deletions: (" + n(failed) + ")").c_str()});
    if (notOverwritten != 0)
      summary += Lines({("Deleted without Overwriting: (" + n(notOverwritten) + ")").c_str()});
    if (unlisted != 0) summary += Lines({("Folders not Listed: (" + n(unlisted) + ")").c_str()});
    return summary + Lines({""});
  }

  TTempTree Tree;
  // The "data" folder is named here but not created, so a test can tell from its existence whether
  // the run wrote a report.
  TConsolePlatform Os{Tree.Path("data") + kPathSeparator};

private:
  fs::path FOldDirectory;
};

TEST_F(ConsoleRunTest, NoParametersDoesNothing) {
  Tree.WriteFile("root/a");
  EXPECT_EQ(RunConsole(Os, {}), ecSuccess);
  EXPECT_EQ(Os.Out + Os.Err, "");
  // No parameters means the program ends before it asks for any privilege.
  EXPECT_TRUE(Os.Privileges.empty());
  EXPECT_TRUE(Tree.Exists("root/a"));
}

TEST_F(ConsoleRunTest, EmptyFolderIsRemovedAndSummarised) {
  EXPECT_EQ(Run({}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root"));
  // The root counts as a folder processed, hence 1 although it held nothing.
  EXPECT_EQ(Os.Out, Summary(0, 0, 1, 0));
  EXPECT_EQ(Os.Privileges.size(), 101u);  // every privilege number from 0 to 100
}

TEST_F(ConsoleRunTest, RecursiveRunEmptiesTheTreeQuietly) {
  Tree.WriteFile("root/a.txt");
  Tree.WriteFile("root/sub/b.txt");
  EXPECT_EQ(Run({"/r", "/q"}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root"));
  EXPECT_EQ(Os.Out, "");
}

TEST_F(ConsoleRunTest, SkipRootKeepsTheRootAndItsFiles) {
  Tree.WriteFile("root/a.txt");
  Tree.WriteFile("root/sub/b.txt");
  EXPECT_EQ(Run({"/r", "/skiproot"}), ecSuccess);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_FALSE(Tree.Exists("root/sub"));
  // Both files are processed but only sub/b.txt is deleted; the two folders are the root and sub.
  EXPECT_EQ(Os.Out, Summary(1, 2, 2, 0));
}

TEST_F(ConsoleRunTest, EmptyExclusionLineKeepsFilesWithoutExtension) {
  // The file holds one entry, the empty text, which matches the empty extension of README but not
  // ".txt".
  Tree.WriteFile("cwd/exclusions.txt", "\r\n");
  Tree.WriteFile("root/README");
  Tree.WriteFile("root/a.txt");
  EXPECT_EQ(Run({"/q"}), ecSuccess);
  EXPECT_TRUE(Tree.Exists("root/README"));
  EXPECT_FALSE(Tree.Exists("root/a.txt"));
}

TEST_F(ConsoleRunTest, PatternFilesBesideTheProgramAreNotRead) {
  // Puts the file where the platform keeps its data instead of in the current folder; if it were
  // read, a.txt would be kept.
  Tree.WriteFile("data/exclusions.txt", ".txt\n");
  Tree.WriteFile("root/a.txt");
  EXPECT_EQ(Run({"/q"}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root/a.txt"));
}

TEST_F(ConsoleRunTest, WildcardFileSwitchesModeOnOnlyWithAnEntry) {
  Tree.WriteFile("cwd/wildcard.txt", "");
  Tree.WriteFile("root/a.txt");
  EXPECT_EQ(Run({"/q"}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root"));  // empty file: mode off, everything goes

  // The first run removed root, so writing the files below makes it again. A lone line break is
  // one empty entry, which is enough to turn the mode on.
  Tree.WriteFile("cwd/wildcard.txt", "\n");
  Tree.WriteFile("root/a.txt");
  Tree.WriteFile("root/b");
  EXPECT_EQ(Run({"/q"}), ecSuccess);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_FALSE(Tree.Exists("root/b"));  // the empty entry selects files without extension
}

TEST_F(ConsoleRunTest, InvalidMaskStopsTheRunBeforeAnythingIsDeleted) {
  // The first mask is valid and matches a.tmp, so the file stays only if every line is checked
  // before the first deletion.
  Tree.WriteFile("cwd/wildcard.txt", "*.tmp\n[abc\n");
  Tree.WriteFile("root/a.tmp");
  EXPECT_EQ(Run({"/r"}), ecUsageError);
  EXPECT_TRUE(Tree.Exists("root/a.tmp"));
  EXPECT_EQ(Os.Out, "");
  // The search text ends at the bracket, which leaves the position reported after it open.
  EXPECT_NE(Os.Err.find("wildcard.txt line 2: '[abc' is an invalid mask at ("), std::string::npos)
      << Os.Err;
}

// The entry's bytes would reach the terminal: here, a title change and a bell.
TEST_F(ConsoleRunTest, InvalidMaskErrorPrintsTheEntryEscaped) {
  Tree.WriteFile("cwd/exclusions.txt", "\x1b]0;x\a[\n");
  Tree.WriteFile("root/a.tmp");
  EXPECT_EQ(Run({"/r"}), ecUsageError);
  EXPECT_TRUE(Tree.Exists("root/a.tmp"));
  const std::string escaped = kCaseSensitiveNames ? "'\\x1B]0;x\\x07['" : "'<U+001B>]0;x<U+0007>['";
  EXPECT_NE(Os.Err.find("exclusions.txt line 1: " + escaped + " is an invalid mask"),
            std::string::npos) << Os.Err;
  EXPECT_EQ(Os.Err.find_first_of("\x1b\a"), std::string::npos);
}

// The folder named, never the folder around it: a trim that took bytes of 0x80 and above for
// blanks emptied the parent of a folder whose name ends in a letter of another script.
TEST_F(ConsoleRunTest, FolderInAnotherScriptIsEmptiedAndNothingAroundIt) {
  const NativeString named = Tree.Path("root") + kPathSeparator + U(u8"Документы");
  fs::create_directories(fs::path(named) / "sub");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the run starts.
  std::ofstream(fs::path(named) / "sub" / "a.txt") << "x";
  Tree.WriteFile("root/keep.txt");
  EXPECT_EQ(RunConsole(Os, {N("/path"), named, N("/r"), N("/q")}), ecSuccess);
  EXPECT_FALSE(fs::exists(fs::path(named)));
  EXPECT_TRUE(Tree.Exists("root/keep.txt"));
}

#if !defined(_WIN32)
TEST_F(ConsoleRunTest, BlankAtTheEndOfTheNameIsPartOfIt) {
  // The two folders differ only by the blank, so a trimmed name would lead to the wrong one, which
  // exists and would be emptied without an error.
  Tree.WriteFile("root/X /a.txt");
  Tree.WriteFile("root/X/keep.txt");
  EXPECT_EQ(RunConsole(Os, {N("/path"), Tree.Path("root/X "), N("/r"), N("/q")}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root/X "));
  EXPECT_TRUE(Tree.Exists("root/X/keep.txt"));
}
#endif

// A command line not understood, or one that asks for the usage or the version, deletes nothing
// and powers nothing off, whatever stands before it.
struct TNotRunCase {
  const char* Label;
  std::vector<std::string> Switches;
  TExitCode Code;
};

class CommandLineNotRunTest : public ConsoleRunTest,
                              public ::testing::WithParamInterface<TNotRunCase> {};

TEST_P(CommandLineNotRunTest, DeletesNothing) {
  Tree.WriteFile("root/a.txt");
  Tree.WriteFile("root/sub/b.txt");
  std::vector<std::string> switches{"/r", "/shutdown"};
  switches.insert(switches.end(), GetParam().Switches.begin(), GetParam().Switches.end());
  EXPECT_EQ(Run(switches), GetParam().Code);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_TRUE(Tree.Exists("root/sub/b.txt"));
  EXPECT_TRUE(Os.PowerOffFlags.empty());
}

#if !defined(_WIN32)
constexpr TExitCode kGnuSpelling = ecSuccess;
#else
constexpr TExitCode kGnuSpelling = ecUsageError;  // no switch of the Windows program
#endif

const TNotRunCase kNotRunCases[] = {
    {"DryRun", {"--dry-run"}, ecUsageError},
    {"GnuHelp", {"--help"}, kGnuSpelling},
    {"GnuShortHelp", {"-h"}, kGnuSpelling},
    {"GnuVersion", {"--version"}, kGnuSpelling},
    {"Usage", {"/?"}, ecSuccess},
    {"Version", {"/version"}, ecSuccess},
    {"GnuRecurse", {"-r"}, ecUsageError},
    {"DoubledLetter", {"/rr"}, ecUsageError},
    {"ThreadsWord", {"/threads", "abc"}, ecUsageError},
    {"SecdelLevelNine", {"/secdel", "9"}, ecUsageError},
    {"SecondFolder", {"B"}, ecUsageError},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineNotRunTest, ::testing::ValuesIn(kNotRunCases),
                         TRowLabel());

// The root is refused before anything is listed. The platform can neither list nor delete, so
// even a refusal that failed would leave the machine as it was.
TEST_F(ConsoleRunTest, FileSystemRootIsRefusedBeforeAnythingIsListed) {
  TArmouredPlatform os(Tree.Path("data") + kPathSeparator);
  // Only one spelling is run; the parser's own tests go through all of them.
  const NativeString root = MakeRootSpellings(Tree).front();
  EXPECT_EQ(RunConsole(os, {N("/path"), root, N("/r"), N("/shutdown")}), ecUsageError);
  EXPECT_EQ(os.Out, Lines({"", "Error: The Root of the File System is never Emptied!"}));
  EXPECT_EQ(os.Calls, 0);
  // /shutdown was given too, and a refused command line does not reach it.
  EXPECT_TRUE(os.PowerOffFlags.empty());
}

TEST_F(ConsoleRunTest, FailuresGiveTheirOwnExitCodeAndAReport) {
  Tree.WriteFile("root/stuck.txt");
  Tree.WriteFile("root/go.txt");
  class TStuckPlatform : public TConsolePlatform {
  public:
    using TConsolePlatform::TConsolePlatform;
    bool NativeDelete(const TEntryRef& f) override {
      if (ExtractFileName(f.Path()) == N("stuck.txt")) return false;
      return TConsolePlatform::NativeDelete(f);
    }
    bool ShellDelete(const TEntryRef& f) override {
      return ExtractFileName(f.Path()) != N("stuck.txt") && TConsolePlatform::ShellDelete(f);
    }
  } os(Tree.Path("data") + kPathSeparator);
  const TExitCode code =
      RunConsole(os, {N("/path"), Tree.Path("root"), N("/logfail"), N("/q"), N("/shutdown")});
  EXPECT_EQ(code, ecFilesFailed);
  EXPECT_TRUE(Tree.Exists("root/stuck.txt"));
  ASSERT_TRUE(Tree.Exists("data/Failed"));
  EXPECT_EQ(Tree.CountEntries("data/Failed"), 1u);
  EXPECT_EQ(os.PowerOffFlags, (std::vector<std::uint32_t>{12}));
}

TEST_F(ConsoleRunTest, FolderThatCannotBeListedFailsTheRunAndIsReported) {
  Tree.WriteFile("root/a.txt");
  Tree.WriteFile("root/locked/secret.txt");
  TLockedPlatform os(Tree.Path("data") + kPathSeparator);
  EXPECT_EQ(RunConsole(os, {N("/path"), Tree.Path("root"), N("/r"), N("/logfail")}),
            ecFilesFailed);
  EXPECT_TRUE(Tree.Exists("root/locked/secret.txt"));
  EXPECT_EQ(os.Out, Summary(1, 1, 2, 0, 1));  // no file of it was tried
  ASSERT_EQ(Tree.CountEntries("data/Failed"), 1u);
  const fs::path report = fs::directory_iterator(Tree.FsPath("data/Failed"))->path();
  EXPECT_NE(Tree.Read("data/Failed/" + report.filename().string()).find(
                os.ToAnsiText(Tree.Path("root/locked"))),
            std::string::npos);
}

// The console's platform, which cannot open "in use.txt" for overwriting, and whose overwrite of
// "big.txt" runs out of memory at its first write.
class TUnwritablePlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    std::unique_ptr<TOverwriteFile> file = TConsolePlatform::OpenForOverwrite(f);
    if (file && FOpens++ == 0) {
      SetLastError(kAccessDenied);
      return nullptr;
    }
    if (!file || FOpens != 2) return file;
    class TStarvedFile : public TForwardingOverwriteFile {
    public:
      using TForwardingOverwriteFile::TForwardingOverwriteFile;
      TStatus Write(const void*, std::size_t) override { throw std::bad_alloc(); }
    };
    return std::make_unique<TStarvedFile>(std::move(file));
  }

private:
  int FOpens = 0;  // the first open is refused, the second one's writes run out of memory
};

// The four lines of each entry of the one failure report, the time left out: path, code.
std::vector<std::string> ReportEntries(const TTempTree& tree) {
  std::vector<std::string> entries;
  const fs::path report = fs::directory_iterator(tree.FsPath("data/Failed"))->path();
  std::istringstream lines(tree.Read("data/Failed/" + report.filename().string()));
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    all.push_back(line);
  }
  for (std::size_t i = 0; i + 2 < all.size(); i += 4)
    entries.push_back(all[i + 1] + " " + all[i + 2]);
  return entries;
}

std::string HexCode(std::uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

// Files deleted plainly because they could not be overwritten are no deletions as asked: they
// are counted apart, reported with what kept the overwrite from them, and fail the run. None of
// them is left under a temporary name.
TEST_F(ConsoleRunTest, FilesDeletedWithoutOverwritingAreToldApartAndFailTheRun) {
  Tree.WriteFile("root/sub/one.txt", "secret");
  Tree.WriteFile("root/sub/two.txt", "secret");
  Tree.WriteFile("root/sub/three.txt", "secret");
  TUnwritablePlatform os(Tree.Path("data") + kPathSeparator);
  const TExitCode code = RunConsole(
      os, {N("/path"), Tree.Path("root"), N("/r"), N("/secdel"), N("2"), N("/logfail"),
           N("/threads"), N("1")});
  EXPECT_EQ(code, ecFilesFailed);
  EXPECT_EQ(os.Out, Summary(1, 3, 2, 0, 0, 2));
  EXPECT_FALSE(Tree.Exists("root"));  // all gone, no temporary name left behind
  const std::vector<std::string> entries = ReportEntries(Tree);
  ASSERT_EQ(entries.size(), 2u);
  const std::string folder = os.ToAnsiText(Tree.Path("root/sub") + kPathSeparator);
  for (const std::string& entry : entries) EXPECT_EQ(entry.rfind(folder, 0), 0u) << entry;
  EXPECT_NE(entries[0].find(" " + HexCode(kAccessDenied)), std::string::npos) << entries[0];
  EXPECT_NE(entries[1].find(" " + HexCode(kOutOfMemory)), std::string::npos) << entries[1];
}

TEST_F(ConsoleRunTest, FailuresWithoutLogFailWriteNoReport) {
  Tree.WriteFile("root/locked/secret.txt");
  TLockedPlatform os(Tree.Path("data") + kPathSeparator);
  EXPECT_EQ(RunConsole(os, {N("/path"), Tree.Path("root"), N("/r"), N("/q")}), ecFilesFailed);
  // The failure shows in the exit code alone; without /logfail not even the folder for reports is
  // created.
  EXPECT_FALSE(Tree.Exists("data"));
}

TEST_F(ConsoleRunTest, LogFailWithoutFailuresWritesNoReport) {
  Tree.WriteFile("root/a.txt");
  EXPECT_EQ(Run({"/q", "/logfail"}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("data"));
  EXPECT_TRUE(Os.PowerOffFlags.empty());
}

// With no home folder known there is nowhere for the report: found only at the end, the report
// of what failed would be lost, so nothing is deleted.
TEST_F(ConsoleRunTest, LogFailWithoutAReportFolderDeletesNothing) {
  Tree.WriteFile("root/a.txt");
  TConsolePlatform os{NativeString()};
  EXPECT_EQ(RunConsole(os, {N("/path"), Tree.Path("root"), N("/logfail")}), ecRunError);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_NE(os.Err.find("/logfail"), std::string::npos);
  EXPECT_EQ(os.Out, "");
}

// A pattern file is read only when it is a regular file of at most 64 MiB. Each maker returns
// what must live while the program runs.
struct TUnreadableCase {
  // Make prepares the file and may return an object to be kept alive. A shared_ptr<void> can hold
  // any type and still destroys it properly, and it is empty where the file on disk is enough.
  const char* Label;
  std::function<std::shared_ptr<void>(const TTempTree&)> Make;
};

std::function<std::shared_ptr<void>(const TTempTree&)> Writes(std::string relative,
                                                              std::string bytes) {
  return [relative, bytes](const TTempTree& tree) {
    tree.WriteFile(relative, bytes);
    return std::shared_ptr<void>();
  };
}

const TUnreadableCase kUnreadableCases[] = {
    {"Folder", [](const TTempTree& tree) {
       tree.MakeFolder("cwd/exclusions.txt");
       return std::shared_ptr<void>();
     }},
    {"LargerThanTheCap", [](const TTempTree& tree) {
       tree.WriteFile("cwd/wildcard.txt");
       fs::resize_file(tree.FsPath("cwd/wildcard.txt"), (64 << 20) + 1);  // sparse
       return std::shared_ptr<void>();
     }},
    // Text in an encoding not read: read as 8-bit text, its masks held NULs and kept nothing.
    {"Utf32WithMark", Writes("cwd/exclusions.txt",
                             std::string("\xFF\xFE\0\0.\0\0\0t\0\0\0x\0\0\0t\0\0\0", 20))},
    {"Utf32BigEndianWithMark", Writes("cwd/exclusions.txt",
                                      std::string("\0\0\xFE\xFF\0\0\0.\0\0\0t\0\0\0x\0\0\0t", 20))},
    {"Utf16WithoutMark", Writes("cwd/exclusions.txt", std::string(".\0t\0x\0t\0", 8))},
    {"NulIn8BitText", Writes("cwd/wildcard.txt", std::string(".tmp\n\0\n", 7))},
#if !defined(_WIN32)
    {"Fifo", [](const TTempTree& tree) {
       return std::shared_ptr<void>(std::make_shared<TWaitingFifo>(tree.FsPath("cwd/exclusions.txt")));
     }},
    {"Device", [](const TTempTree& tree) {
       fs::create_symlink("/dev/null", tree.FsPath("cwd/wildcard.txt"));
       return std::shared_ptr<void>();
     }},
#endif
};

class UnreadablePatternFileTest : public ConsoleRunTest,
                                  public ::testing::WithParamInterface<TUnreadableCase> {};

TEST_P(UnreadablePatternFileTest, IsARunErrorWithoutAWaitAndDeletesNothing) {
  // Held until the end of the test, because what the maker started must still be there while the
  // program runs.
  const std::shared_ptr<void> keep = GetParam().Make(Tree);
  Tree.WriteFile("root/a.txt");
  // Not the usage code that a bad mask gives: here the file could not be read at all.
  EXPECT_EQ(Run({"/q", "/r"}), ecRunError);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_EQ(Os.Out, "");
  EXPECT_NE(Os.Err.find("Cannot read the pattern file"), std::string::npos) << Os.Err;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePatternFileTest, ::testing::ValuesIn(kUnreadableCases),
                         TRowLabel());

#if !defined(_WIN32)
TEST_F(ConsoleRunTest, UnreadablePatternFileIsARunErrorAndDeletesNothing) {
  // The link's target does not exist, yet the name does, so this must not be taken for the
  // ordinary case of no pattern file.
  fs::create_symlink(Tree.FsPath("nowhere"), Tree.FsPath("cwd/exclusions.txt"));
  Tree.WriteFile("root/a.txt");
  EXPECT_EQ(Run({"/q", "/shutdown"}), ecRunError);
  EXPECT_TRUE(Tree.Exists("root/a.txt"));
  EXPECT_NE(Os.Err.find("exclusions.txt"), std::string::npos);
  // Unlike failed deletions, an unreadable pattern file also cancels /shutdown.
  EXPECT_TRUE(Os.PowerOffFlags.empty());
}
#endif

// The console's platform, interrupted as by Ctrl+C at the first delete or overwrite it is asked
// for: the delete itself goes through, the overwrite meets the interrupt before its first write.
class TInterruptingPlatform : public TConsolePlatform {
public:
  using TConsolePlatform::TConsolePlatform;
  bool NativeDelete(const TEntryRef& f) override {
    // The file is deleted before the flag is set, so the run must still count it as deleted.
    const bool deleted = TConsolePlatform::NativeDelete(f);
    Interrupt.store(true);
    return deleted;
  }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    // Set before the file is opened, so the overwrite that follows finds the interrupt already
    // there.
    Interrupt.store(true);
    return TConsolePlatform::OpenForOverwrite(f);
  }
  // Atomic because the run watches it through the pointer handed to RunConsole while a delete sets
  // it.
  std::atomic<bool> Interrupt{false};
};

// The files under `folder`, each by its path relative to it.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).generic_string());
  return names;
}

// Deleted is the number of files that go before the run stops: the plain delete of the file in
// hand goes through, the overwrite of it does not.
struct TInterruptCase { const char* Label; std::vector<const char*> Switches; int Deleted; };
const TInterruptCase kInterruptCases[] = {{"Standard", {}, 1}, {"Overwrite", {"/secdel", "4"}, 0}};

class ConsoleInterruptTest : public ConsoleRunTest,
                             public ::testing::WithParamInterface<TInterruptCase> {};

// The file in hand is finished (deleted, or its overwrite ended and the file put back under its
// name); nothing else is touched or failed, the progress line is erased, and the folder and the
// computer stay.
TEST_P(ConsoleInterruptTest, RunStopsAtTheNextFileKeepsItsFolderAndDoesNotPowerOff) {
  for (const char* name : {"a.txt", "b.txt", "sub/c.txt", "sub/d.txt"})
    Tree.WriteFile(std::string("root/") + name);
  TInterruptingPlatform os(Tree.Path("data") + kPathSeparator);
  os.Columns = 80;  // a terminal: the progress line is drawn, and must be gone before the summary
  // One thread keeps the counts exact: with several, more than one file could be in hand when the
  // interrupt comes.
  std::vector<NativeString> parameters{N("/path"), Tree.Path("root"), N("/r"), N("/threads"),
                                       N("1"), N("/logfail"), N("/shutdown")};
  for (const char* word : GetParam().Switches) parameters.push_back(N(word));
  EXPECT_EQ(RunConsole(os, parameters, &os.Interrupt), ecInterrupted);
  const std::vector<std::string> left = FilesIn(Tree.FsPath("root"));
  // Of the four files three are left after a plain delete and all four after an overwrite.
  EXPECT_EQ(left.size(), 4u - static_cast<unsigned>(GetParam().Deleted));
  // WriteFile puts "x" into each file, so this shows both that no content was overwritten and that
  // each file has its own name again.
  for (const std::string& name : left) EXPECT_EQ(Tree.Read("root/" + name), "x") << name;
  // These lines are the same for both methods: the file in hand counts as processed even where it
  // was not deleted, and it does not count as failed.
  for (const char* line : {"Files Processed: (1)", "Failed Deletions: (0)",
                           "Run Interrupted: files not reached were left as they were"})
    EXPECT_NE(os.Out.find(line), std::string::npos) << os.Out;
  EXPECT_NE(os.Out.find("Files Deleted: (" + std::to_string(GetParam().Deleted) + ")"),
            std::string::npos) << os.Out;
  // The progress line goes to the error stream. A carriage return at the end leaves the cursor at
  // the start of the line for the summary.
  EXPECT_TRUE(os.Err.empty() || os.Err.back() == '\r') << os.Err;
  EXPECT_TRUE(Tree.Exists("root"));
  EXPECT_FALSE(Tree.Exists("data"));  // nothing failed: no report
  EXPECT_TRUE(os.PowerOffFlags.empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, ConsoleInterruptTest, ::testing::ValuesIn(kInterruptCases),
                         TRowLabel());

// After an interrupt no folder is removed, not even the one the run has just emptied.
TEST_F(ConsoleRunTest, InterruptedRunRemovesNoFolder) {
  // The only file is the one in hand, so sub is empty when the interrupt comes and would otherwise
  // be removed.
  Tree.WriteFile("root/sub/only.txt");
  TInterruptingPlatform os(Tree.Path("data") + kPathSeparator);
  EXPECT_EQ(RunConsole(os, {N("/path"), Tree.Path("root"), N("/r"), N("/threads"), N("1")},
                       &os.Interrupt),
            ecInterrupted);
  EXPECT_FALSE(Tree.Exists("root/sub/only.txt"));
  EXPECT_TRUE(Tree.Exists("root/sub"));
}

TEST_F(ConsoleRunTest, RunNotInterruptedEndsAsBefore) {
  Tree.WriteFile("root/a.txt");
  // Handing over a flag that is never set must not change the run: the usual summary, the folder
  // removed and one power-off call.
  const std::atomic<bool> interrupt{false};
  EXPECT_EQ(RunConsole(Os, {N("/path"), Tree.Path("root"), N("/shutdown")}, &interrupt),
            ecSuccess);
  EXPECT_EQ(Os.Out, Summary(1, 1, 1, 0));
  EXPECT_FALSE(Tree.Exists("root"));
  EXPECT_EQ(Os.PowerOffFlags.size(), 1u);
}

}  // namespace
