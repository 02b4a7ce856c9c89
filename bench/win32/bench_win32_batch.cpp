// Runs the Windows desktop program's batch over one folder on its real window, with the
// background option off, and prints how long it took and the longest time the window went
// without a message pump.
//   bench_win32_batch <folder>
// QUELLIX_PUMP_MS, when set, replaces the program's interval between two pumps; QUELLIX_HIDDEN,
// when set, keeps the window hidden (nothing is painted).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main_window.h"
#include "shell_services.h"

namespace {

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// The window whose every pump is timed.
class TBenchForm : public TForm1 {
public:
  using TForm1::TForm1;
  void Start() {
    FStart = FLast = Now();
    FLongest = 0;
    FPumps = 0;
  }
  void Mark() {
    const LONGLONG now = Now();
    FLongest = std::max(FLongest, now - FLast);
    FLast = now;
  }
  void PumpMessages() override {
    Mark();
    ++FPumps;
    TForm1::PumpMessages();
  }
  double Elapsed() const { return Seconds(FLast - FStart); }
  double LongestGapMs() const { return Seconds(FLongest) * 1000; }
  long Pumps() const { return FPumps; }

private:
  LONGLONG FStart = 0;
  LONGLONG FLast = 0;
  LONGLONG FLongest = 0;
  long FPumps = 0;
};

// Settings and reports in a folder of their own, nothing opened, nothing ended.
TDesktopServices BenchServices(TPlatform& os) {
  TDesktopServices services = DefaultDesktopServices(os);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring home =
      std::wstring(temp) + L"quellix-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  services.Paths.SettingsFile = home + L"Settings.ini";
  services.Paths.DataFolder = home;
  services.OpenWebAddress = services.OpenPath = [](const NativeString&) {};
  services.EndProgram = [] {};
  services.Beep = [] {};
  wchar_t interval[16] = {};
  if (GetEnvironmentVariableW(L"QUELLIX_PUMP_MS", interval, 16) != 0)
    services.PumpIntervalMs = static_cast<std::uint32_t>(std::wcstoul(interval, nullptr, 10));
  return services;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_win32_batch <folder>\n");
    return 2;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TPlatform& os = DefaultPlatform();
  TBenchForm form(os, BenchServices(os));
  if (GetEnvironmentVariableW(L"QUELLIX_HIDDEN", nullptr, 0) == 0) ShowWindow(form.Handle(), SW_SHOWNORMAL);
  form.TForm1::PumpMessages();  // the first paint belongs to start-up, not to the batch
  form.Core().QueueFolder(argv[1]);

  form.Start();
  SendMessageW(form.Control("Delete"), BM_CLICK, 0, 0);
  form.Mark();  // the end of the batch closes the last gap
  HWND lv = form.Control("Lv");
  wchar_t status[64] = {};
  wchar_t counts[64] = {};
  ListView_GetItemText(lv, 0, qcStatus, status, 64);
  ListView_GetItemText(lv, 0, qcFilesDeleted, counts, 64);
  std::printf("batch %.3f s  pumps %ld  longest gap %.1f ms  row %s %s\n", form.Elapsed(), form.Pumps(),
              form.LongestGapMs(), Narrow(status).c_str(), Narrow(counts).c_str());
  return 0;
}
