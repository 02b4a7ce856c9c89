#include "report_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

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
  EXPECT_EQ(file.Path, tree.Path(c.Expected));
  EXPECT_EQ(tree.Read(c.Expected), "new" + kEol);
  for (const std::string& name : c.Taken) {
    if (name.back() != '/') {
      EXPECT_EQ(tree.Read(name), "earlier");
    }
  }
  EXPECT_EQ(tree.CountEntries(), c.Taken.size() + 1);
}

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

TEST_P(ReportFileBytesTest, EveryLineEndedNoByteOrderMark) {
  TTempTree tree;
  std::vector<NativeString> lines;
  for (const std::string& line : GetParam().Lines) lines.push_back(Native(line));
  ASSERT_TRUE(WriteReportFile(TestPlatform(), tree.Root(), Native("r"), Native(".log"), lines)
                  .Written);
  std::string expected;
  for (const char c : GetParam().Bytes) expected += c == '\n' ? kEol : std::string(1, c);
  EXPECT_EQ(tree.Read("r.log"), expected);
}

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

TEST(ReportFileTest, MissingFolderGivesTheNameTriedAndTheErrorAndWritesNothing) {
  TTempTree tree;
  const TReportFile file = WriteReportFile(TestPlatform(), tree.Path("missing"), Native("r"),
                                           Native(".log"), {Native("x")});
  EXPECT_FALSE(file.Written);
  EXPECT_EQ(file.Path, tree.Path("missing/r.log"));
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

}  // namespace
