#include "reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ascii_text.h"
#include "folders.h"
#include "support/forwarding_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

#if defined(_WIN32)
// Report files use the platform's own line end, so expected bytes are put together with this and
// not with a bare "\n".
const std::string kEol = "\r\n";
#else
const std::string kEol = "\n";
#endif

const std::string kNow = "05/06/2024 14:03:07";
// What ReportTimeStamp makes of kNow, and so the stem of a report's name while the clock stands at
// its default.
const std::string kStamp = "05-06-2024 14.03.07";

// Path text as the report holds it on disk, for building expected file contents.
std::string Bytes(const NativeString& text) { return TestPlatform().ToAnsiText(text); }

// A failure recorded now, as a walk records one.
std::vector<TWalkFailure> FailedNow(TPlatform& os, const NativeString& path, std::uint32_t code) {
  TWalkRecords records;
  RecordFailure(os, records, path, code);
  return records.Failures;
}


// The real backend with a clock the test sets; new files are refused through Refuse.
class TReportPlatform : public TRefusingPlatform {
public:
  using TRefusingPlatform::TRefusingPlatform;
  NativeString Now = Native(kNow);
  bool ClockFails = false;  // reading the clock makes a call that fails, as a locale call may
  int ClockReads = 0;

  NativeString LocalDateTimeText() override {
    ++ClockReads;
    std::string ignored;
    if (ClockFails) {
      EXPECT_FALSE(ReadWholeFile(Native("|no such folder|x"), 1, ignored));
    }
    return Now;
  }
};

// ---- time stamp ----

struct TStampCase {
  const char* Label;
  std::string TimeText;
  std::string Stamp;
};

class ReportTimeStampTest : public ::testing::TestWithParam<TStampCase> {};

TEST_P(ReportTimeStampTest, ColonsBecomeDotsAndSlashesHyphens) {
  EXPECT_EQ(ReportTimeStamp(Native(GetParam().TimeText)), Native(GetParam().Stamp));
}

// The stamp is a plain replacement of characters, not a parsed date: `5/6/2024 2:03:07 PM` becomes
// `5-6-2024 2.03.07 PM`, with order, digits and blanks kept. Colons and slashes have to go because
// Windows allows neither in a file name.
INSTANTIATE_TEST_SUITE_P(TimeTexts, ReportTimeStampTest, ::testing::Values(
    TStampCase{"SlashesAndColons", kNow, kStamp},
    TStampCase{"DotsInTheDateAreKept", "06.05.2024 14:03:07", "06.05.2024 14.03.07"},
    TStampCase{"MidnightIsTheDateAlone", "2024/05/06", "2024-05-06"},
    TStampCase{"TwelveHourClock", "5/6/2024 2:03:07 PM", "5-6-2024 2.03.07 PM"},
    TStampCase{"OtherSeparatorsAreKept", "2024-05-06 14h03", "2024-05-06 14h03"},
    TStampCase{"Empty", "", ""}),
    TRowLabel());

TEST(ReportTimeStampTest, ReadsTheLocalTimeThroughThePlatform) {
  TReportPlatform os(TestPlatform());
  os.Now = Native("31/12/2024 23:59:59");
  EXPECT_EQ(ReportTimeStamp(os), Native("31-12-2024 23.59.59"));
  EXPECT_EQ(os.ClockReads, 1);
}

// ---- report files ----

struct TNamingCase {
  const char* Label;
  std::vector<std::string> Taken;  // names already in the folder; a trailing '/' makes a folder
  std::string Expected;
};

class ReportFileNamingTest : public ::testing::TestWithParam<TNamingCase> {};

