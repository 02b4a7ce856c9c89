// The Win32 face's tests share the process's common controls and OLE, as the program does.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Wine makes no window without an X server.
bool WindowsCanBeMade() {
  const HWND probe = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!probe) return false;
  DestroyWindow(probe);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  if (!GTEST_FLAG_GET(list_tests) && !WindowsCanBeMade()) {
    std::fprintf(stderr, "No window can be made here: under wine the tests need an X display "
                         "(scripts/test-all.sh starts Xvfb and sets QUELLIX_WINE_DISPLAY).\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
