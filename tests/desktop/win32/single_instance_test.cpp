// One window in the session, with real Quellix.exe processes under wine: a later start hands its
// folders to the window that runs and ends. Each test starts a copy of the program of its own,
// whose path makes its instance its own whatever else runs at the same time.
#include "single_instance.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "folders.h"
#include "support/native_text.h"
#include "test_form.h"

namespace {

constexpr DWORD kLongWaitMs = 120000;  // no healthy start comes near it

// A Quellix.exe process started in the folder "work" of the test's tree.
class TQuellixProcess {
public:
  TQuellixProcess(const TTempTree& tree, const std::wstring& program, const std::vector<std::wstring>& parameters) {
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::wstring& parameter : parameters) commandLine += L" \"" + parameter + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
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

BOOL CALLBACK FindListView(HWND window, LPARAM found) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (std::wstring(className) != WC_LISTVIEWW) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

class SingleInstanceTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* folder : {"bin", "work"}) FTest.Tree.MakeFolder(folder);
    std::filesystem::copy_file(ProgramFolder(FTest.Os) + L"..\\desktop\\win32\\Quellix.exe", Program());
  }
  std::wstring Program() const { return FTest.Path("bin/Quellix.exe"); }
  std::wstring Path(const std::string& relative) const { return FTest.Path(relative); }
  std::vector<std::wstring> Queued() {
    std::vector<std::wstring> folders;
    for (int row = 0; row < FTest.Form->Core().Queue().Count(); ++row)
      folders.push_back(FTest.Form->Core().Queue().Cell(row, qcFolder));
    return folders;
  }

  TTestForm FTest;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsFoldersToTheRunningWindowAndEnds) {
  const std::wstring other = U(u8"Здесь 文件夹");
  FTest.Tree.MakeFolder("work/rel");
  FTest.Tree.MakeFolder("a b");
  std::filesystem::create_directory(FTest.Tree.FsPath("") / std::filesystem::path(other));
  FTest.Tree.WriteFile("file.txt");
  TInstanceMutex instance(InstanceName(Program()));
  ASSERT_TRUE(instance.First());
  instance.Lead(FTest.Form->Handle());
  TQuellixProcess later(FTest.Tree, Program(),
                        {L"rel", Path("a b"), FTest.Tree.Root() + other, Path("file.txt"), L"gone", Path("a b")});
  EXPECT_EQ(later.Exit(FTest.Form.get()), 0u);
  EXPECT_EQ(Queued(), (std::vector<std::wstring>{Path("work/rel"), Path("a b"), FTest.Tree.Root() + other}));
  EXPECT_EQ(SendMessageW(FTest.Control("Lv"), LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_TRUE(IsWindowVisible(FTest.Form->Handle()));
}

TEST_F(SingleInstanceTest, TwoRealStartsKeepOneWindow) {
  for (const char* folder : {"a", "b", "c"}) FTest.Tree.MakeFolder(folder);
  const std::wstring name = InstanceName(Program());
  TQuellixProcess first(FTest.Tree, Program(), {Path("a")});
  const ULONGLONG deadline = GetTickCount64() + kLongWaitMs;
  while (!InstanceWindow(name) && GetTickCount64() < deadline && first.Running()) Sleep(10);
  const HWND window = InstanceWindow(name);
  ASSERT_NE(window, nullptr);
  TQuellixProcess second(FTest.Tree, Program(), {Path("b"), Path("c")});
  EXPECT_EQ(second.Exit(), 0u);
  EXPECT_TRUE(first.Running());
  HWND lv = nullptr;
  EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&lv));
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 3);  // a, then b and c handed over
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Exit(), 0u);
}

}  // namespace
