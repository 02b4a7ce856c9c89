// quellixcmd: empties one folder tree from the command line.
#include <vector>

#include "console_run.h"
#include "interrupt.h"

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
  const std::vector<NativeString> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  return RunConsole(DefaultPlatform(), parameters, &CatchInterrupts());
}
