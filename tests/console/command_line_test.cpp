#include "command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "ascii_text.h"
#include "folders.h"
#include "support/exact_entries.h"
#include "support/native_text.h"
#include "support/root_spellings.h"
#include "support/console_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

// An empty Value means the text must be refused, which is not the same as 0, the reading of a text
// without usable digits.
struct TNumberCase {
  const char* Label;
  std::string Text;
  std::optional<std::uint64_t> Value;
};

// 2^64 - 1, that is 18446744073709551615. Adding one to it wraps to 0, which is why the text of
// the next number is written out by hand wherever a test needs it.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

class ReadNumberTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(ReadNumberTest, ReadsTheWholeText) {
  EXPECT_EQ(ReadNumber(N(GetParam().Text)), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReadNumberTest, ::testing::Values(
    TNumberCase{"Decimal", "1234", 1234},
    TNumberCase{"LeadingSpaces", "  42", 42},
    TNumberCase{"Plus", "+7", 7},
    TNumberCase{"MinusIsRefused", "-1", std::nullopt},
    TNumberCase{"MinusZero", "-0", 0},
    TNumberCase{"MinusWord", "-many", std::nullopt},
    TNumberCase{"HexZeroX", "0x400", 1024},
    TNumberCase{"HexCapitalX", "0X1f", 31},
    TNumberCase{"HexDollar", "$FF", 255},
    TNumberCase{"HexBareX", "xa", 10},
    TNumberCase{"LettersAfterTheDigits", "12abc", std::nullopt},
    TNumberCase{"HexThenG", "0x1g", std::nullopt},
    TNumberCase{"BlankAfterTheDigits", "42 ", std::nullopt},
    TNumberCase{"Word", "many", std::nullopt},
    TNumberCase{"Empty", "", std::nullopt},
    TNumberCase{"BlanksOnly", "  ", std::nullopt},
    TNumberCase{"SignAlone", "+", std::nullopt},
    TNumberCase{"HexPrefixAlone", "0x", std::nullopt},
    TNumberCase{"DollarAlone", "$", std::nullopt},
    TNumberCase{"ZeroAlone", "0", 0},
    TNumberCase{"BeyondThirtyTwoBits", "4294967297", 4294967297u},
    TNumberCase{"LargestSixtyFourBits", "18446744073709551615", kLargest},
    TNumberCase{"BeyondSixtyFourBits", "18446744073709551616", std::nullopt},
    TNumberCase{"FarBeyondThenLetters", "99999999999999999999999abc", std::nullopt},
    TNumberCase{"HexLargest", "$FFFFFFFFFFFFFFFF", kLargest},
    TNumberCase{"HexBeyondSixtyFourBits", "0x10000000000000000", std::nullopt}),
    TRowLabel());

class CommandLineTest : public ::testing::Test {
protected:
  TParseResult Parse(std::vector<std::string> parameters) {
    std::vector<NativeString> native;
    for (const std::string& p : parameters) native.push_back(p == "{dir}" ? Tree.Path("") : N(p));
    return ParseCommandLine(Os, Streams, native, Settings);
  }
  TTempTree Tree;
  TConsolePlatform Os{Tree.Root()};
  TStandardStreams Streams{Os};
  TConsoleSettings Settings;
};

TEST_F(CommandLineTest, UsageScreenIsExact) {
  const TParseResult result = Parse({"/HELP"});
  EXPECT_FALSE(result.Proceed);
  EXPECT_EQ(result.ExitCode, ecSuccess);
#if !defined(_WIN32)
  const std::string helpAndVersion = Lines({
      "--help, -h - displays this message",
      "/version, --version - displays the program's name and version"});
#else
  const std::string helpAndVersion = Lines({"/version - displays the program's name and version"});
#endif
  EXPECT_EQ(Os.Out, Lines({
      "",
      "=====================================",
      "Quellix Commandline Usage:",
      "=====================================",
      "",
      "/? - displays this message"}) + helpAndVersion + Lines({
      "/q - quiet mode (non-verbose). Verbose mode is set to default",
      "/r - recurse child directories during file deletion",
      "/path - full path of folder to initiate deletion",
      "/secdel <n> - securely deletes a file by overwriting it by N level (1 to 4)",
      "/shutdown - powers off the computer when the program has finished",
      "/skiproot - don't delete files in the main/root directory",
      "/bootdel - files are only deleted on reboot",
      "/ageday <n> - filter option to ONLY delete files older than N Days",
      "/agehour <n> - filter option to ONLY delete files older than N Hours",
      "/lastmodify <n> - filter option to ONLY delete files NOT modified within the last N Days",
      "/sizebig <n> - filter option to ONLY delete files larger than N Bytes in size",
      "/sizesmall <n> - filter option to ONLY delete files smaller than N Bytes in size",
      "/logfail - log unsuccessful file deletions to a log file",
      "/threads <n> - deletes with N threads at once (default: one per core it may use; 32 on a "
      "network share; more while they wait)",
      "/simulate - lists the files that would be deleted, one per line, and deletes nothing",
      ""}));
}

// Each spelling people type for the usage screen or the version answers with it and exit code 0
// wherever a switch may stand, before the folder or any other switch is judged.
TEST_F(CommandLineTest, HelpAndVersionSpellingsAnswerAnywhere) {
#if !defined(_WIN32)
  const std::string version = Lines({"quellixcmd (Quellix) " QUELLIX_ABOUT_BOX_VERSION});
  const std::vector<std::string> usage = {"/?", "/help", "--help", "-h", "--HELP"};
  const std::vector<std::string> versions = {"/version", "/VERSION", "--version"};
#else
  const std::string version = Lines({"QuellixCmd (Quellix) " QUELLIX_ABOUT_BOX_VERSION});
  const std::vector<std::string> usage = {"/?", "/help"};
  const std::vector<std::string> versions = {"/version", "/Version"};
#endif
  const std::vector<std::vector<std::string>> before = {
      {}, {"/path", "{dir}"}, {"/path", "{dir}", "/r", "/threads", "2"},
      {"/path", "{dir}", "--dry-run"}, {"/path", "/no/such/folder/here"}, {"/q"}};
  const auto answers = [&](const std::string& spelling, const std::string& expected) {
    for (std::vector<std::string> parameters : before) {
      parameters.push_back(spelling);
      Os.Out.clear();
      const TParseResult result = Parse(parameters);
      EXPECT_FALSE(result.Proceed) << spelling << " after " << parameters.size() - 1;
      EXPECT_EQ(result.ExitCode, ecSuccess) << spelling << " after " << parameters.size() - 1;
      EXPECT_EQ(Os.Out, expected) << spelling;
    }
  };
  std::string usageScreen;
  {
    TConsolePlatform os{Tree.Root()};
    TStandardStreams streams(os);
    PrintUsage(streams);
    usageScreen = os.Out;
  }
  for (const std::string& spelling : usage) answers(spelling, usageScreen);
  for (const std::string& spelling : versions) answers(spelling, version);
  Os.Out.clear();
  EXPECT_FALSE(Parse({"/path", "{dir}", "/version", "/?"}).Proceed);
  EXPECT_EQ(Os.Out, version);  // the first one answers, alone
}

// Message is the single line expected after an empty one; the exit code is the same for all rows
// and so is not part of a row.
struct TErrorCase {
  const char* Label;
  std::vector<std::string> Parameters;
  const char* Message;
};

class CommandLineErrorTest : public CommandLineTest,
                             public ::testing::WithParamInterface<TErrorCase> {};

// Comparing all of Out also shows that an error is printed once and without the usage screen. The
// row with /q before the bad number shows that quiet mode does not silence it.
TEST_P(CommandLineErrorTest, PrintsTheErrorAndEndsWithTheUsageCode) {
  const TParseResult result = Parse(GetParam().Parameters);
  EXPECT_FALSE(result.Proceed);
  EXPECT_EQ(result.ExitCode, ecUsageError);
  EXPECT_EQ(Os.Out, Lines({"", GetParam().Message}));
}

const TErrorCase kErrorCases[] = {
    {"PathNotFirst", {"/r", "/path", "{dir}"},
               "Error: /path <folder> is Expected as the First Parameter!"},
    {"PathAlone", {"/path"}, "Error: Directory not Found!"},
    {"MissingFolder", {"/path", "/no/such/folder/here"}, "Error: Directory not Found!"},
    {"BlankFolder", {"/path", "   "}, "Error: Directory not Found!"},
    {"AgedayBeyondItsField", {"/path", "{dir}", "/ageday", "3000000000"},
               "Error: /ageday <n> must be a Number from 0 to 2147483647!"},
    {"LastmodifyBeyondItsField", {"/path", "{dir}", "/lastmodify", "4294967296"},
               "Error: /lastmodify <n> must be a Number from 0 to 4294967295!"},
    {"AgehourNegative", {"/path", "{dir}", "/agehour", "-5"},
               "Error: /agehour <n> must be a Number from 0 to 4294967295!"},
    {"SizesmallNegative", {"/path", "{dir}", "/q", "/sizesmall", "-1"},
               "Error: /sizesmall <n> must be a Number from 0 to 18446744073709551615!"},
    {"SizebigBeyondSixtyFourBits", {"/path", "{dir}", "/sizebig", "0x1ffffffffffffffff"},
               "Error: /sizebig <n> must be a Number from 0 to 18446744073709551615!"},
    {"SecdelNegative", {"/path", "{dir}", "/SECDEL", "-2"},
               "Error: /secdel <n> must be a Number from 1 to 4!"},
    {"ThreadsBeyondTheMost", {"/path", "{dir}", "/threads", "65"},
               "Error: /threads <n> must be a Number from 0 to 64!"},
    // Each parameter after the folder is a switch the program knows, with a valid value.
    {"DryRunIsNoSwitch", {"/path", "{dir}", "--dry-run"},
               "Error: Unknown Switch \"--dry-run\" (/? shows the Usage)!"},
    {"GnuRecurseIsNoSwitch", {"/path", "{dir}", "-r"},
               "Error: Unknown Switch \"-r\" (/? shows the Usage)!"},
    {"DoubledLetter", {"/path", "{dir}", "/rr"},
               "Error: Unknown Switch \"/rr\" (/? shows the Usage)!"},
    {"SecondFolder", {"/path", "{dir}", "B"},
               "Error: Unknown Switch \"B\" (/? shows the Usage)!"},
    {"PathAgain", {"/path", "{dir}", "/r", "/PATH", "{dir}"},
               "Error: Unknown Switch \"/PATH\" (/? shows the Usage)!"},
    {"UnknownAmongKnown", {"/path", "{dir}", "/R", "/Q", "/bogus", "/LogFail"},
               "Error: Unknown Switch \"/bogus\" (/? shows the Usage)!"},
    {"EmptyParameter", {"/path", "{dir}", "/q", ""},
               "Error: Unknown Switch \"\" (/? shows the Usage)!"},
    {"FirstFaultIsNamed", {"/path", "{dir}", "/threads", "2", "-x", "/secdel", "9"},
               "Error: Unknown Switch \"-x\" (/? shows the Usage)!"},
    {"NegativeAfterAFlag", {"/path", "{dir}", "/q", "-1", "/r"},
               "Error: Unknown Switch \"-1\" (/? shows the Usage)!"},
    {"ThreadsWord", {"/path", "{dir}", "/threads", "abc"},
               "Error: /threads <n> must be a Number from 0 to 64!"},
    {"ThreadsMissing", {"/path", "{dir}", "/r", "/threads"},
               "Error: /threads <n> must be a Number from 0 to 64!"},
    {"SecdelLevelNine", {"/path", "{dir}", "/secdel", "9"},
               "Error: /secdel <n> must be a Number from 1 to 4!"},
    {"SecdelLevelZero", {"/path", "{dir}", "/secdel", "0"},
               "Error: /secdel <n> must be a Number from 1 to 4!"},
    {"SecdelLast", {"/path", "{dir}", "/secdel"},
               "Error: /secdel <n> must be a Number from 1 to 4!"},
    {"AgedayWord", {"/path", "{dir}", "/ageday", "old"},
               "Error: /ageday <n> must be a Number from 0 to 2147483647!"},
    {"SizebigWithAUnit", {"/path", "{dir}", "/sizebig", "10M"},
               "Error: /sizebig <n> must be a Number from 0 to 18446744073709551615!"},
    // The parameter after a number switch is its value, never a switch of its own.
    {"SwitchAsAValue", {"/path", "{dir}", "/agehour", "/q"},
               "Error: /agehour <n> must be a Number from 0 to 4294967295!"},
    {"HelpAsAValue", {"/path", "{dir}", "/lastmodify", "/?"},
               "Error: /lastmodify <n> must be a Number from 0 to 4294967295!"},
    // Printed escaped: a parameter cannot move the cursor, retitle the terminal or make two lines.
#if !defined(_WIN32)
    {"EscapeSequence", {"/path", "{dir}", "\x1b]0;owned\x07\x1b[2J"},
               "Error: Unknown Switch \"\\x1B]0;owned\\x07\\x1B[2J\" (/? shows the Usage)!"},
    {"LineBreak", {"/path", "{dir}", "/r\nError: fine"},
               "Error: Unknown Switch \"/r\\nError: fine\" (/? shows the Usage)!"},
#else
    {"EscapeSequence", {"/path", "{dir}", "\x1b]0;owned\x07\x1b[2J"},
               "Error: Unknown Switch \"<U+001B>]0;owned<U+0007><U+001B>[2J\""
               " (/? shows the Usage)!"},
    {"LineBreak", {"/path", "{dir}", "/r\nError: fine"},
               "Error: Unknown Switch \"/r<U+000A>Error: fine\" (/? shows the Usage)!"},
    // The GNU spellings are Linux's only.
    {"GnuHelpOnWindows", {"/path", "{dir}", "--help"},
               "Error: Unknown Switch \"--help\" (/? shows the Usage)!"},
    {"GnuShortHelpOnWindows", {"/path", "{dir}", "-h"},
               "Error: Unknown Switch \"-h\" (/? shows the Usage)!"},
    {"GnuVersionOnWindows", {"/path", "{dir}", "--version"},
               "Error: Unknown Switch \"--version\" (/? shows the Usage)!"},
#endif
    {"UnknownBeforeAMissingFolder", {"/path", "/no/such/folder/here", "--dry-run"},
               "Error: Directory not Found!"},
};

INSTANTIATE_TEST_SUITE_P(Errors, CommandLineErrorTest, ::testing::ValuesIn(kErrorCases),
                         TRowLabel());

// Read from the parser's own table, so that a switch added later meets the same rule.
TEST_F(CommandLineTest, EveryNumberSwitchTakesItsRangeAndNothingElse) {
  int numberSwitches = 0;
  const auto proceeds = [&](const NativeString& name, std::vector<NativeString> value) {
    std::vector<NativeString> parameters{N("/path"), Tree.Root(), name};
    parameters.insert(parameters.end(), value.begin(), value.end());
    TConsoleSettings settings;
    const TParseResult result = ParseCommandLine(Os, Streams, parameters, settings);
    EXPECT_EQ(result.ExitCode, result.Proceed ? ecSuccess : ecUsageError) << Os.ToAnsiText(name);
    return result.Proceed;
  };
  for (const TSwitchInfo& option : KnownSwitches()) {
    if (option.Largest == 0) continue;
    ++numberSwitches;
    const NativeString name = option.Name;
    const NativeString oneMore =
        option.Largest == kLargest ? N("18446744073709551616") : NativeNumber(option.Largest + 1);
    EXPECT_TRUE(proceeds(name, {NativeNumber(option.Largest)})) << Os.ToAnsiText(name);
    EXPECT_TRUE(proceeds(name, {NativeNumber(option.Smallest)})) << Os.ToAnsiText(name);
    EXPECT_FALSE(proceeds(name, {oneMore})) << Os.ToAnsiText(name);
    if (option.Smallest > 0) {
      EXPECT_FALSE(proceeds(name, {NativeNumber(option.Smallest - 1)})) << Os.ToAnsiText(name);
    }
    EXPECT_FALSE(proceeds(name, {})) << Os.ToAnsiText(name);
    EXPECT_FALSE(proceeds(name, {NativeNumber(option.Smallest) + N("x")})) << Os.ToAnsiText(name);
    EXPECT_FALSE(proceeds(name, {N("/r")})) << Os.ToAnsiText(name);
  }
  EXPECT_GE(numberSwitches, 7);  // /secdel, /threads, /ageday, /agehour, /lastmodify, /size...
}

TEST_F(CommandLineTest, FolderEndsInOneSeparator) {
  ASSERT_TRUE(ParseCommandLine(Os, Streams, {N("/PATH"), Tree.Path("")}, Settings).Proceed);
  EXPECT_EQ(Settings.Walk.RootFolder, Tree.Root());
  TConsoleSettings again;
  ParseCommandLine(Os, Streams, {N("/path"), Tree.Root()}, again);
  EXPECT_EQ(again.Walk.RootFolder, Tree.Root());
}

// Folder names that a trim over signed bytes would have cut, and (POSIX) names whose blanks are
// their own; each is created beside its trimmed namesake where the platform can hold both.
struct TNameCase {
  const char* Label;
  NativeString Name;
};

// Adds the row to the command line fixture, so each name gets a new tree, platform and settings
// object.
class CommandLineFolderNameTest : public CommandLineTest,
                                  public ::testing::WithParamInterface<TNameCase> {};

TEST_P(CommandLineFolderNameTest, FolderIsTheOneNamed) {
  const NativeString named = Tree.Root() + GetParam().Name;
  std::filesystem::create_directories(std::filesystem::path(named));
  std::filesystem::create_directories(std::filesystem::path(TrimBlanksAndControls(named)));
  ASSERT_TRUE(ParseCommandLine(Os, Streams, {N("/path"), named}, Settings).Proceed) << Os.Out;
  EXPECT_EQ(Settings.Walk.RootFolder, named + kPathSeparator);
}

// In UTF-8 the last byte of the no-break space is 0xA0, which is -96 as a signed char and so below
// the blank's 32; the last letters of the other two names end in such bytes too. The names with
// blanks are left out on Windows, where the file system interface drops a blank at the end and
// does not take a tab.
const TNameCase kNameCases[] = {
    {"Cyrillic", U(u8"Документы")},
    {"Accented", U(u8"café")},
    {"NoBreakSpaceAtTheEnd", U(u8"x\u00A0")},
#if !defined(_WIN32)
    {"BlankAtTheEnd", N("X ")},
    {"BlanksAtBothEnds", N(" X \t")},
#endif
};

INSTANTIATE_TEST_SUITE_P(Names, CommandLineFolderNameTest, ::testing::ValuesIn(kNameCases),
                         TRowLabel());

// How a case types its folder: the tree's full path of the name, its `\\?\` form, the name alone
// from the tree as the current folder, or (Windows) the drive's colon and the name, from there.
enum TTypedForm { tfFull, tfLong, tfRelative, tfDriveRelative };

struct TNamedFolderCase {
  const char* Label;
  std::vector<std::string> Folders;   // made in the tree with exactly these names
  TTypedForm Form;
  std::string Typed;                  // the name, '/'-separated, in the form above
  std::optional<std::string> Walked;  // the folder of the tree that is walked; none: not found
};

class TCurrentFolder {
public:
  explicit TCurrentFolder(const std::filesystem::path& folder)
      : FBefore(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TCurrentFolder() { std::filesystem::current_path(FBefore); }

private:
  std::filesystem::path FBefore;
};

class CommandLineNamedFolderTest : public CommandLineTest,
                                   public ::testing::WithParamInterface<TNamedFolderCase> {
protected:
  NativeString Typed(const TNamedFolderCase& c) const {
    const NativeString relative = std::filesystem::path(c.Typed).make_preferred().native();
    switch (c.Form) {
      case tfFull: return Tree.Path(c.Typed);
      case tfLong: return N("\\\\?\\") + Tree.Path(c.Typed);
      case tfRelative: return relative;
      case tfDriveRelative: return Tree.Root().substr(0, 2) + relative;
    }
    return NativeString();
  }
  // A relative name stays relative on POSIX, where the one current folder cannot change under
  // the walk; on Windows it is made full.
  NativeString Walked(const TNamedFolderCase& c) const {
    if (kPathSeparator == '/' && c.Form == tfRelative) return N(*c.Walked) + kPathSeparator;
    return (c.Form == tfLong ? N("\\\\?\\") : NativeString()) + Tree.Path(*c.Walked) + kPathSeparator;
  }
};

TEST_P(CommandLineNamedFolderTest, IsTheFolderTheSystemReads) {
  const TNamedFolderCase& c = GetParam();
  TExactEntries folders(Tree);
  if (const std::string why = folders.MakeFolders(c.Folders); !why.empty()) GTEST_SKIP() << why;
  const TCurrentFolder current(Tree.FsPath(""));
  const TParseResult result = ParseCommandLine(Os, Streams, {N("/path"), Typed(c), N("/r")}, Settings);
  if (!c.Walked) {
    EXPECT_FALSE(result.Proceed) << Os.ToAnsiText(Settings.Walk.RootFolder);
    EXPECT_EQ(Os.Out, Lines({"", "Error: Directory not Found!"}));
    return;
  }
  ASSERT_TRUE(result.Proceed) << Os.Out;
  EXPECT_TRUE(SameTextAscii(Settings.Walk.RootFolder, Walked(c)))
      << Os.ToAnsiText(Settings.Walk.RootFolder) << " is not " << Os.ToAnsiText(Walked(c));
}

const TNamedFolderCase kNamedFolderCases[] = {
    {"LeadingBlankKept", {" lead", "lead"}, tfRelative, " lead", " lead"},
    // The folder is never read as a switch, whatever it is named.
    {"NamedLikeTheShortHelp", {"-h"}, tfRelative, "-h", "-h"},
    {"NamedLikeTheVersion", {"--version"}, tfRelative, "--version", "--version"},
    {"NamedLikeAnUnknownSwitch", {"--dry-run"}, tfRelative, "--dry-run", "--dry-run"},
    {"LeadingBlankOfAMissingFolder", {"lead"}, tfRelative, " lead", std::nullopt},
    {"LeadingTabOfAMissingFolder", {"tree"}, tfRelative, "\ttree", std::nullopt},
    {"TrailingTabOfAMissingFolder", {"tree"}, tfFull, "tree\t", std::nullopt},
    {"TrailingLineBreakOfAMissingFolder", {"tree"}, tfFull, "tree\r\n", std::nullopt},
    // Windows would read the folder above, which no one names that way; on POSIX no folder " ".
    {"LastNameOfBlanksOnly", {"tree"}, tfFull, "tree/ ", std::nullopt},
#if defined(_WIN32)
    {"PlainTrailingBlankDropped", {"tree", "tree "}, tfFull, "tree ", "tree"},
    {"PlainTrailingDotsAndBlanksDropped", {"tree"}, tfFull, "tree. .", "tree"},
    {"PlainFinalSeparatorKeepsTheBlank", {"tree", "tree "}, tfFull, "tree /", "tree "},
    {"LongTrailingBlankKept", {"tree", "tree "}, tfLong, "tree ", "tree "},
    {"LongTrailingBlankOfAMissingFolder", {"tree"}, tfLong, "tree ", std::nullopt},
    {"LongLeadingBlankKept", {" lead", "lead"}, tfLong, " lead", " lead"},
    {"LongTrailingDotKept", {"tree", "tree."}, tfLong, "tree.", "tree."},
    {"RelativeTrailingBlankDropped", {"tree", "tree "}, tfRelative, "tree ", "tree"},
    {"RelativeTrailingDotDropped", {"tree", "tree."}, tfRelative, "tree.", "tree"},
    {"DriveRelativeLeadingBlankKept", {" lead", "lead"}, tfDriveRelative, " lead.", " lead"},
    {"DriveRelativeTrailingBlankDropped", {"tree", "tree "}, tfDriveRelative, "tree ", "tree"},
    {"LastNameOfDotsOnlyRefused", {"tree"}, tfFull, "tree/...", std::nullopt},
    {"DriveRelativeBlankOnlyRefused", {"tree"}, tfDriveRelative, " ", std::nullopt},
#else
    {"TrailingBlankKept", {"tree", "tree "}, tfFull, "tree ", "tree "},
    {"TrailingBlankOfAMissingFolder", {"tree"}, tfFull, "tree ", std::nullopt},
    {"RelativeTrailingBlankOfAMissingFolder", {"tree"}, tfRelative, "tree ", std::nullopt},
    {"PlainTrailingDotKept", {"tree", "tree."}, tfFull, "tree.", "tree."},
#endif
};

INSTANTIATE_TEST_SUITE_P(Names, CommandLineNamedFolderTest, ::testing::ValuesIn(kNamedFolderCases),
                         TRowLabel());

// Parsing only: a test that walked one of these would empty the machine if the refusal failed.
TEST_F(CommandLineTest, FileSystemRootIsRefusedHoweverItIsSpelled) {
  for (const NativeString& spelling : MakeRootSpellings(Tree)) {
    Os.Out.clear();
    TConsoleSettings settings;
    const TParseResult result = ParseCommandLine(Os, Streams, {N("/path"), spelling, N("/r")}, settings);
    EXPECT_FALSE(result.Proceed) << Os.ToAnsiText(spelling);
    EXPECT_EQ(result.ExitCode, ecUsageError);
    EXPECT_EQ(Os.Out, Lines({"", "Error: The Root of the File System is never Emptied!"}));
  }
}

// Parsing only, as above. "\\?\C:" names the volume itself, whose identity cannot be read; the
// run would walk it as "\\?\C:\\", the drive's root.
TEST_F(CommandLineTest, TheVolumeOfTheSystemDriveIsRefusedAsItsRoot) {
  if constexpr (kPathSeparator == '/') GTEST_SKIP() << "a Windows spelling";
  const NativeString volume = N("\\\\?\\") + MakeRootSpellings(Tree).front().substr(0, 2);
  TConsoleSettings settings;
  const TParseResult result = ParseCommandLine(Os, Streams, {N("/path"), volume, N("/r")}, settings);
  EXPECT_FALSE(result.Proceed);
  EXPECT_EQ(result.ExitCode, ecUsageError);
  EXPECT_EQ(Os.Out, Lines({"", "Error: The Root of the File System is never Emptied!"}));
}

// Parsing only. What cannot be opened cannot be told from the root: refused, never taken for
// "not the root".
TEST_F(CommandLineTest, AFolderThatCannotBeCheckedIsRefused) {
  if constexpr (kPathSeparator != '/') GTEST_SKIP() << "a link to itself, which wine cannot make";
  std::filesystem::create_directory_symlink("loop", Tree.FsPath("loop"));
  TConsoleSettings settings;
  const TParseResult result = ParseCommandLine(Os, Streams, {N("/path"), Tree.Path("loop")}, settings);
  EXPECT_FALSE(result.Proceed);
  EXPECT_EQ(result.ExitCode, ecUsageError);
  EXPECT_EQ(Os.Out, Lines({"", "Error: Directory cannot be Opened to be Checked!"}));
}

#if defined(_WIN32)
// "D:" means drive D's current folder, as everywhere in Windows: the run empties that folder and
// the root check looks at it, never at the drive's root. Parsing only.
TEST_F(CommandLineTest, ADriveRelativeFolderIsThatDrivesCurrentFolder) {
  Tree.MakeFolder("current/sub");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Tree.FsPath("current"));
  const NativeString drive = Tree.Root().substr(0, 2);
  TConsoleSettings bare;
  TConsoleSettings below;
  const bool bareParsed = ParseCommandLine(Os, Streams, {N("/path"), drive}, bare).Proceed;
  const bool belowParsed = ParseCommandLine(Os, Streams, {N("/path"), drive + L"sub"}, below).Proceed;
  std::filesystem::current_path(before);
  EXPECT_TRUE(bareParsed) << Os.Out;
  EXPECT_TRUE(SameTextAscii(bare.Walk.RootFolder, Tree.Path("current") + L"\\"))
      << Os.ToAnsiText(bare.Walk.RootFolder);
  EXPECT_TRUE(belowParsed);
  EXPECT_TRUE(SameTextAscii(below.Walk.RootFolder, Tree.Path("current/sub") + L"\\"));
}
#endif

// Check is handed the settings after a successful parse and holds the expectations of its row.
struct TSwitchCase {
  const char* Label;
  std::vector<std::string> Switches;
  std::function<void(const TConsoleSettings&)> Check;
};

class CommandLineSwitchTest : public CommandLineTest,
                              public ::testing::WithParamInterface<TSwitchCase> {};

TEST_P(CommandLineSwitchTest, SetsTheFields) {
  std::vector<std::string> parameters{"/path", "{dir}"};
  // The switches of the row go after the folder, because /path must be the first parameter.
  parameters.insert(parameters.end(), GetParam().Switches.begin(), GetParam().Switches.end());
  // Asserted, so that Check does not look at settings from a parse that stopped halfway.
  ASSERT_TRUE(Parse(parameters).Proceed);
  GetParam().Check(Settings);
  // Nothing is printed for these rows, not even for the unknown word "/bogus", which is passed
  // over.
  EXPECT_EQ(Os.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Switches, CommandLineSwitchTest, ::testing::Values(
    TSwitchCase{"Defaults", {}, [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Verbose);
      EXPECT_FALSE(s.Walk.Recurse || s.Walk.SkipRoot || s.LogFailures || s.PowerOff || s.Simulate);
      EXPECT_FALSE(s.Filters.SizeFilter);
      EXPECT_EQ(s.Walk.Method, dmStandard);
      EXPECT_EQ(s.Walk.Passes, 1);
      EXPECT_EQ(s.Threads, 0u);  // the run chooses
    }},
    TSwitchCase{"ThreadsMost", {"/THREADS", "0x40"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Threads, 64u);
    }},
    TSwitchCase{"ThreadsZeroIsTheDefault", {"/threads", "0"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Threads, 0u);
    }},
    TSwitchCase{"Capitals", {"/R", "/Q", "/LogFail"}, [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Walk.Recurse && s.LogFailures);
      EXPECT_FALSE(s.Verbose);
    }},
    TSwitchCase{"SecdelLevelOne", {"/secdel", "1"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Walk.Method, dmSecure);
      EXPECT_EQ(s.Walk.Passes, 1);
    }},
    TSwitchCase{"SecdelLevels", {"/secdel", "2"}, [](const TConsoleSettings& s) { EXPECT_EQ(s.Walk.Passes, 3); }},
    TSwitchCase{"SecdelLevelFour", {"/secdel", "4"}, [](const TConsoleSettings& s) { EXPECT_EQ(s.Walk.Passes, 35); }},
    TSwitchCase{"BootdelWinsWhateverTheOrder", {"/bootdel", "/secdel", "3"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Walk.Method, dmAtReboot);
      EXPECT_EQ(s.Walk.Passes, 7);
    }},
    TSwitchCase{"AgedayLeadingBlanks", {"/ageday", "  30"}, [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Filters.AgeDaysFilter);
      EXPECT_EQ(s.Filters.AgeDays, 30);
    }},
    TSwitchCase{"SizebigHex", {"/sizebig", "0x400"}, [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Filters.SizeFilter);
      EXPECT_EQ(s.Filters.LargerThan, 1024u);
    }},
    TSwitchCase{"SizebigBeyondFourGiB", {"/sizebig", "5000000000"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Filters.LargerThan, 5000000000u);
    }},
    TSwitchCase{"LargestFieldValues",
                {"/ageday", "2147483647", "/lastmodify", "4294967295", "/agehour", "0xFFFFFFFF",
                 "/sizesmall", "18446744073709551615"},
                [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Filters.AgeDays, 2147483647);
      EXPECT_EQ(s.Filters.UnmodifiedDays, 4294967295u);
      EXPECT_EQ(s.Filters.AgeHours, 4294967295u);
      EXPECT_EQ(s.Filters.SmallerThan, kLargest);
    }},
    TSwitchCase{"LastValueWins", {"/sizesmall", "5", "/sizesmall", "9"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Filters.SmallerThan, 9u);
    }},
    TSwitchCase{"ValueLooksLikeASwitch", {"/agehour", "0x10", "/q"}, [](const TConsoleSettings& s) {
      EXPECT_EQ(s.Filters.AgeHours, 16u);
      EXPECT_FALSE(s.Verbose);
    }},
    // The run, not the parser, keeps a simulation from deleting and powering off.
    TSwitchCase{"SimulateLeavesTheOtherSwitchesAsGiven", {"/SIMULATE", "/bootdel", "/shutdown"},
                [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Simulate && s.PowerOff);
      EXPECT_EQ(s.Walk.Method, dmAtReboot);
    }},
    TSwitchCase{"LastmodifyAndShutdown", {"/lastmodify", "3", "/shutdown", "/skiproot"},
                [](const TConsoleSettings& s) {
      EXPECT_TRUE(s.Filters.UnmodifiedFilter && s.PowerOff && s.Walk.SkipRoot);
      EXPECT_EQ(s.Filters.UnmodifiedDays, 3u);
    }}),
    TRowLabel());

}  // namespace