// Each row fills the folder first, then writes one report and checks that the earlier files still
// hold their old text.
TEST_P(ReportFileNamingTest, NeverReplacesWhatIsThere) {
  const TNamingCase& c = GetParam();
  TTempTree tree;
  for (const std::string& name : c.Taken) {
    if (name.back() == '/') tree.MakeFolder(name);
    else tree.WriteFile(name, "earlier");
  }
  const TReportFile file =
      WriteReportFile(TestPlatform(), tree.Root(), Native(kStamp), Native(".log"), {Native("new")});
  EXPECT_TRUE(file.Written);
  // The returned path has to be the numbered name really used, not the one tried first.
  EXPECT_EQ(file.Path, tree.Path(c.Expected));
  EXPECT_EQ(tree.Read(c.Expected), "new" + kEol);
  for (const std::string& name : c.Taken) {
    if (name.back() != '/') {
      EXPECT_EQ(tree.Read(name), "earlier");
    }
  }
  // Exactly one entry is added, so no temporary file stays behind.
  EXPECT_EQ(tree.CountEntries(), c.Taken.size() + 1);
}

// The plain name is tried first, then " (2)", " (3)" and so on before the extension. The first
// free name wins: with just " (2)" taken, the plain name is used. A folder blocks a name as a file
// does, while another stem or extension does not. The row with nine names taken checks the step to
// two digits.
INSTANTIATE_TEST_SUITE_P(Names, ReportFileNamingTest, ::testing::Values(
    TNamingCase{"FreeNameIsUsed", {}, kStamp + ".log"},
    TNamingCase{"TakenNameGetsTwoBeforeTheExtension", {kStamp + ".log"}, kStamp + " (2).log"},
    TNamingCase{"TwoTakenGetsThree", {kStamp + ".log", kStamp + " (2).log"}, kStamp + " (3).log"},
    TNamingCase{"NineTakenGetsTen",
                {kStamp + ".log", kStamp + " (2).log", kStamp + " (3).log", kStamp + " (4).log",
                 kStamp + " (5).log", kStamp + " (6).log", kStamp + " (7).log",
                 kStamp + " (8).log", kStamp + " (9).log"},
                kStamp + " (10).log"},
    TNamingCase{"FreePlainNameComesFirst", {kStamp + " (2).log"}, kStamp + ".log"},
    TNamingCase{"AFolderTakesTheName", {kStamp + ".log/"}, kStamp + " (2).log"},
    TNamingCase{"OtherStemsDoNotCount", {"05-06-2024.log", kStamp + ".txt"}, kStamp + ".log"}),
    TRowLabel());

struct TBytesCase {
  const char* Label;
  std::vector<std::string> Lines;
  std::string Bytes;  // '\n' stands for the platform's line end
};

class ReportFileBytesTest : public ::testing::TestWithParam<TBytesCase> {};

// Comparing the complete content shows up a byte order mark, a missing last line end or a doubled
// one.
TEST_P(ReportFileBytesTest, EveryLineEndedNoByteOrderMark) {
  TTempTree tree;
  std::vector<NativeString> lines;
  for (const std::string& line : GetParam().Lines) lines.push_back(Native(line));
  ASSERT_TRUE(WriteReportFile(TestPlatform(), tree.Root(), Native("r"), Native(".log"), lines)
                  .Written);
  std::string expected;
  // Turns the row's '\n' into the platform's line end; on Windows "a\n" is expected as "a\r\n".
  for (const char c : GetParam().Bytes) expected += c == '\n' ? kEol : std::string(1, c);
  EXPECT_EQ(tree.Read("r.log"), expected);
}

// An empty list of lines still makes a file, of zero bytes; leaving the file out is up to the
// callers that save lists. The POSIX row holds FF FE, which is no UTF-8, to show that names pass
// through byte for byte.
const TBytesCase kByteCases[] = {
    TBytesCase{"OneLine", {"a"}, "a\n"},
    TBytesCase{"EmptyLinesAreKept", {"a", "", "b"}, "a\n\nb\n"},
    TBytesCase{"SpaceLine", {" "}, " \n"},
    TBytesCase{"NoLinesNoBytes", {}, ""}
#if !defined(_WIN32)
    , TBytesCase{"PosixBytesAsStored", {"caf\xC3\xA9", "\xFF\xFE"}, "caf\xC3\xA9\n\xFF\xFE\n"}
#endif
};
INSTANTIATE_TEST_SUITE_P(Lines, ReportFileBytesTest, ::testing::ValuesIn(kByteCases), TRowLabel());

