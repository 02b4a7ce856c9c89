// While the walk runs on a terminal: one line on standard error with the files deleted and
// failed, files per second and a folder being emptied, redrawn at most ten times a second by a
// timer of its own that only reads the walk's counters. It is erased before anything else is
// written, and never drawn where standard error is no terminal.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "standard_streams.h"
#include "walk_monitor.h"

// The line for a terminal `columns` wide, at most `columns - 1` long, so that it never wraps: the
// counts first, then as much of the end of the folder as fits.
NativeString ProgressText(const TWalkMonitor::TSnapshot& snapshot, std::uint32_t elapsedMs,
                          unsigned columns);

class TProgressLine {
public:
  // Drawn on `streams`' standard error.
  TProgressLine(TPlatform& os, TStandardStreams& streams, const TWalkMonitor& monitor,
                unsigned columns);
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  // Draws the line anew from the monitor, over the one drawn before.
  void Draw();
  // Stops the timer and erases the line.
  void Stop();

private:
  void DrawLocked();
  void Tick();

  TPlatform& FOs;
  TStandardStreams& FStreams;
  const TWalkMonitor& FMonitor;
  unsigned FColumns;
  std::uint32_t FStartTick;
  std::size_t FShown = 0;  // columns the line on the screen takes
  std::mutex FLock;
  std::condition_variable FWake;
  bool FStopping = false;
  std::thread FTimer;
};
