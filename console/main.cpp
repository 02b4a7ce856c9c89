// quellixcmd: empties one folder tree from the command line.
#include <vector>

#include "console_run.h"
#include "interrupt.h"

#if defined(_WIN32)
#include "platform/win32/win32_platform.h"
#endif

namespace {

#if defined(_WIN32)
// A run may be unattended: the shell fallback must never wait on its own error message.
TPlatform& ConsolePlatform() {
  static const std::unique_ptr<TPlatform> platform = MakeWin32Platform(TWin32Options{false});
  return *platform;
}
#else
TPlatform& ConsolePlatform() { return DefaultPlatform(); }
#endif

}  // namespace

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  const std::vector<NativeString> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunConsole(ConsolePlatform(), parameters, &CatchInterrupts());
}
