// The desktop program's entry on Windows: the one window of the user's session, which a later
// start hands its folders to.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "folder_hand_over.h"
#include "main_window.h"
#include "shell_services.h"
#include "single_instance.h"

namespace {

// The parameters after the program path, split as the system splits a command line.
std::vector<NativeString> Parameters() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};
  std::vector<NativeString> parameters(arguments + (count > 0 ? 1 : 0), arguments + count);
  LocalFree(arguments);
  return parameters;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TPlatform& os = DefaultPlatform();
  TDesktopServices services = DefaultDesktopServices(os);
  const std::vector<NativeString> folders = StartFolders(os, Parameters());
  TInstanceMutex instance(InstanceName(os.ProgramPath()));
  if (!instance.First()) {
    switch (instance.HandOver(FolderHandOverMessage(folders))) {
      case hoQueued: return 0;
      case hoRefused:
        services.ShowMessage(HandOverRefusal());
        return 1;
      case hoNoInstance: break;
    }
  }
  bool ended = false;
  // The loop below ends once the handler that asked has returned.
  services.EndProgram = [&ended] { ended = true; };
  TForm1 form(os, std::move(services));
  instance.Lead(form.Handle());
  ShowWindow(form.Handle(), show);
  form.Core().QueueStartFolders(folders);
  MSG message;
  while (!ended && GetMessageW(&message, nullptr, 0, 0) > 0) form.DispatchWindowMessage(message);
  return 0;
}
