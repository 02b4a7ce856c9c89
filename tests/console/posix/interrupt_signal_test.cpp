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

#include "support/inode_flags.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInterruptedLine =
    "Run Interrupted: files not reached were left as they were";
// Large enough that 35 passes over it are far from done when the signal comes.
constexpr std::size_t kBigFileBytes = 64u << 20;

// Polls until `done` holds; false only after a wait no healthy run comes near.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool HoldsTempName(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().rfind("$TMP", 0) == 0) return true;
  return false;
}

// quellixcmd in a child process: its standard output on a pipe, standard error in a file, a
// working folder of its own (no pattern files), data and home in the test's tree, and on PATH
// only the power-off stand-in, which notes each call.
class TConsoleChild {
public:
  TConsoleChild(const TTempTree& tree, const std::vector<std::string>& arguments,
                bool outputBlocked = false)
      : FTree(tree) {
    Prepare();
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    FOutput = pipe[0];
    if (outputBlocked) FillPipe(pipe[1]);
    Start(arguments, pipe[1]);
    ::close(pipe[1]);
  }
  ~TConsoleChild() {
    if (FPid > 0 && !FExitCode) {
      ::kill(FPid, SIGKILL);
      ::waitpid(FPid, nullptr, 0);
    }
    if (FOutput >= 0) ::close(FOutput);
  }
  TConsoleChild(const TConsoleChild&) = delete;
  TConsoleChild& operator=(const TConsoleChild&) = delete;

  bool Started() const { return FPid > 0; }
  void Signal(int signal) const { ::kill(FPid, signal); }

  // The exit code (-1: ended by a signal), or nothing while it still runs after a long wait.
  std::optional<int> Exit() {
    WaitFor([this] {
      int status = 0;
      if (::waitpid(FPid, &status, WNOHANG) != FPid) return false;
      FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return true;
    });
    return FExitCode;
  }

  // What it wrote to standard output, read once it has ended.
  std::string Output() {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(FOutput, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

  // What the test put in a blocked pipe before the child started.
  std::string Filler() const { return std::string(FFillerBytes, 'f'); }

private:
  void Prepare() {
    FTree.MakeFolder("work");
    FTree.MakeFolder("data");
    FTree.WriteFile("bin/systemctl", "#!/bin/sh\necho \"$*\" >> '" + FTree.Path("poweroff.log") +
                                         "'\n");
    fs::permissions(FTree.FsPath("bin/systemctl"), fs::perms::owner_all);
  }

  // A pipe cut to its smallest and filled, so that the child's first write to it blocks.
  void FillPipe(int writeEnd) {
    const int size = ::fcntl(writeEnd, F_SETPIPE_SZ, 4096);
    if (size <= 0) return;  // no filler: the test sees the summary come through and fails
    FFillerBytes = static_cast<std::size_t>(size);
    const std::string filler = Filler();
    if (::write(writeEnd, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size()))
      FFillerBytes = 0;
  }

  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  void Start(const std::vector<std::string>& arguments, int outputEnd) {
    const std::string program = QUELLIX_CONSOLE_PROGRAM;
    std::vector<std::string> environment = {
        "PATH=" + FTree.Path("bin"), "HOME=" + FTree.Path("work"),
        "XDG_DATA_HOME=" + FTree.Path("data"), "LANG=C"};
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string work = FTree.Path("work");
    const int errorFile = ::open(FTree.Path("stderr.txt").c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FPid = ::fork();
    if (FPid == 0) {
      // The test runner's own dispositions and mask must not reach the program.
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
      sigset_t none;
      ::sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      if (::dup2(outputEnd, STDOUT_FILENO) < 0 || ::dup2(errorFile, STDERR_FILENO) < 0 ||
          ::chdir(work.c_str()) != 0)
        ::_exit(127);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(errorFile);
  }

  const TTempTree& FTree;
  pid_t FPid = -1;
  int FOutput = -1;
  std::size_t FFillerBytes = 0;
  std::optional<int> FExitCode;
};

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
