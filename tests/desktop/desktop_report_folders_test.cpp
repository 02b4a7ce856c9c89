#include "desktop_report_folders.h"

#include <gtest/gtest.h>

#include "folders.h"
#include "support/report_folder_case.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

class DesktopReportFoldersTest : public TReportFolderTest {};

TEST_P(DesktopReportFoldersTest, LieInsideTheDataFolder) { ExpectFolder(); }

INSTANTIATE_TEST_SUITE_P(Folders, DesktopReportFoldersTest, ::testing::Values(
    TReportFolderCase{"GuiFailed", FailedReportsFolder, "|d|quellix|",
                      "|d|quellix|Reports|Failed|"},
    TReportFolderCase{"GuiSimulation", SimulationReportsFolder, "|d|quellix|",
                      "|d|quellix|Reports|Simulation|"},
    TReportFolderCase{"NoTrailingSeparator", FailedReportsFolder, "|d|q", "|d|q|Reports|Failed|"}),
    TRowLabel());

TEST(DesktopReportFoldersTest, GuiStartUpCreatesBothWithMissingParents) {
  TTempTree tree;
  CreateGuiReportFolders(TestPlatform(), tree.Path("data/quellix"));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("data/quellix/Reports/Failed")));
  EXPECT_TRUE(IsExistingFolder(TestPlatform(), tree.Path("data/quellix/Reports/Simulation")));
  EXPECT_EQ(tree.CountEntries("data/quellix"), 1u);  // no console "Failed" folder
}

}  // namespace
