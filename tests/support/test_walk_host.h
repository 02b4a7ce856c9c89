// A plain stand-in for the GUI batch: filter options in fields, a stop that comes after a set
// number of pumps.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "console_visitor.h"
#include "desktop_visitor.h"
#include "support/plain_filter_options.h"
#include "walk.h"

class TTestWalkHost : public TWalkHost {
public:
  void PumpMessages() override {
    ++Pumps;
    if (StopAfterPumps >= 0 && Pumps >= StopAfterPumps) Stop = true;
  }
  bool StopRequested() const override { return Stop; }
  void WalkStopped() override { ++StopReports; }
  std::vector<NativeString>& SubfolderList() override { return Subfolders; }
  TFailedFiles& FailedFiles() override { return Failed; }
  TSimulatedFiles& SimulatedFiles() override { return Simulated; }
  const TFilterOptions& FilterOptions() const override { return Options; }

  int Pumps = 0;
  int StopAfterPumps = -1;  // never
  bool Stop = false;
  int StopReports = 0;
  std::vector<NativeString> Subfolders;
  TFailedFiles Failed;
  TSimulatedFiles Simulated;
  TPlainFilterOptions Options;
};

// The desktop's visitor when a host is given, else the console's (failures into `log` if given).
inline std::unique_ptr<TWalkVisitor> MakeTestVisitor(TPlatform& os, const TDeleteSettings& settings,
                                                     TDeleteCounters& counters, TFailureLog* log,
                                                     TWalkHost* host) {
  if (host != nullptr) return std::make_unique<TDesktopVisitor>(os, settings, counters, *host);
  return std::make_unique<TConsoleVisitor>(os, settings, counters, log);
}
