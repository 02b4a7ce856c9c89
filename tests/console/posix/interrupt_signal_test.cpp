// quellixcmd, the real program, interrupted by a real signal in the middle of a real run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/posix/console_child.h"
#include "support/inode_flags.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInterruptedLine =
    "Run Interrupted: files not reached were left as they were";
// Large enough that 35 passes over it are far from done when the signal comes.
constexpr std::size_t kBigFileBytes = 64u << 20;

bool HoldsTempName(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().rfind("$TMP", 0) == 0) return true;
  return false;
}

// root/ holds three folders, named in the order the walk meets them: `first` holds a file that
// cannot be deleted (its folder is append-only), `second` a big file, `third` files the walk is
// never to reach. One worker walks them in listing order, so by the time the big file is under
// overwrite the first file has failed.
class InterruptTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"p", "q", "r"}) Tree.MakeFolder(std::string("root/") + name);
    std::vector<std::string> order;
    for (const fs::directory_entry& entry : fs::directory_iterator(Tree.FsPath("root")))
      order.push_back("root/" + entry.path().filename().string());
    First = order[0];
    Second = order[1];
    Third = order[2];
    Tree.WriteFile(First + "/stuck.txt", "stuck");
    std::ofstream(Tree.FsPath(Second + "/big.bin"), std::ios::binary)
        << std::string(kBigFileBytes, 'b');
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Tree.WriteFile(Third + "/" + name, name);
    Lifter.emplace(std::vector<std::string>{Tree.Path(First)});
    if (!Chattr("+a", Tree.Path(First))) GTEST_SKIP() << "this file system keeps no inode flags";
  }

  std::vector<std::string> Arguments() const {
    return {"/path", Tree.Path("root"), "/r", "/secdel", "4", "/threads", "1", "/logfail",
            "/shutdown"};
  }

  // The big file is under overwrite: the walk is at the second folder.
  bool OverwriteUnderWay() const { return HoldsTempName(Tree.FsPath(Second)); }

  // The big file back whole under its own name, or gone; no temporary name anywhere.
  void ExpectOverwriteLeftNoTrace() const {
    EXPECT_FALSE(HoldsTempName(Tree.FsPath("root")));
    if (Tree.Exists(Second + "/big.bin")) {
      EXPECT_EQ(fs::file_size(Tree.FsPath(Second + "/big.bin")), kBigFileBytes);
    }
  }

  std::string FailureReport() const {
    const fs::path folder = Tree.FsPath("data/quellix/Failed");
    if (!fs::is_directory(folder)) return "";
    std::string text;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      text += Tree.Read("data/quellix/Failed/" + entry.path().filename().string());
    return text;
  }

  TTempTree Tree;
  std::string First;
  std::string Second;
  std::string Third;
  std::optional<TFlagsLifter> Lifter;
};

struct TSignalCase { const char* Label; int Signal; };
const TSignalCase kSignals[] = {{"Sigint", SIGINT}, {"Sigterm", SIGTERM}};

class InterruptSignalTest : public InterruptTreeTest,
                            public ::testing::WithParamInterface<TSignalCase> {};

TEST_P(InterruptSignalTest, RunStopsAtTheNextFileAndEndsWithItsSummaryAndReport) {
  TConsoleChild child(Tree, Arguments());
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(WaitFor([&] { return OverwriteUnderWay(); })) << "the run never reached the big file";
  child.Signal(GetParam().Signal);
  ASSERT_EQ(child.Exit(), 130);

  const std::string output = child.Output();
  EXPECT_NE(output.find("---<<< Operation Complete >>>---"), std::string::npos) << output;
  EXPECT_NE(output.find(kInterruptedLine), std::string::npos) << output;
  EXPECT_NE(output.find("Files Deleted: (0)"), std::string::npos) << output;
  EXPECT_NE(output.find("Files Processed: (2)"), std::string::npos) << output;
  EXPECT_NE(output.find("Failed Deletions: (1)"), std::string::npos) << output;
  EXPECT_NE(FailureReport().find(Tree.Path(First + "/stuck.txt")), std::string::npos);
  EXPECT_EQ(FailureReport().find("big.bin"), std::string::npos);
  ExpectOverwriteLeftNoTrace();
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    EXPECT_EQ(Tree.Read(Third + "/" + name), name);
  EXPECT_TRUE(Tree.Exists("root"));
  EXPECT_FALSE(Tree.Exists("poweroff.log")) << "an interrupted run powered off";
}

// Its standard output is a full pipe that nobody reads, so after the first signal the program
// can only block writing its summary: ending, with nothing written, is the second signal's work.
TEST_P(InterruptSignalTest, SecondSignalEndsTheProgramAtOnce) {
  TConsoleChild child(Tree, Arguments(), true);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(WaitFor([&] { return OverwriteUnderWay(); })) << "the run never reached the big file";
  child.Signal(GetParam().Signal);
  ASSERT_TRUE(WaitFor([&] { return !OverwriteUnderWay(); }));
  child.Signal(GetParam().Signal);
  ASSERT_EQ(child.Exit(), 130);
  EXPECT_EQ(child.Output(), child.Filler());
  ExpectOverwriteLeftNoTrace();
  EXPECT_TRUE(Tree.Exists("root"));
  EXPECT_FALSE(Tree.Exists("poweroff.log"));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptSignalTest, ::testing::ValuesIn(kSignals), TRowLabel());

// The same harness on a run nobody interrupts: it removes its folder and powers off (through the
// stand-in), so what the interrupted runs leave out is their interrupt's doing.
TEST(InterruptHarnessTest, RunLeftAloneFinishesAsBefore) {
  TTempTree tree;
  tree.WriteFile("root/sub/file.txt");
  TConsoleChild child(tree, {"/path", tree.Path("root"), "/r", "/shutdown"});
  ASSERT_TRUE(child.Started());
  ASSERT_EQ(child.Exit(), 0);
  const std::string output = child.Output();
  EXPECT_NE(output.find("Files Deleted: (1)"), std::string::npos) << output;
  EXPECT_EQ(output.find(kInterruptedLine), std::string::npos) << output;
  EXPECT_FALSE(tree.Exists("root"));
  EXPECT_EQ(tree.Read("poweroff.log"), "poweroff\n");
}

}  // namespace
