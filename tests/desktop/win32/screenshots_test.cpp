// Pictures of the Windows program for people to look at, not a check: with
// QUELLIX_SCREENSHOT_DIR set, writes PNG files of the main window, every settings page and
// sub-page, and the About box into that folder; without it, skips. scripts/win32-screenshots.sh
// runs them under wine on a display of their own.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <string>

#include "about_box.h"
#include "test_form.h"
#include "win32_test_support.h"

namespace {

// PNG, as GDI+ names its encoder.
constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

class ScreenshotsTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"QUELLIX_SCREENSHOT_DIR", folder, MAX_PATH) == 0)
      GTEST_SKIP() << "set QUELLIX_SCREENSHOT_DIR to write the pictures";
    FFolder = folder;
    CreateDirectoryW(FFolder.c_str(), nullptr);
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&FGdiplus, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override {
    if (FGdiplus) Gdiplus::GdiplusShutdown(FGdiplus);
  }

  // The window as the screen shows it, frame included.
  void Save(HWND window, const std::wstring& name) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    SelectObject(memory, previous);
    {
      Gdiplus::Bitmap bitmap(picture, nullptr);
      const std::wstring path = FFolder + L"\\" + name + L".png";
      EXPECT_EQ(bitmap.Save(path.c_str(), &kPngEncoder, nullptr), Gdiplus::Ok);
    }
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }

  void SelectTab(HWND tabs, int index) {
    TabCtrl_SetCurSel(tabs, index);
    NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }

  std::wstring FFolder;
  ULONG_PTR FGdiplus = 0;
};

TEST_F(ScreenshotsTest, MainWindowAndEverySettingsPage) {
  TTestForm test([](const TTempTree& tree) {
    tree.MakeFolder("Projects/Build output");
    tree.MakeFolder("Downloads");
  });
  TForm1& form = *test.Form;
  Drop(test.Control("Lv"), {test.Path("Projects/Build output"), test.Path("Downloads")});
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  Save(form.Handle(), L"main");

  SelectTab(test.Control("PC1"), 1);
  const wchar_t* const pages[] = {L"general", L"deletion", L"testing", L"reports"};
  HWND pageControl1 = GetParent(GetParent(test.Control("cbWorkBackg")));
  HWND pageControl2 = GetParent(GetParent(test.Control("RadioButton1")));
  for (int page = 0; page < 4; ++page) {
    SelectTab(pageControl1, page);
    Save(form.Handle(), std::wstring(L"settings-") + pages[page]);
  }
  SelectTab(pageControl1, 1);
  const wchar_t* const subPages[] = {L"method", L"file-match", L"filters", L"exclusions"};
  for (int page = 0; page < 4; ++page) {
    SelectTab(pageControl2, page);
    Save(form.Handle(), std::wstring(L"settings-deletion-") + subPages[page]);
  }
  // The wildcard editor appears once the user picks the second item.
  SelectTab(pageControl2, 1);
  Pick(test.Control("ComboBox1"), 1);
  Save(form.Handle(), L"settings-deletion-file-match-wildcards");
}

TEST_F(ScreenshotsTest, AboutBox) {
  TTestForm test;
  TFrmAbout& about = test.Form->FrmAbout();
  ShowWindow(about.Handle(), SW_SHOWNORMAL);
  Save(about.Handle(), L"about");
  ShowWindow(about.Handle(), SW_HIDE);
}

}  // namespace
