// Ctrl+C and its kin in the console: the first asks the run to stop at the next file, so that it
// ends with its summary and report; a second ends the process at once. POSIX: SIGINT and
// SIGTERM; Windows: Ctrl+C and Ctrl+Break.
#pragma once

#include <atomic>

// Installs the handlers once; the flag they set, false until the first interrupt. The flag is
// lock-free: a signal handler may touch nothing else.
const std::atomic<bool>& CatchInterrupts();
