// The batch on the Win32 window where only Win32 can go wrong: what the screen shows of the
// progress bar. The cases both faces share are in desktop/face/batch_test.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "test_form.h"
#include "win32_test_support.h"

namespace {

// The pixels of `control`'s client area, one 0x00RRGGBB value each, row by row.
class TPixels {
public:
  // What the screen shows of the control now.
  static std::vector<std::uint32_t> OnScreen(HWND control) {
    TPixels pixels(control);
    const HDC screen = GetDC(control);
    BitBlt(pixels.FDc, 0, 0, pixels.FWidth, pixels.FHeight, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    return pixels.Bits();
  }
  // What the control draws now, on a fresh page.
  static std::vector<std::uint32_t> Drawn(HWND control) {
    TPixels pixels(control);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pixels.FDc), PRF_CLIENT | PRF_ERASEBKGND);
    return pixels.Bits();
  }

private:
  explicit TPixels(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    FWidth = client.right;
    FHeight = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), FWidth, -FHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    FDc = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
    FOld = SelectObject(FDc, FBitmap);
  }
  ~TPixels() {
    SelectObject(FDc, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDc);
  }
  std::vector<std::uint32_t> Bits() const {
    GdiFlush();
    return {FBits, FBits + static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight)};
  }

  int FWidth = 0;
  int FHeight = 0;
  HDC FDc = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOld = nullptr;
  std::uint32_t* FBits = nullptr;
};

// How many pixels of two pictures of one control differ.
std::size_t Differing(const std::vector<std::uint32_t>& one, const std::vector<std::uint32_t>& other) {
  std::size_t differing = 0;
  for (std::size_t pixel = 0; pixel < one.size() && pixel < other.size(); ++pixel)
    if (one[pixel] != other[pixel]) ++differing;
  return differing;
}

// Wine drew no more of the bar when the marquee stopped: its last block stayed on the screen.
TEST(BatchProgressBarTest, AfterAStoppedBatchTheScreenShowsTheBarEmpty) {
  TTestForm test;
  KillTimer(test.Form->Handle(), TForm1::kTimer1);
  test.Tree.WriteFile("a/1.txt");
  test.ChosenFolder = test.Path("a");
  Click(test.Control("opnFld"));
  test.Form->Core().Confirmation().StopAsking();  // the user said not to ask before a batch
  ShowWindow(test.Form->Handle(), SW_SHOWNORMAL);
  RedrawWindow(test.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const HWND bar = test.Control("ProgressBar1");
  const std::vector<std::uint32_t> empty = TPixels::OnScreen(bar);
  std::vector<std::uint32_t> marquee;
  TPumpedActions actions;
  actions.InNextPump([&] {
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    marquee = TPixels::OnScreen(bar);
    Click(test.Control("btnStop"));
  });
  Click(test.Control("Delete"));
  test.Form->PumpMessages();
  ASSERT_GT(Differing(marquee, empty), 0u) << "the marquee was never on the screen";
  EXPECT_EQ(Differing(TPixels::Drawn(bar), empty), 0u) << "the bar draws itself empty";
  EXPECT_EQ(Differing(TPixels::OnScreen(bar), empty), 0u) << "the screen shows it so";
}

}  // namespace