// The folder is given without a trailing separator, so the expected path also shows that one is
// put in before the name.
TEST(ReportFileTest, MissingFolderGivesTheNameTriedAndTheErrorAndWritesNothing) {
  TTempTree tree;
  const TReportFile file = WriteReportFile(TestPlatform(), tree.Path("missing"), Native("r"),
                                           Native(".log"), {Native("x")});
  EXPECT_FALSE(file.Written);
  EXPECT_EQ(file.Path, tree.Path("missing/r.log"));
  // The exact code depends on the system, so the test asks only that there is one.
  EXPECT_NE(file.Error, 0u);
  EXPECT_FALSE(tree.Exists("missing"));
}

TEST(ReportFileTest, RefusedWriteGivesThePlatformsError) {
  TTempTree tree;
  TReportPlatform os(TestPlatform());
  os.Refuse = RefuseEverywhere({"WriteNewFile"});
  const TReportFile file = WriteReportFile(os, tree.Root(), Native("r"), Native(".log"), {});
  EXPECT_FALSE(file.Written);
  EXPECT_EQ(file.Path, tree.Path("r.log"));
  EXPECT_EQ(file.Error, kAccessDenied);
  EXPECT_EQ(tree.CountEntries(), 0u);
}

// ---- report folders ----

struct TFolderCase {
  const char* Label;
  // A pointer to the function under test, so that one test body serves the three folder functions.
  NativeString (*Folder)(const NativeString&);
  std::string DataFolder;
  std::string Expected;
};

class ReportFoldersTest : public ::testing::TestWithParam<TFolderCase> {};

TEST_P(ReportFoldersTest, LieInsideTheDataFolder) {
  EXPECT_EQ(GetParam().Folder(Native(GetParam().DataFolder)), Native(GetParam().Expected));
}

// The same data folder gives different places: the GUI puts its reports below `Reports`, the
// console directly in `Failed`. A data folder without a trailing separator gets one, so `|d|q`
// becomes `|d|q|Failed|`.
INSTANTIATE_TEST_SUITE_P(Folders, ReportFoldersTest, ::testing::Values(
    TFolderCase{"GuiFailed", FailedReportsFolder, "|d|quellix|", "|d|quellix|Reports|Failed|"},
    TFolderCase{"GuiSimulation", SimulationReportsFolder, "|d|quellix|",
                "|d|quellix|Reports|Simulation|"},
    TFolderCase{"Console", ConsoleReportsFolder, "|d|quellix|", "|d|quellix|Failed|"},
    TFolderCase{"NoTrailingSeparator", ConsoleReportsFolder, "|d|q", "|d|q|Failed|"}),
    TRowLabel());

// Neither `data` nor `quellix` exists beforehand, so the call has to make the whole chain.
TEST(ReportFoldersTest, GuiStartUpCreatesBothWithMissingParents) {
  TTempTree tree;
  CreateGuiReportFolders(TestPlatform(), tree.Path("data/quellix"));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("data/quellix/Reports/Failed")));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("data/quellix/Reports/Simulation")));
  EXPECT_EQ(tree.CountEntries("data/quellix"), 1u);  // no console "Failed" folder
}

// ---- console failure log ----

struct TCodeCase {
  const char* Label;
  std::uint32_t Code;
  std::string Text;
};

class FailureLogCodeTest : public ::testing::TestWithParam<TCodeCase> {};

TEST_P(FailureLogCodeTest, ThirdLineIsTheCodeInEightUpperCaseHexDigits) {
  TReportPlatform os(TestPlatform());
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|f.txt"), GetParam().Code));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], Native(GetParam().Text));
}

// Codes are padded with zeros to eight digits: 16 is hex 10 and becomes 0x00000010. The two
// largest codes have the top bit set and would show a sign if treated as signed.
INSTANTIATE_TEST_SUITE_P(Codes, FailureLogCodeTest, ::testing::Values(
    TCodeCase{"Zero", 0, "0x00000000"},
    TCodeCase{"FileNotFound", 2, "0x00000002"},
    TCodeCase{"SixteenIsTen", 16, "0x00000010"},
    TCodeCase{"UpperCaseLetters", 0xABCDEF, "0x00ABCDEF"},
    TCodeCase{"HighBit", 0x80070005, "0x80070005"},
    TCodeCase{"AllOnes", 0xFFFFFFFF, "0xFFFFFFFF"}),
    TRowLabel());

