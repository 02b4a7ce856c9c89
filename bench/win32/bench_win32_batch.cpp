// Runs the Windows desktop program's batch over one folder on its real window, with the
// background option off, through the window alone (the queue and Delete), and prints how long it
// took, the longest time the window went without a message pump, and how many threads the batch
// added to the window's.
//   bench_win32_batch <folder>
// QUELLIX_PUMP_MS, when set, replaces the program's interval between two pumps; QUELLIX_HIDDEN,
// when set, keeps the window hidden (nothing is painted).
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main_window.h"
#include "shell_services.h"

namespace {

// Threads left this long after the buttons say the batch is over never end.
constexpr double kThreadEndWaitSeconds = 60;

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

// The threads of this process now: the window's, the system's own and whatever a batch has
// started.
int ThreadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}

// The window whose every pump is timed; the thread count is sampled at each pump too, at most
// every 5 ms, so a batch's workers are seen while they run.
class TBenchForm : public TForm1 {
public:
  using TForm1::TForm1;
  void Start() {
    FBaseThreads = FMostThreads = ThreadCount();
    FStart = FLast = FLastSample = Now();
    FLongest = 0;
    FPumps = 0;
  }
  void Mark() {
    const LONGLONG now = Now();
    FLongest = std::max(FLongest, now - FLast);
    FLast = now;
    if (Seconds(now - FLastSample) >= 0.005) {
      FLastSample = now;
      FMostThreads = std::max(FMostThreads, ThreadCount());
    }
  }
  void PumpMessages() override {
    Mark();
    ++FPumps;
    TForm1::PumpMessages();
  }
  double Elapsed() const { return Seconds(FLast - FStart); }
  double LongestGapMs() const { return Seconds(FLongest) * 1000; }
  long Pumps() const { return FPumps; }
  int AddedThreads() const { return FMostThreads - FBaseThreads; }
  // Delete back and Stop gone. Stop gives Delete back at once, so the buttons alone do not say
  // the batch has unwound: its threads must be gone too.
  bool ButtonsIdle() const {
    return IsWindowEnabled(Control("Delete")) && !IsWindowEnabled(Control("btnStop"));
  }
  // Serves the window's messages until the batch has ended, whether the Delete click returned at
  // its end or at its start. False when threads outlive the batch.
  bool WaitForTheEnd() {
    LONGLONG idleSince = 0;  // when the buttons were last seen idle
    for (;;) {
      if (!ButtonsIdle()) {
        idleSince = 0;
      } else {
        if (idleSince == 0) idleSince = Now();
        if (ThreadCount() <= FBaseThreads) return true;
        if (Seconds(Now() - idleSince) > kThreadEndWaitSeconds) return false;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      PumpMessages();
    }
  }

private:
  LONGLONG FStart = 0;
  LONGLONG FLast = 0;
  LONGLONG FLastSample = 0;
  LONGLONG FLongest = 0;
  long FPumps = 0;
  int FBaseThreads = 0;
  int FMostThreads = 0;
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
  form.Core().Confirmation().StopAsking();  // a user who said not to ask before a batch
  form.Core().QueueFolder(argv[1]);

  form.Start();
  SendMessageW(form.Control("Delete"), BM_CLICK, 0, 0);
  const bool ended = form.WaitForTheEnd();
  form.Mark();  // the end of the batch closes the last gap
  HWND lv = form.Control("Lv");
  wchar_t status[64] = {};
  wchar_t counts[64] = {};
  ListView_GetItemText(lv, 0, qcStatus, status, 64);
  ListView_GetItemText(lv, 0, qcFilesDeleted, counts, 64);
  std::printf("batch %.3f s  gap %.1f ms  pumps %ld  threads +%d  row %s %s", form.Elapsed(),
              form.LongestGapMs(), form.Pumps(), form.AddedThreads(), Narrow(status).c_str(),
              Narrow(counts).c_str());
  if (!ended) std::printf("  (threads left %.0f s after the batch)", kThreadEndWaitSeconds);
  std::printf("\n");
  return ended ? 0 : 1;
}
