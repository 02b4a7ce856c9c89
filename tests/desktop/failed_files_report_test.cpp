#include "failed_files_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_report_folders.h"
#include "support/escaped_report_names.h"
#include "support/many_paths.h"
#include "support/report_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

struct TAdd {
  std::string Path;
  std::string Time;
};

struct TFailedCase {
  const char* Label;
  std::vector<TAdd> Adds;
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

TEST(FailedFilesTest, AHundredThousandPathsStayOneEntryEach) {
  const TManyPaths paths = ManyPaths(100000);
  TFailedFiles failed;
  for (const NativeString& path : paths.First) failed.Set(path, Native("t1"));
  for (const NativeString& path : paths.Again) failed.Set(path, Native("t2"));
  ASSERT_EQ(failed.Count(), paths.First.size());
  EXPECT_EQ(failed.Entries().back().Path, paths.First.back());
  EXPECT_EQ(failed.Entries().back().TimeText, Native("t2"));
}

TEST(FailedFilesTest, ClearedListAcceptsItsPathsAgain) {
  TFailedFiles failed;
  failed.Set(Native("|a"), Native("t1"));
  failed.Clear();
  EXPECT_TRUE(failed.Empty());
  failed.Set(Native("|A"), Native("t2"));
  EXPECT_EQ(failed.Entries().front().Path, Native("|A"));
}

class SaveFailedFilesReportTest : public ::testing::Test {
protected:
  SaveFailedFilesReportTest() { CreateGuiReportFolders(Os, Data()); }
  NativeString Data() const { return Tree.Path("data/quellix"); }
  static std::string FailedFile(const std::string& name) {
    return "data/quellix/Reports/Failed/" + name;
  }
  void FailTwoFiles() {
    Failed.Set(Native("|x|a b.txt"), Native("05/06/2024 09:00:00"));
    Failed.Set(Native("|x|c.txt"), Native("05/06/2024 09:00:01"));
  }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
  TFailedFiles Failed;
};

TEST_F(SaveFailedFilesReportTest, HasTimeDashPathLinesAndEmptiesTheList) {
  FailTwoFiles();
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + ".log")),
            "05/06/2024 09:00:00 - " + Bytes(Native("|x|a b.txt")) + kEol +
                "05/06/2024 09:00:01 - " + Bytes(Native("|x|c.txt")) + kEol);
  EXPECT_TRUE(Failed.Empty());
}

TEST_F(SaveFailedFilesReportTest, AnEmptyListWritesNoFile) {
  EXPECT_TRUE(SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data())).Path.empty());
  EXPECT_EQ(Tree.CountEntries("data/quellix/Reports/Failed"), 0u);
}

TEST_F(SaveFailedFilesReportTest, ASecondReportInTheSameSecondIsWrittenBesideTheFirst) {
  FailTwoFiles();
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  Failed.Set(Native("|x|d.txt"), Native(kNow));
  SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data()));
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + " (2).log")),
            kNow + " - " + Bytes(Native("|x|d.txt")) + kEol);
  EXPECT_EQ(Tree.Read(FailedFile(kStamp + ".log")).substr(0, 22), "05/06/2024 09:00:00 - ");
}

TEST_F(SaveFailedFilesReportTest, AReportThatCannotBeWrittenIsLostQuietlyAndTheListEmptied) {
  FailTwoFiles();
  const NativeString missing = FailedReportsFolder(Tree.Path("elsewhere"));
  EXPECT_NO_THROW(SaveFailedFilesReport(Os, Failed, missing));
  EXPECT_TRUE(Failed.Empty());
  EXPECT_FALSE(Tree.Exists("elsewhere"));  // the GUI makes its folders at start-up only
}

TEST_F(SaveFailedFilesReportTest, ARefusedWriteIsLostQuietlyAndTheListEmptied) {
  FailTwoFiles();
  Os.Refuse = RefuseEverywhere({"WriteNewFile"});
  EXPECT_NO_THROW(SaveFailedFilesReport(Os, Failed, FailedReportsFolder(Data())));
  EXPECT_TRUE(Failed.Empty());
  EXPECT_EQ(Tree.CountEntries("data/quellix/Reports/Failed"), 0u);
}

class FailedFilesReportEscapingTest : public TReportEscapingTest {};

TEST_P(FailedFilesReportEscapingTest, WritesThePathOnOneLineAsPrinted) {
  TFailedFiles failed;
  AddFailedFiles(failed, FailedNow(Os, Path(), 5));
  SaveFailedFilesReport(Os, failed, Tree.Root());
  EXPECT_EQ(OnlyReport(".log"), kNow + " - " + Line() + kEol);
}

INSTANTIATE_TEST_SUITE_P(Names, FailedFilesReportEscapingTest,
                         ::testing::ValuesIn(kEscapedNameCases), TRowLabel());

}  // namespace