TEST(FailureLogTest, EachFailureAddsTimePathCodeAndASpace) {
  TReportPlatform os(TestPlatform());
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|in use.txt"), 5));
  EXPECT_EQ(log, (TFailureLog{Native(kNow), Native("|x|in use.txt"), Native("0x00000005"),
                              Native(" ")}));
}

// The code travels with the failure: nothing the platform does meanwhile changes it.
TEST(FailureLogTest, CodeIsTheAttemptsWhateverReadingTheTimeDoes) {
  TReportPlatform os(TestPlatform());
  os.ClockFails = true;
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|f"), 5));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], Native("0x00000005"));
}

TEST(FailureLogTest, ARepeatedPathIsLoggedEachTime) {
  TReportPlatform os(TestPlatform());
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|f"), 5));
  os.Now = Native("05/06/2024 14:03:09");
  LogFailures(log, FailedNow(os, Native("|x|f"), 32));
  EXPECT_EQ(log, (TFailureLog{Native(kNow), Native("|x|f"), Native("0x00000005"), Native(" "),
                              Native("05/06/2024 14:03:09"), Native("|x|f"), Native("0x00000020"),
                              Native(" ")}));
}


class SaveFailureLogTest : public ::testing::Test {
protected:
  // Two failures as the console logs them.
  static TFailureLog TwoFailures() {
    return {Native(kNow), Native("|x|a.txt"), Native("0x00000005"), Native(" "),
            Native("05/06/2024 14:03:08"), Native("|x|b.txt"), Native("0x00000002"), Native(" ")};
  }
  // The same eight lines as bytes; the closing blank line of a block has its line end too, so the
  // file ends with one.
  static std::string TwoFailuresBytes() {
    return kNow + kEol + Bytes(Native("|x|a.txt")) + kEol + "0x00000005" + kEol + " " + kEol +
           "05/06/2024 14:03:08" + kEol + Bytes(Native("|x|b.txt")) + kEol + "0x00000002" +
           kEol + " " + kEol;
  }
  // Nothing creates this folder beforehand, so SaveFailureLog has to.
  NativeString Folder() const { return ConsoleReportsFolder(Tree.Path("data/quellix")); }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
};

TEST_F(SaveFailureLogTest, WritesEveryLineIntoANewFolderUnderTheTimeStamp) {
  SaveFailureLog(Os, TwoFailures(), Folder());
  EXPECT_EQ(Tree.CountEntries("data/quellix/Failed"), 1u);
  // The console's extension is in capitals, the GUI's in small letters; on a case-sensitive file
  // system the difference decides whether the file is found.
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + ".LOG"), TwoFailuresBytes());
}

// The clock stands still between the calls, so both reports get the same stamp and the second must
// take a numbered name.
TEST_F(SaveFailureLogTest, ASecondReportInTheSameSecondIsWrittenBesideTheFirst) {
  SaveFailureLog(Os, TwoFailures(), Folder());
  SaveFailureLog(Os, {Native("later")}, Folder());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + ".LOG"), TwoFailuresBytes());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + " (2).LOG"), "later" + kEol);
}

// A time text may leave out the time at midnight; the stamp then has no time part, and the file
// name must still be valid.
TEST_F(SaveFailureLogTest, AtMidnightTheNameIsTheDateAlone) {
  Os.Now = Native("05/06/2024");
  SaveFailureLog(Os, {Native("05/06/2024")}, Folder());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/05-06-2024.LOG"), "05/06/2024" + kEol);
}

