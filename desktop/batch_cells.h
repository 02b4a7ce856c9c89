// The words and numbers a batch writes into the queue's cells.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "settings.h"

inline const NativeString kProcessingStatus = NTEXT("Processing...");
inline const NativeString kDoneStatus = NTEXT("Done.");
inline const NativeString kStoppedStatus = NTEXT("Stopped.");
// A queued folder that is, or has since become, the root of the file system (or one that can no
// longer be opened to tell) is checked again as its turn comes and never emptied.
inline const NativeString kRootRefusedStatus = NTEXT("Refused: the root of the file system.");
inline const NativeString kUncheckedStatus = NTEXT("Refused: cannot be opened to be checked.");
// The Elapsed Time of a "Stopped." row queued again.
inline const NativeString kRequeuedElapsedTime = NTEXT("0:0:0");

// "<deleted> (<failed> Failed)", each count as a signed 32-bit decimal.
NativeString CountsText(std::uint32_t deleted, std::uint32_t failed);
// "h:m:s" of the milliseconds from `startTick` to `nowTick`, wrapping at 32 bits; hours are never
// carried into days.
NativeString ElapsedTimeText(std::uint32_t startTick, std::uint32_t nowTick);
// The deletion method the page's radio buttons pick; at reboot wins over secure.
TDeleteMethod MethodFromPage(bool atRebootChecked, bool secureChecked);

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
