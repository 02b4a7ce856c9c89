// The words and numbers a batch writes into the queue's cells.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline const NativeString kProcessingStatus = NTEXT("Processing...");
inline const NativeString kDoneStatus = NTEXT("Done.");
inline const NativeString kStoppedStatus = NTEXT("Stopped.");
// A queued folder that is, or has since become, the root of the file system (or one that can no
// longer be opened to tell) is checked again as its turn comes and never emptied.
inline const NativeString kRootRefusedStatus = NTEXT("Refused: the root of the file system.");
inline const NativeString kUncheckedStatus = NTEXT("Refused: cannot be opened to be checked.");
// The Elapsed Time of a "Stopped." row queued again.
inline const NativeString kRequeuedElapsedTime = NTEXT("0:0:0");

// A number in plain decimal digits, a minus sign before a negative one.
NativeString DecimalText(std::int64_t value);
// "<deleted> (<failed> Failed)", each count as a signed 32-bit decimal.
NativeString CountsText(std::uint32_t deleted, std::uint32_t failed);
// "h:m:s" of the milliseconds from `startTick` to `nowTick`, wrapping at 32 bits; hours are never
// carried into days.
NativeString ElapsedTimeText(std::uint32_t startTick, std::uint32_t nowTick);
