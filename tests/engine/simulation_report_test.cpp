#include "simulation_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/escaped_report_names.h"
#include "support/many_paths.h"
#include "support/report_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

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

TEST(SimulatedFilesTest, AHundredThousandPathsStayOneEntryEach) {
  const TManyPaths paths = ManyPaths(100000);
  TSimulatedFiles simulated;
  for (const NativeString& path : paths.First) simulated.Add(path);
  std::size_t added = 0;
  for (const NativeString& path : paths.Again) added += simulated.Add(path) ? 1 : 0;
  EXPECT_EQ(added, 0u);
  ASSERT_EQ(simulated.Paths(), paths.First);
}

TEST(SimulatedFilesTest, ClearedListAcceptsItsPathsAgain) {
  TSimulatedFiles simulated;
  simulated.Add(Native("|a"));
  simulated.Clear();
  EXPECT_TRUE(simulated.Empty());
  EXPECT_TRUE(simulated.Add(Native("|A")));
}

class SaveSimulationReportTest : public ::testing::Test {
protected:
  SaveSimulationReportTest() { Tree.MakeFolder("simulation"); }
  NativeString Folder() const { return Tree.Path("simulation"); }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
  TSimulatedFiles Simulated;
};

TEST_F(SaveSimulationReportTest, HasOnePathPerLineAndEmptiesTheList) {
  Simulated.Add(Native("|x|a b.txt"));
  Simulated.Add(Native("|x|c.txt"));
  SaveSimulationReport(Os, Simulated, Folder());
  EXPECT_EQ(Tree.Read("simulation/" + kStamp + ".log"),
            Bytes(Native("|x|a b.txt")) + kEol + Bytes(Native("|x|c.txt")) + kEol);
  EXPECT_TRUE(Simulated.Empty());
}

TEST_F(SaveSimulationReportTest, AnEmptyListWritesNoFile) {
  EXPECT_TRUE(SaveSimulationReport(Os, Simulated, Folder()).Path.empty());
  EXPECT_EQ(Tree.CountEntries("simulation"), 0u);
}

TEST_F(SaveSimulationReportTest, AReportThatCannotBeWrittenIsLostQuietlyAndTheListEmptied) {
  Simulated.Add(Native("|x|a.txt"));
  EXPECT_NO_THROW(SaveSimulationReport(Os, Simulated, Tree.Path("no")));
  EXPECT_TRUE(Simulated.Empty());
  EXPECT_FALSE(Tree.Exists("no"));  // no folder is made for the report
}

class SimulationReportEscapingTest : public TReportEscapingTest {};

TEST_P(SimulationReportEscapingTest, WritesThePathOnOneLineAsPrinted) {
  TSimulatedFiles simulated;
  simulated.Add(Path());
  SaveSimulationReport(Os, simulated, Tree.Root());
  EXPECT_EQ(OnlyReport(".log"), Line() + kEol);
}

INSTANTIATE_TEST_SUITE_P(Names, SimulationReportEscapingTest,
                         ::testing::ValuesIn(kEscapedNameCases), TRowLabel());

}  // namespace
