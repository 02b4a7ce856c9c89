// One window in the session, with real `quellix` processes: a later start hands its folders to
// the window that runs and ends. Each test has a runtime folder of its own ($XDG_RUNTIME_DIR), so
// its instance is its own whatever else runs at the same time.
#include "single_instance.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTreeWidget>

#include "test_form.h"

namespace {

// Until `done` holds, serving this process's events meanwhile; false only after a wait no
// healthy start comes near.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The real program, offscreen, with the parameters' bytes as given, in the folder "work" of the
// test's tree, its settings, reports and runtime folder in the tree too.
class TQuellixProcess {
public:
  TQuellixProcess(const TTempTree& tree, const std::vector<std::string>& parameters) {
    const std::string program = QUELLIX_DESKTOP_PROGRAM;
    const std::vector<std::string> environment{
        "HOME=" + tree.Path("home"), "XDG_CONFIG_HOME=" + tree.Path("config"),
        "XDG_DATA_HOME=" + tree.Path("data"), "XDG_RUNTIME_DIR=" + tree.Path("runtime"),
        "QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8"};
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& parameter : parameters) argv.push_back(const_cast<char*>(parameter.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string work = tree.Path("work");
    FPid = ::fork();
    if (FPid == 0) {
      if (::chdir(work.c_str()) == 0) ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~TQuellixProcess() {
    if (FPid > 0 && !FExitCode) {
      ::kill(FPid, SIGKILL);
      ::waitpid(FPid, nullptr, 0);
    }
  }

  bool Running() { return !Ended(); }
  // The exit code (-1: a signal ended it), or none while it still runs after a long wait.
  std::optional<int> Exit() {
    WaitFor([this] { return Ended(); });
    return FExitCode;
  }
  // Ended as a process that crashed ends: its socket stays behind.
  void Crash() {
    ::kill(FPid, SIGKILL);
    Exit();
  }

private:
  bool Ended() {
    if (FExitCode) return true;
    int status = 0;
    if (::waitpid(FPid, &status, WNOHANG) != FPid) return false;
    FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  pid_t FPid = -1;
  std::optional<int> FExitCode;
};

class SingleInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* folder : {"home", "config", "data", "work", "runtime"}) Tree().MakeFolder(folder);
    ::chmod(Tree().Path("runtime").c_str(), 0700);
    // This test process's own environment: the name is found as the program finds it.
    ::setenv("XDG_RUNTIME_DIR", Tree().Path("runtime").c_str(), 1);
    FName = InstanceServerName();
  }
  const TTempTree& Tree() const { return FTest.Tree; }
  // The instance answers a later start that names nothing.
  bool InstanceAnswers() const { return HandOverToInstance(FName, FolderHandOverMessage({})) == hoQueued; }

  TTestForm FTest;
  QString FName;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsFoldersToTheRunningWindowAndEnds) {
  for (const char* folder : {"work/rel", "a b", "\xFF lead ", "line\nfeed"}) Tree().MakeFolder(folder);
  Tree().WriteFile("file.txt");
  TInstanceServer server([this](std::string_view message, const std::function<void(char)>& answer) {
    return FTest.Form->Core().FoldersHandedOver(message, answer);
  });
  ASSERT_TRUE(server.Listen(FName));
  TQuellixProcess later(Tree(), {"rel", Tree().Path("a b"), Tree().Path("\xFF lead "), Tree().Path("file.txt"),
                                 Tree().Path("line\nfeed"), "gone", Tree().Path("a b")});
  EXPECT_EQ(later.Exit(), 0);
  const std::vector<NativeString> expected{Tree().Path("work/rel"), Tree().Path("a b"),
                                           Tree().Path("\xFF lead "), Tree().Path("line\nfeed")};
  std::vector<NativeString> queued;
  for (int row = 0; row < FTest.Form->Core().Queue().Count(); ++row)
    queued.push_back(FTest.Form->Core().Queue().Cell(row, qcFolder));
  EXPECT_EQ(queued, expected);
  EXPECT_EQ(FTest.Find<QTreeWidget>("Lv")->topLevelItemCount(), 4);
  EXPECT_TRUE(FTest.Form->isVisible());
}

TEST_F(SingleInstanceTest, TwoRealStartsKeepOneWindowAndACrashedOnesSocketIsTakenOver) {
  for (const char* folder : {"a", "b", "c"}) Tree().MakeFolder(folder);
  TQuellixProcess first(Tree(), {Tree().Path("a")});
  ASSERT_TRUE(WaitFor([this] { return InstanceAnswers(); }));
  TQuellixProcess second(Tree(), {Tree().Path("b"), Tree().Path("c")});
  EXPECT_EQ(second.Exit(), 0);
  EXPECT_TRUE(first.Running());

  first.Crash();
  ASSERT_TRUE(QFileInfo::exists(FName));  // the socket a crash leaves
  EXPECT_FALSE(InstanceAnswers());
  TQuellixProcess next(Tree(), {"a", "b"});
  ASSERT_TRUE(WaitFor([this] { return InstanceAnswers(); }));
  EXPECT_TRUE(next.Running());
}

}  // namespace
