// The Windows backend, for callers that choose how its shell folder removal behaves.
// DefaultPlatform() is this backend with the default options.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

struct TWin32Options {
  // The shell folder removal may show the shell's own error message and wait for the user (the
  // desktop program's way). An unattended console run must never wait on a window: false.
  bool ShellErrorMessages = true;
};

// The SHFileOperationW flags of the shell folder removal under `options`.
std::uint16_t ShellDeleteFlags(const TWin32Options& options);

std::unique_ptr<TPlatform> MakeWin32Platform(const TWin32Options& options);
