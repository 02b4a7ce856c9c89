// A plain stand-in for the GUI batch: filter options in fields, rows as strings, a stop that
// comes after a set number of pumps.
#pragma once

#include <functional>
#include <vector>

#include "support/plain_filter_options.h"
#include "walk.h"

class TTestWalkHost : public TWalkHost {
public:
  void PumpMessages() override {
    ++Pumps;
    if (StopAfterPumps >= 0 && Pumps >= StopAfterPumps) Stop = true;
  }
  bool StopRequested() const override { return Stop; }
  int CurrentRow() const override { return Row; }
  void MarkQueueStopped() override {
    ++StopMarks;
    for (std::size_t i = static_cast<std::size_t>(Row); i < Statuses.size(); ++i)
      Statuses[i] = "Stopped.";
  }
  std::vector<NativeString>& SubfolderList() override { return Subfolders; }
  TFailedFiles& FailedFiles() override { return Failed; }
  TSimulatedFiles& SimulatedFiles() override { return Simulated; }
  const TFilterOptions& FilterOptions() const override { return Options; }

  int Pumps = 0;
  int StopAfterPumps = -1;  // never
  bool Stop = false;
  int Row = 0;
  int StopMarks = 0;
  std::vector<std::string> Statuses;
  std::vector<NativeString> Subfolders;
  TFailedFiles Failed;
  TSimulatedFiles Simulated;
  TPlainFilterOptions Options;
};