// A file in the place of the report's folder, or of a folder above it.
TEST_F(SaveFailureLogTest, AFolderThatCannotBeMadeRaisesAnErrorNamingIt) {
  for (const char* inTheWay : {"data/quellix", "data/quellix/Failed"}) {
    TTempTree tree;
    tree.WriteFile(inTheWay, "in the way");
    const NativeString folder = ConsoleReportsFolder(tree.Path("data/quellix"));
    try {
      SaveFailureLog(Os, TwoFailures(), folder);
      ADD_FAILURE() << "no error raised for " << inTheWay;
    } catch (const TReportWriteError& error) {
      EXPECT_EQ(error.Path(), folder);
      EXPECT_NE(error.Error(), 0u);
      EXPECT_EQ(std::string(error.what()).rfind("Cannot create folder \"" + Bytes(folder), 0), 0u)
          << error.what();
    }
    EXPECT_EQ(tree.Read(inTheWay), "in the way");
  }
}

#if !defined(_WIN32)
// Escaped as the list of paths is: a name cannot break the message into lines.
TEST_F(SaveFailureLogTest, TheErrorGivesTheNameEscaped) {
  Tree.WriteFile("da\nta", "in the way");
  try {
    SaveFailureLog(Os, TwoFailures(), ConsoleReportsFolder(Tree.Path("da\nta")));
    ADD_FAILURE() << "no error raised";
  } catch (const TReportWriteError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("da\\nta/Failed/"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}
#endif

TEST_F(SaveFailureLogTest, AFileThatCannotBeWrittenRaisesAnErrorNamingIt) {
  Os.Refuse = RefuseEverywhere({"WriteNewFile"});
  const NativeString expected = Folder() + Native(kStamp + ".LOG");
  try {
    SaveFailureLog(Os, TwoFailures(), Folder());
    ADD_FAILURE() << "no error raised";
  } catch (const TReportWriteError& error) {
    EXPECT_EQ(error.Path(), expected);
    EXPECT_EQ(error.Error(), kAccessDenied);
    EXPECT_NE(std::string(error.what()).find(Bytes(expected)), std::string::npos) << error.what();
  }
  EXPECT_EQ(Tree.CountEntries("data/quellix/Failed"), 0u);
}

// The check for an empty log has to come before the folder is created, or `data` would exist.
TEST_F(SaveFailureLogTest, AnEmptyLogWritesNothingAndMakesNoFolder) {
  SaveFailureLog(Os, {}, Folder());
  EXPECT_FALSE(Tree.Exists("data"));
}

// ---- GUI lists ----

struct TAdd {
  std::string Path;
  std::string Time;
};

struct TFailedCase {
  const char* Label;
  std::vector<TAdd> Adds;
  // The list expected after the adds, in order, each with the time of its latest failure.
  std::vector<TAdd> Entries;
};

class AddFailedFileTest : public ::testing::TestWithParam<TFailedCase> {};

TEST_P(AddFailedFileTest, KeepsOneEntryPerPathWhereItFirstFailed) {
  TReportPlatform os(TestPlatform());
  TFailedFiles files;
  TWalkRecords walked;
  for (const TAdd& add : GetParam().Adds) {
    os.Now = Native(add.Time);
    RecordFailure(os, walked, Native(add.Path), 5);
  }
  AddFailedFiles(files, walked.Failures);
  ASSERT_EQ(files.Count(), GetParam().Entries.size());
  for (std::size_t i = 0; i < files.Count(); ++i) {
    EXPECT_EQ(files.Entries()[i].Path, Native(GetParam().Entries[i].Path)) << i;
    EXPECT_EQ(files.Entries()[i].TimeText, Native(GetParam().Entries[i].Time)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Adds, AddFailedFileTest, ::testing::Values(
    TFailedCase{"NewPathsAppendInOrder",
                {{"|a|x", "t1"}, {"|a|y", "t2"}, {"|a|w", "t3"}},
                {{"|a|x", "t1"}, {"|a|y", "t2"}, {"|a|w", "t3"}}},
    TFailedCase{"RepeatRefreshesTheTimeInPlace",
                {{"|a|x", "t1"}, {"|a|y", "t2"}, {"|a|x", "t3"}},
                {{"|a|x", "t3"}, {"|a|y", "t2"}}},
    // Two files on POSIX; on Windows one, under its first spelling.
    TFailedCase{"CaseOnlyDifference",
                {{"|A|File.TXT", "t1"}, {"|b", "t2"}, {"|a|fILE.txt", "t3"}},
                kCaseSensitiveNames
                    ? std::vector<TAdd>{{"|A|File.TXT", "t1"}, {"|b", "t2"}, {"|a|fILE.txt", "t3"}}
                    : std::vector<TAdd>{{"|A|File.TXT", "t3"}, {"|b", "t2"}}},
    // U+00C9 and U+00E9 on Windows, which takes them for one name as NTFS does; on POSIX two
    // bytes that are no UTF-8.
    TFailedCase{"NonAsciiLettersFoldAsTheFileSystemFolds",
                {{"|\xC9t\xE9", "t1"}, {"|\xE9t\xE9", "t2"}},
                kCaseSensitiveNames ? std::vector<TAdd>{{"|\xC9t\xE9", "t1"}, {"|\xE9t\xE9", "t2"}}
                                    : std::vector<TAdd>{{"|\xC9t\xE9", "t2"}}},
    TFailedCase{"TrailingBlankIsAnotherPath",
                {{"|a|x", "t1"}, {"|a|x ", "t2"}},
                {{"|a|x", "t1"}, {"|a|x ", "t2"}}}),
    TRowLabel());

struct TSimulatedCase {
  const char* Label;
  std::vector<std::string> Adds;
  std::vector<std::string> Paths;
};

class AddSimulatedFileTest : public ::testing::TestWithParam<TSimulatedCase> {};

TEST_P(AddSimulatedFileTest, KeepsEachPathOnceInTheOrderMet) {
  TSimulatedFiles files;
  AddSimulatedFiles(files, NativeList(GetParam().Adds));
  std::vector<NativeString> expected;
  for (const std::string& path : GetParam().Paths) expected.push_back(Native(path));
  EXPECT_EQ(files.Paths(), expected);
}

INSTANTIATE_TEST_SUITE_P(Adds, AddSimulatedFileTest, ::testing::Values(
    TSimulatedCase{"InOrderMet", {"|b", "|a", "|c"}, {"|b", "|a", "|c"}},
    TSimulatedCase{"RepeatIsDropped", {"|b", "|a", "|b"}, {"|b", "|a"}},
    TSimulatedCase{"CaseOnlyDifference", {"|Dir|Report.doc", "|dir|report.doc"},
                   kCaseSensitiveNames
                       ? std::vector<std::string>{"|Dir|Report.doc", "|dir|report.doc"}
                       : std::vector<std::string>{"|Dir|Report.doc"}},
    TSimulatedCase{"NonAsciiLettersFoldAsTheFileSystemFolds", {"|\xC9", "|\xE9"},
                   kCaseSensitiveNames ? std::vector<std::string>{"|\xC9", "|\xE9"}
                                       : std::vector<std::string>{"|\xC9"}}),
    TRowLabel());

// With so many entries, a lookup that scanned the list on each add would need thousands of
// millions of comparisons, so the lists must find a path without scanning.
TEST(ReportListsTest, AHundredThousandPathsStayOneEntryEach) {
  constexpr std::size_t kCount = 100000;
  std::vector<NativeString> first;
  std::vector<NativeString> again;  // the same paths; on Windows in other letter case
  for (std::size_t i = 0; i < kCount; ++i) {
    // Appended to a string, not a literal put before one: GCC 12 at -O3 warns falsely on that.
    const std::string folder = std::string("|Tree|Folder") + std::to_string(i % 97) + "|";
    first.push_back(Native(folder + "File" + std::to_string(i) + ".TXT"));
    // On Windows the second round uses small letters, so it works only if the lookup ignores case;
    // on POSIX such a path would be a new one.
    again.push_back(kCaseSensitiveNames ? first.back() : AsciiLowerText(first.back()));
  }
  TFailedFiles failed;
  TSimulatedFiles simulated;
  for (const NativeString& path : first) {
    failed.Set(path, Native("t1"));
    simulated.Add(path);
  }
  std::size_t added = 0;
  for (const NativeString& path : again) {
    failed.Set(path, Native("t2"));
    // Add tells whether the path was new, so the sum must stay 0 in this round.
    added += simulated.Add(path) ? 1 : 0;
  }
  EXPECT_EQ(added, 0u);
  ASSERT_EQ(failed.Count(), kCount);
  // Compared with the first spellings: the second round may change neither the order nor the
  // letter case.
  ASSERT_EQ(simulated.Paths(), first);
  EXPECT_EQ(failed.Entries().back().Path, first.back());
  // The repeat did reach the existing entry, as its time moved from t1 to t2.
  EXPECT_EQ(failed.Entries().back().TimeText, Native("t2"));
}

// Clearing has to empty the lookup along with the visible list. Otherwise a path seen before would
// be refused by Add, or Set would look for an entry that is gone.
TEST(ReportListsTest, ClearedListsAcceptTheirPathsAgain) {
  TFailedFiles failed;
  TSimulatedFiles simulated;
  failed.Set(Native("|a"), Native("t1"));
  simulated.Add(Native("|a"));
  failed.Clear();
  simulated.Clear();
  EXPECT_TRUE(failed.Empty());
  EXPECT_TRUE(simulated.Empty());
  // The new spelling differs in case only, so on Windows a leftover key for `|a` would match it.
  failed.Set(Native("|A"), Native("t2"));
  EXPECT_TRUE(simulated.Add(Native("|A")));
  EXPECT_EQ(failed.Entries().front().Path, Native("|A"));
}

// ---- GUI report files ----

class SaveGuiReportTest : public ::testing::Test {
protected:
  SaveGuiReportTest() { CreateGuiReportFolders(Os, Data()); }
  NativeString Data() const { return Tree.Path("data/quellix"); }
  static std::string FailedFile(const std::string& name) {
    return "data/quellix/Reports/Failed/" + name;
  }
  static std::string SimulationFile(const std::string& name) {
    return "data/quellix/Reports/Simulation/" + name;
  }
  void FailTwoFiles() {
    Failed.Set(Native("|x|a b.txt"), Native("05/06/2024 09:00:00"));
    Failed.Set(Native("|x|c.txt"), Native("05/06/2024 09:00:01"));
  }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
  TFailedFiles Failed;
  TSimulatedFiles Simulated;
};

// Each line joins the entry's own time and path with " - ", in the order the files failed.
TEST_F(SaveGuiReportTest, FailureReportHasTimeDashPathLinesAndEmptiesTheList) {
  FailTwoFiles();
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + ".log")),
            "05/06/2024 09:00:00 - " + Bytes(Native("|x|a b.txt")) + kEol +
                "05/06/2024 09:00:01 - " + Bytes(Native("|x|c.txt")) + kEol);
  EXPECT_TRUE(Failed.Empty());
}

TEST_F(SaveGuiReportTest, SimulationReportHasOnePathPerLineAndEmptiesTheList) {
  Simulated.Add(Native("|x|a b.txt"));
  Simulated.Add(Native("|x|c.txt"));
  SaveSimulationReport(Os, Simulated, SimulationReportsFolder(Data()));
  EXPECT_EQ(Tree.Read(SimulationFile(kStamp + ".log")),
            Bytes(Native("|x|a b.txt")) + kEol + Bytes(Native("|x|c.txt")) + kEol);
  EXPECT_TRUE(Simulated.Empty());
}

// An empty list is skipped before a file is written, so a run without failures leaves no empty
// report behind.
TEST_F(SaveGuiReportTest, EmptyListsWriteNoFile) {
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  SaveSimulationReport(Os, Simulated, SimulationReportsFolder(Data()));
  EXPECT_EQ(Tree.CountEntries("data/quellix/Reports/Failed"), 0u);
  EXPECT_EQ(Tree.CountEntries("data/quellix/Reports/Simulation"), 0u);
}

TEST_F(SaveGuiReportTest, ASecondReportInTheSameSecondIsWrittenBesideTheFirst) {
  FailTwoFiles();
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  Failed.Set(Native("|x|d.txt"), Native(kNow));
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + " (2).log")),
            kNow + " - " + Bytes(Native("|x|d.txt")) + kEol);
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + ".log")).substr(0, 22), "05/06/2024 09:00:00 - ");
}

