// quellixcmd, the real program, run as a child process by the tests that signal it or pull the
// file system from under it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_tree.h"

// Polls until `done` holds; false only after a wait no healthy run comes near.
bool WaitFor(const std::function<bool()>& done);

// quellixcmd in a child process: its standard output on a pipe, standard error in a file, a
// working folder of its own (no pattern files), data and home in the test's tree, and on PATH
// only the power-off stand-in, which notes each call.
class TConsoleChild {
public:
  TConsoleChild(const TTempTree& tree, const std::vector<std::string>& arguments,
                bool outputBlocked = false);
  // The same with its standard output on the file `output` ("/dev/full"); Output() reads nothing.
  struct TOutputFile {
    std::string Path;
  };
  TConsoleChild(const TTempTree& tree, const std::vector<std::string>& arguments,
                const TOutputFile& output);
  ~TConsoleChild();
  TConsoleChild(const TConsoleChild&) = delete;
  TConsoleChild& operator=(const TConsoleChild&) = delete;

  bool Started() const { return FPid > 0; }
  void Signal(int signal) const;

  // The exit code (-1: ended by a signal), or nothing while it still runs after a long wait.
  std::optional<int> Exit();

  // What it wrote to standard output, read once it has ended.
  std::string Output();

  // What the test put in a blocked pipe before the child started.
  std::string Filler() const { return std::string(FFillerBytes, 'f'); }

private:
  void Prepare();
  void FillPipe(int writeEnd);
  void Start(const std::vector<std::string>& arguments, int outputEnd);

  const TTempTree& FTree;
  pid_t FPid = -1;
  int FOutput = -1;
  std::size_t FFillerBytes = 0;
  std::optional<int> FExitCode;
};
