/*
 * Runs the console program in a child process that tests can signal, wait for and read. A
 * constructor prepares the folders, opens the output end and forks through Start; if opening
 * fails, FPid stays -1 and Started() is false. Exit stores the code once the child is reaped,
 * which tells the destructor that there is nothing left to kill.
 */
#include "console/posix/console_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

// The condition is tested before the deadline, so one that already holds returns true without
// sleeping.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TConsoleChild::TConsoleChild(const TTempTree& tree, const std::vector<std::string>& arguments,
                             bool outputBlocked)
    : FTree(tree) {
  Prepare();
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return;
  FOutput = pipe[0];
  // The pipe must be full before the child exists, or its first write could get through.
  if (outputBlocked) FillPipe(pipe[1]);
  // The parent's write end is closed right after this; left open, it would keep Output from
  // reaching end of file.
  Start(arguments, pipe[1]);
  ::close(pipe[1]);
}

TConsoleChild::TConsoleChild(const TTempTree& tree, const std::vector<std::string>& arguments,
                             const TOutputFile& output)
    : FTree(tree) {
  Prepare();
  const int outputEnd = ::open(output.Path.c_str(), O_WRONLY | O_CLOEXEC);
  if (outputEnd < 0) return;
  Start(arguments, outputEnd);
  ::close(outputEnd);
}

TConsoleChild::~TConsoleChild() {
  // An empty FExitCode means the child was not reaped: it is killed, then waited for so that no
  // zombie remains.
  if (FPid > 0 && !FExitCode) {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }
  if (FOutput >= 0) ::close(FOutput);
}

void TConsoleChild::Signal(int signal) const { ::kill(FPid, signal); }

std::optional<int> TConsoleChild::Exit() {
  WaitFor([this] {
    int status = 0;
    // With WNOHANG a running child gives 0, not its pid, so polling goes on.
    if (::waitpid(FPid, &status, WNOHANG) != FPid) return false;
    FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  });
  return FExitCode;
}

std::string TConsoleChild::Output() {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(FOutput, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

void TConsoleChild::Prepare() {
  FTree.MakeFolder("work");
  FTree.MakeFolder("data");
  // The script appends its arguments, so "systemctl poweroff" leaves the line "poweroff" in the
  // log.
  FTree.WriteFile("bin/systemctl", "#!/bin/sh\necho \"$*\" >> '" + FTree.Path("poweroff.log") +
                                       "'\n");
  fs::permissions(FTree.FsPath("bin/systemctl"), fs::perms::owner_all);
}

// A pipe cut to its smallest and filled, so that the child's first write to it blocks.
void TConsoleChild::FillPipe(int writeEnd) {
  // The kernel may round the size up, so the filler is sized by the capacity it returns.
  const int size = ::fcntl(writeEnd, F_SETPIPE_SZ, 4096);
  if (size <= 0) return;  // no filler: the test sees the summary come through and fails
  FFillerBytes = static_cast<std::size_t>(size);
  const std::string filler = Filler();
  if (::write(writeEnd, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size()))
    FFillerBytes = 0;
}

// Everything the child needs is made before the fork: after it, only async-signal-safe calls.
void TConsoleChild::Start(const std::vector<std::string>& arguments, int outputEnd) {
  const std::string program = QUELLIX_CONSOLE_PROGRAM;
  std::vector<std::string> environment = {
      "PATH=" + FTree.Path("bin"), "HOME=" + FTree.Path("work"),
      "XDG_DATA_HOME=" + FTree.Path("data"), "LANG=C"};
  // These arrays only point into the strings, which must therefore stay alive and unchanged until
  // execve.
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
    // A signal mask survives execve, so a signal blocked in the runner would stay blocked in the
    // program.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Failure here or in execve shows up as exit code 127, as the fork itself succeeded. _exit
    // skips the runner's exit handlers and buffered output, which the child has copied.
    if (::dup2(outputEnd, STDOUT_FILENO) < 0 || ::dup2(errorFile, STDERR_FILENO) < 0 ||
        ::chdir(work.c_str()) != 0)
      ::_exit(127);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(errorFile);
}
