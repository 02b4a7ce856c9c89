// One window in the session, with real Quellix.exe processes under wine: a second start keeps the
// first one's window, which got the second one's folders. Each test starts a copy of the program
// of its own, whose path makes its instance its own whatever else runs at the same time.
#include "single_instance.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "quellix_process.h"
#include "test_form.h"

namespace {

BOOL CALLBACK FindListView(HWND window, LPARAM found) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (std::wstring(className) != WC_LISTVIEWW) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

class SingleInstanceTest : public ::testing::Test {
protected:
  std::wstring Path(const std::string& relative) const { return FTest.Path(relative); }

  TTestForm FTest;
  std::wstring FProgram = CopyTheProgramInto(FTest.Tree, FTest.Os);
};

TEST_F(SingleInstanceTest, TwoRealStartsKeepOneWindow) {
  for (const char* folder : {"a", "b", "c"}) FTest.Tree.MakeFolder(folder);
  const std::wstring name = InstanceName(FProgram);
  TQuellixProcess first(FTest.Tree, FProgram, {Path("a")});
  const ULONGLONG deadline = GetTickCount64() + kLongWaitMs;
  while (!InstanceWindow(name) && GetTickCount64() < deadline && first.Running()) Sleep(10);
  const HWND window = InstanceWindow(name);
  ASSERT_NE(window, nullptr);
  TQuellixProcess second(FTest.Tree, FProgram, {Path("b"), Path("c")});
  EXPECT_EQ(second.Exit(), 0u);
  EXPECT_TRUE(first.Running());
  HWND lv = nullptr;
  EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&lv));
  EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 3);  // a, then b and c handed over
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.Exit(), 0u);
}

}  // namespace
