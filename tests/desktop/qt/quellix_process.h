// The real `quellix` program for tests, offscreen, started in the test's tree with a session of
// its own there: settings, reports and runtime folder ($XDG_RUNTIME_DIR), so its instance is its
// own whatever else runs at the same time.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include "single_instance.h"
#include "support/temp_tree.h"

// Until `done` holds, serving this process's events meanwhile; false only after a wait no
// healthy start comes near.
inline bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Makes the session's folders in `tree` and gives the name of its instance. This test process
// takes the runtime folder too, so the name is found as the program finds it.
inline QString MakeSessionIn(const TTempTree& tree) {
  for (const char* folder : {"home", "config", "data", "work", "runtime"}) tree.MakeFolder(folder);
  ::chmod(tree.Path("runtime").c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", tree.Path("runtime").c_str(), 1);
  return InstanceServerName();
}

// The program with the parameters' bytes as given, in the folder "work" of a tree that
// MakeSessionIn prepared.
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
  TQuellixProcess(const TQuellixProcess&) = delete;
  TQuellixProcess& operator=(const TQuellixProcess&) = delete;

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
