// The real Quellix.exe for tests, under wine: a copy of the program of the test's own, whose path
// makes its instance its own whatever else runs at the same time, started in the folder "work" of
// the test's tree.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "folders.h"
#include "main_window.h"
#include "support/desktop_test_platform.h"
#include "support/temp_tree.h"

inline constexpr DWORD kLongWaitMs = 120000;  // no healthy start comes near it

// Copies the built program into the tree's folder "bin" and gives the copy's path.
inline std::wstring CopyTheProgramInto(const TTempTree& tree, TDesktopTestPlatform& os) {
  tree.MakeFolder("bin");
  const std::wstring copy = tree.Path("bin/Quellix.exe");
  std::filesystem::copy_file(ProgramFolder(os) + L"..\\desktop\\win32\\Quellix.exe", copy);
  return copy;
}

class TQuellixProcess {
public:
  TQuellixProcess(const TTempTree& tree, const std::wstring& program, const std::vector<std::wstring>& parameters) {
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& parameter : parameters) commandLine += L" \"" + parameter + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    tree.MakeFolder("work");
    const std::wstring work = tree.Path("work");
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, work.c_str(),
                       &startup, &FProcess)) {
      CloseHandle(FProcess.hThread);
    }
  }
  ~TQuellixProcess() {
    if (!FProcess.hProcess) return;
    if (Running()) {
      TerminateProcess(FProcess.hProcess, 1);
      WaitForSingleObject(FProcess.hProcess, kLongWaitMs);
    }
    CloseHandle(FProcess.hProcess);
  }
  TQuellixProcess(const TQuellixProcess&) = delete;
  TQuellixProcess& operator=(const TQuellixProcess&) = delete;

  bool Running() const { return WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT; }
  // The exit code once it has ended, serving `form`'s messages meanwhile; none after a long wait.
  std::optional<DWORD> Exit(TForm1* form = nullptr) {
    const ULONGLONG deadline = GetTickCount64() + kLongWaitMs;
    while (MsgWaitForMultipleObjects(1, &FProcess.hProcess, FALSE, kLongWaitMs, QS_ALLINPUT) != WAIT_OBJECT_0) {
      if (form) form->PumpMessages();
      if (GetTickCount64() > deadline) return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(FProcess.hProcess, &code);
    return code;
  }

private:
  PROCESS_INFORMATION FProcess{};
};
