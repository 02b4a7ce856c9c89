#include "console_report_folders.h"

#include <gtest/gtest.h>

#include "support/report_folder_case.h"
#include "support/row_name.h"

namespace {

class ConsoleReportFoldersTest : public TReportFolderTest {};

TEST_P(ConsoleReportFoldersTest, LieInsideTheDataFolder) { ExpectFolder(); }

INSTANTIATE_TEST_SUITE_P(Folders, ConsoleReportFoldersTest, ::testing::Values(
    TReportFolderCase{"Console", ConsoleReportsFolder, "|d|quellix|", "|d|quellix|Failed|"},
    TReportFolderCase{"NoTrailingSeparator", ConsoleReportsFolder, "|d|q", "|d|q|Failed|"},
    TReportFolderCase{"ConsoleSimulation", ConsoleSimulationReportsFolder, "|d|quellix|",
                      "|d|quellix|Simulation|"}),
    TRowLabel());

}  // namespace
