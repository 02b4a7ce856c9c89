// What the console program runs with: the walk's settings, its filters, and the options that
// shape the run around the walk.
#pragma once

#include <cstdint>

#include "delete_settings.h"
#include "console_filters.h"

struct TConsoleSettings {
  TDeleteSettings Walk;
  TConsoleFilters Filters;
  bool Verbose = true;
  bool LogFailures = false;
  bool PowerOff = false;
  bool Simulate = false;  // list what the run would delete, and change nothing
  std::uint32_t Threads = 0;  // workers of the walk; 0: the engine's default
};
