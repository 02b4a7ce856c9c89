// The desktop program's entry on Windows.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "main_window.h"
#include "shell_services.h"

namespace {

// The parameters after the program path; they mean nothing else.
int ParameterCount() {
  int count = 0;
  if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) LocalFree(arguments);
  return count > 0 ? count - 1 : 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TPlatform& os = DefaultPlatform();
  bool ended = false;
  TDesktopServices services = DefaultDesktopServices(os);
  // The loop below ends once the handler that asked has returned.
  services.EndProgram = [&ended] { ended = true; };
  TForm1 form(os, std::move(services));
  // With two or more parameters the program runs without a window.
  if (MainWindowShownAtStart(ParameterCount())) ShowWindow(form.Handle(), show);
  MSG message;
  while (!ended && GetMessageW(&message, nullptr, 0, 0) > 0) form.DispatchWindowMessage(message);
  return 0;
}
