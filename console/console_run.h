// The console program from its start to its end.
#pragma once

#include <vector>

#include "command_line.h"
#include "platform/platform.h"
#include "console_settings.h"

// Runs quellixcmd with its parameters (the program path not included); the process's exit code.
TExitCode RunConsole(TPlatform& os, const std::vector<NativeString>& parameters);

// Writes the line to standard output only in verbose mode.
void WriteConsoleLine(TPlatform& os, const TConsoleSettings& settings, const NativeString& text);