TEST_F(SaveGuiReportTest, AReportThatCannotBeWrittenIsLostQuietlyAndTheListsEmptied) {
  FailTwoFiles();
  Simulated.Add(Native("|x|a.txt"));
  const NativeString missing = FailedReportsFolder(Tree.Path("elsewhere"));
  EXPECT_NO_THROW(SaveFailedFilesReport(Os, Failed, missing));
  EXPECT_NO_THROW(SaveSimulationReport(Os, Simulated, SimulationReportsFolder(Tree.Path("no"))));
  EXPECT_TRUE(Failed.Empty());
  EXPECT_TRUE(Simulated.Empty());
  EXPECT_FALSE(Tree.Exists("elsewhere"));  // the GUI makes its folders at start-up only
  EXPECT_FALSE(Tree.Exists("no"));
}

TEST_F(SaveGuiReportTest, ARefusedWriteIsLostQuietlyAndTheListEmptied) {
  FailTwoFiles();
  Os.Refuse = RefuseEverywhere({"WriteNewFile"});
  EXPECT_NO_THROW(SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data())));
  EXPECT_TRUE(Failed.Empty());
  EXPECT_EQ(Tree.CountEntries("data/quellix/Reports/Failed"), 0u);
}


// ---- Names that hold control characters ----

struct TEscapedNameCase {
  const char* Label;
  std::string Path;     // '|' for the separator
  std::string Posix;    // the line of the path as the printed list writes it
  std::string Windows;
};

