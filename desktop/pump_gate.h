// How often a message pump may run while a batch works.
#pragma once

#include <cstdint>
#include <optional>

// Lets a message pump run only when `intervalMs` have passed since the last one that ran, so an
// idle pump (still a system call) is not paid per file. The first pump after Reset always runs.
class TPumpGate {
public:
  explicit TPumpGate(std::uint32_t intervalMs) : FIntervalMs(intervalMs) {}
  void Reset() { FLastTick.reset(); }
  // True when a pump at `nowTick` (the 32-bit millisecond tick counter, which wraps) should run;
  // it then counts as the last one.
  bool Due(std::uint32_t nowTick);

private:
  std::uint32_t FIntervalMs;
  std::optional<std::uint32_t> FLastTick;
};
