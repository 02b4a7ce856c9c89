// The console program's command line: one folder and the switches that shape the run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "console_settings.h"

enum TExitCode : int {
  ecSuccess = 0,       // the run finished and nothing failed (also the usage screen, the version)
  ecRunError = 1,      // an error escaped the run: unreadable pattern file, unwritable report
  ecUsageError = 2,    // the command line or a pattern file was wrong, or the folder is the
                       // file system's root; nothing was deleted
  ecFilesFailed = 3,   // the run finished but at least one file could not be deleted (or, with
                       // /secdel, was deleted without being overwritten)
  // Ctrl+C (POSIX: also SIGTERM) stopped the run early; the code a shell or Windows reports for a
  // program that Ctrl+C ended: 128 + SIGINT, or STATUS_CONTROL_C_EXIT.
#if defined(_WIN32)
  ecInterrupted = static_cast<int>(0xC000013AU),
#else
  ecInterrupted = 130,
#endif
};

struct TParseResult {
  bool Proceed = false;  // false: the usage screen or an error was printed; end with ExitCode
  TExitCode ExitCode = ecSuccess;
};

// Fills `settings` from the parameters (the program path not included), or prints the usage
// screen or an error.
TParseResult ParseCommandLine(TPlatform& os, const std::vector<NativeString>& parameters,
                              TConsoleSettings& settings);

void PrintUsage(TPlatform& os);
// One line: the program's name, the product's name and the version the About box shows.
void PrintVersion(TPlatform& os);

// A switch as the parser's table holds it: its name in small letters and the numbers it takes, at
// most the largest its field can hold (Largest 0: it takes no number).
struct TSwitchInfo {
  NativeString Name;
  std::uint64_t Smallest = 0;
  std::uint64_t Largest = 0;
};

// Every switch the parser knows, in the order it tests them.
std::vector<TSwitchInfo> KnownSwitches();

// The switches that print the usage screen ("/?", "/help"; on Linux also "--help", "-h") or the
// version ("/version"; on Linux also "--version") wherever a switch may stand, and nothing else.
std::vector<NativeString> AnsweringSwitches();

// A number as the switches take it: leading spaces, an optional sign, then decimal digits or,
// after "$", "x" or "0x" (any case), hexadecimal ones, up to the end. Nothing when there is no
// digit, anything follows the digits, or the value lies below zero or beyond 64 bits: no switch
// has a meaning there, and a value read in part or cut would select other files than meant.
std::optional<std::uint64_t> ReadNumber(const NativeString& text);