const TEscapedNameCase kEscapedNameCases[] = {
    {"LineFeed", "|x|a\n0x00000005\nforged.txt", "/x/a\\n0x00000005\\nforged.txt",
     "\\x\\a<U+000A>0x00000005<U+000A>forged.txt"},
    {"CarriageReturn", "|x|a\rb.txt", "/x/a\\rb.txt", "\\x\\a<U+000D>b.txt"},
    {"TerminalEscape", "|x|\x1B[2Jb.txt", "/x/\\x1B[2Jb.txt", "\\x\\<U+001B>[2Jb.txt"},
};

class ReportEscapingTest : public ::testing::TestWithParam<TEscapedNameCase> {
protected:
  static std::string Line() {
    return kPathSeparator == '/' ? GetParam().Posix : GetParam().Windows;
  }
  // The one report written under `folder`.
  std::string OnlyReport(const std::string& folder) const {
    EXPECT_EQ(Tree.CountEntries(folder), 1u);
    return Tree.Read(folder + "/" + kStamp + (folder == "console" ? ".LOG" : ".log"));
  }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
};

TEST_P(ReportEscapingTest, EveryReportWritesThePathOnOneLineAsPrinted) {
  const NativeString path = Native(GetParam().Path);
  Tree.MakeFolder("failed");
  Tree.MakeFolder("simulated");
  TFailureLog log;
  LogFailures(log, FailedNow(Os, path, 5));
  SaveFailureLog(Os, log, Tree.Path("console"));
  TFailedFiles failed;
  AddFailedFiles(failed, FailedNow(Os, path, 5));
  SaveFailedFilesReport(Os, failed, Tree.Path("failed"));
  TSimulatedFiles simulated;
  simulated.Add(path);
  SaveSimulationReport(Os, simulated, Tree.Path("simulated"));

  EXPECT_EQ(OnlyReport("console"), kNow + kEol + Line() + kEol + "0x00000005" + kEol + " " + kEol);
  EXPECT_EQ(OnlyReport("failed"), kNow + " - " + Line() + kEol);
  EXPECT_EQ(OnlyReport("simulated"), Line() + kEol);
}

INSTANTIATE_TEST_SUITE_P(Names, ReportEscapingTest, ::testing::ValuesIn(kEscapedNameCases),
                         TRowLabel());

}  // namespace
