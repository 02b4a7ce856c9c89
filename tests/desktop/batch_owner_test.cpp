// A batch built from the parts of the window it works with and a small owner: no whole form. The
// completion event that ends the program and the report folder it opens reach the owner.
#include "batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_report_folders.h"
#include "fake_views.h"
#include "folders.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

class TRecordingOwner : public TBatchOwner {
public:
  void ExitProgram() override { Events.push_back(NTEXT("Exit")); }
  void OpenReportsFolder(const NativeString& folder) override { Events.push_back(folder); }
  std::vector<NativeString> Events;
};

TEST(BatchOwnerTest, ABatchWithoutAFormReportsToItsOwner) {
  TTempTree tree;
  tree.WriteFile("a/f.txt");
  TFakeMainView main;
  TFakeQueueView queueView;
  TFakeSettingsView pageView;
  TCommands commands(main);
  TQueue queue(queueView);
  TSettingsPage page(pageView);
  TDesktopServices services;
  services.Paths.DataFolder = tree.Path("data") + kPathSeparator;
  CreateGuiReportFolders(TestPlatform(), services.Paths.DataFolder);
  for (const char* box : {"cbExit", "cbxSimulateDeletion", "cbxAutoOpenSimulationFolder"})
    page.ControlChanged(box, true);
  TRecordingOwner owner;
  TBatch batch(TestPlatform(), TBatchParts{queue, commands, page, main, services}, owner);
  queue.Add(tree.Path("a"));
  commands.Set(cmDelete, true);
  batch.DeleteClick();
  EXPECT_EQ(owner.Events, (std::vector<NativeString>{
                              NTEXT("Exit"), SimulationReportsFolder(services.Paths.DataFolder)}));
  EXPECT_TRUE(tree.Exists("a/f.txt"));  // a simulation deletes nothing
  EXPECT_EQ(queueView.Rows.at(0)[qcStatus], NTEXT("Done."));
}

}  // namespace
