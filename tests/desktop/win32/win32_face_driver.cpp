// The face suites' driver over the Win32 window: controls by their names, clicks and ticks as
// window messages, and the batch's next pump served through the messages it dispatches.
#include <windows.h>
#include <commctrl.h>

#include "desktop/face/face_driver.h"
#include "test_form.h"
#include "win32_test_support.h"

namespace {

class TWin32FaceDriver : public TFaceDriver {
public:
  TTempTree& Tree() override { return FTest.Tree; }
  TDesktopTestPlatform& Os() override { return FTest.Os; }
  const std::vector<std::string>& Events() const override { return FTest.Events; }
  std::string DataFolder() const override { return "program"; }

  void AddFolder(const NativeString& folder) override {
    FTest.ChosenFolder = folder;
    Click("opnFld");
  }
  void Click(const char* name) override { ::Click(FTest.Control(name)); }
  void InNextPump(std::function<void()> action) override { FActions.InNextPump(std::move(action)); }

  bool Enabled(const char* name) const override { return ::Enabled(FTest.Control(name)); }
  int RowCount() const override { return ::RowCount(FTest.Control("Lv")); }
  TQueueRow Row(int row) const override {
    const HWND lv = FTest.Control("Lv");
    TQueueRow cells;
    for (int column = 0; column < kQueueColumns; ++column) cells[column] = Cell(lv, row, column);
    return cells;
  }
  TProgressBarShowing ProgressBar() const override {
    const HWND bar = FTest.Control("ProgressBar1");
    if ((GetWindowLongPtrW(bar, GWL_STYLE) & PBS_MARQUEE) != 0) return pbMarquee;
    return SendMessageW(bar, PBM_GETPOS, 0, 0) == SendMessageW(bar, PBM_GETRANGE, TRUE, 0) ? pbEmpty : pbFilled;
  }

  // Windows tells whether a timer runs only by killing it, so it is set again as the window set it.
  bool Timer1Running() override {
    if (!KillTimer(Handle(), TForm1::kTimer1)) return false;
    SetTimer(Handle(), TForm1::kTimer1, TForm1::kTimer1IntervalMs, nullptr);
    return true;
  }
  // Windows gives no timer's interval back; this is the one the window sets.
  int Timer1IntervalMs() const override { return static_cast<int>(TForm1::kTimer1IntervalMs); }
  void StopTimer1() override { KillTimer(Handle(), TForm1::kTimer1); }
  void Timer1Tick() override { SendMessageW(Handle(), WM_TIMER, TForm1::kTimer1, 0); }

  void ShowWindow() override { ::ShowWindow(Handle(), SW_SHOWNORMAL); }
  bool WindowVisible() const override { return IsWindowVisible(Handle()) != FALSE; }
  bool WindowMinimised() const override { return IsIconic(Handle()) != FALSE; }
  bool TrayIconVisible() const override { return FTest.Form->TrayIconVisible(); }
  // Shell_NotifyIconW answers for the real desktop only.
  bool TakeAwayTheTray() override { return false; }

private:
  HWND Handle() const { return FTest.Form->Handle(); }

  TTestForm FTest;
  TPumpedActions FActions;
};

}  // namespace

std::unique_ptr<TFaceDriver> MakeFaceDriver() { return std::make_unique<TWin32FaceDriver>(); }
