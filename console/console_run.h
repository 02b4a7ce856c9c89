// The console program from its start to its end.
#pragma once

#include <atomic>
#include <vector>

#include "command_line.h"
#include "platform/platform.h"
#include "console_settings.h"
#include "standard_streams.h"

// Runs quellixcmd with its parameters (the program path not included); the process's exit code.
// Once `*interrupt` is set the run stops at the next file, keeps its root folder and the computer
// on, and ends with its summary, its failure report and ecInterrupted. A write to standard output
// or error that failed makes the code ecRunError (a refused command line keeps ecUsageError), the
// reason said on standard error at the end.
TExitCode RunConsole(TPlatform& os, const std::vector<NativeString>& parameters,
                     const std::atomic<bool>* interrupt = nullptr);

// Writes the line to standard output only in verbose mode.
void WriteConsoleLine(TStandardStreams& out, const TConsoleSettings& settings,
                      const NativeString& text);
