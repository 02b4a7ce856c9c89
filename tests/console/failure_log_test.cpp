/*
 * Checks both halves of the failure log. LogFailures appends four lines for a failure (time, path,
 * code, a single space) to a TFailureLog in memory, and SaveFailureLog writes such a log to a .LOG
 * file named after the current time. The clock is a TReportPlatform whose Now can be set, so file
 * names are known in advance. The saving tests use a temporary tree, and the escaping tests run
 * both halves in sequence.
 */
#include "failure_log.h"

#include <gtest/gtest.h>

#include <string>

#include "console_report_folders.h"
#include "support/escaped_report_names.h"
#include "support/report_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

struct TCodeCase {
  const char* Label;
  std::uint32_t Code;
  std::string Text;
};

class FailureLogCodeTest : public ::testing::TestWithParam<TCodeCase> {};

// The size is asserted first so that a shorter log ends the test before index 2 is read.
TEST_P(FailureLogCodeTest, ThirdLineIsTheCodeInEightUpperCaseHexDigits) {
  TReportPlatform os(TestPlatform());
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|f.txt"), GetParam().Code));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], Native(GetParam().Text));
}

// The rows tell hexadecimal from decimal (16 gives 10) and cover zero padding with capitals
// (0xABCDEF gives 00ABCDEF) and values with the top bit set, which a signed conversion could
// spoil.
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
  // Only the line count and the code are checked; the time line's text when the clock fails is
  // left open.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], Native("0x00000005"));
}

TEST(FailureLogTest, ARepeatedPathIsLoggedEachTime) {
  TReportPlatform os(TestPlatform());
  TFailureLog log;
  LogFailures(log, FailedNow(os, Native("|x|f"), 5));
  // Moving the clock shows that the second entry takes its own time; its code 32 reads 0x20.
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
  // The same log as file bytes: each line, the last included, is followed by kEol.
  static std::string TwoFailuresBytes() {
    return kNow + kEol + Bytes(Native("|x|a.txt")) + kEol + "0x00000005" + kEol + " " + kEol +
           "05/06/2024 14:03:08" + kEol + Bytes(Native("|x|b.txt")) + kEol + "0x00000002" +
           kEol + " " + kEol;
  }
  // No test creates this folder beforehand, so a save has to make it and its parents. The result
  // ends in a separator, since file names are appended to it directly.
  NativeString Folder() const { return ConsoleReportsFolder(Tree.Path("data/quellix")); }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
};

TEST_F(SaveFailureLogTest, WritesEveryLineIntoANewFolderUnderTheTimeStamp) {
  SaveFailureLog(Os, TwoFailures(), Folder());
  EXPECT_EQ(Tree.CountEntries("data/quellix/Failed"), 1u);
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + ".LOG"), TwoFailuresBytes());
}

TEST_F(SaveFailureLogTest, ASecondReportInTheSameSecondIsWrittenBesideTheFirst) {
  SaveFailureLog(Os, TwoFailures(), Folder());
  // The clock has not moved, so both saves want the same name; the second gets a number and the
  // first file keeps its content.
  SaveFailureLog(Os, {Native("later")}, Folder());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + ".LOG"), TwoFailuresBytes());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/" + kStamp + " (2).LOG"), "later" + kEol);
}

TEST_F(SaveFailureLogTest, AtMidnightTheNameIsTheDateAlone) {
  // With no time of day after the date, the name ends there too; the slashes become dashes.
  Os.Now = Native("05/06/2024");
  SaveFailureLog(Os, {Native("05/06/2024")}, Folder());
  EXPECT_EQ(Tree.Read("data/quellix/Failed/05-06-2024.LOG"), "05/06/2024" + kEol);
}

// A file in the place of the report's folder, or of a folder above it.
TEST_F(SaveFailureLogTest, AFolderThatCannotBeMadeRaisesAnErrorNamingIt) {
  for (const char* inTheWay : {"data/quellix", "data/quellix/Failed"}) {
    // A fresh tree per row keeps the obstacles apart. The first blocks a parent, the second the
    // folder itself, yet both errors name the whole folder.
    TTempTree tree;
    tree.WriteFile(inTheWay, "in the way");
    const NativeString folder = ConsoleReportsFolder(tree.Path("data/quellix"));
    try {
      SaveFailureLog(Os, TwoFailures(), folder);
      // Without this line the test would pass when nothing is thrown, because the catch block
      // would be skipped.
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
  // The folder could be made, as only the write was refused, but no partial file may stay in it.
  EXPECT_EQ(Tree.CountEntries("data/quellix/Failed"), 0u);
}

TEST_F(SaveFailureLogTest, AnEmptyLogWritesNothingAndMakesNoFolder) {
  SaveFailureLog(Os, {}, Folder());
  EXPECT_FALSE(Tree.Exists("data"));
}

class FailureLogEscapingTest : public TReportEscapingTest {};

// The path goes in raw and must come out as Line(), so that the entry still takes four lines in
// the file.
TEST_P(FailureLogEscapingTest, WritesThePathOnOneLineAsPrinted) {
  TFailureLog log;
  LogFailures(log, FailedNow(Os, Path(), 5));
  SaveFailureLog(Os, log, Tree.Root());
  EXPECT_EQ(OnlyReport(".LOG"), kNow + kEol + Line() + kEol + "0x00000005" + kEol + " " + kEol);
}

INSTANTIATE_TEST_SUITE_P(Names, FailureLogEscapingTest, ::testing::ValuesIn(kEscapedNameCases),
                         TRowLabel());

}  // namespace
