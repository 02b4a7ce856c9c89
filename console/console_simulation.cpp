#include "console_simulation.h"

#include "failure_log.h"
#include "printable_path.h"

TConsoleSimulation::TConsoleSimulation(TPlatform& os, TStandardStreams& streams, bool keepReport)
    : FOs(os), FStreams(streams), FKeepReport(keepReport) {}

void TConsoleSimulation::Add(const NativeString& path) {
  const NativeString line = PrintablePath(path) + kLineBreak;
  const std::lock_guard<std::mutex> lock(FLock);
  FStreams.WriteOutput(line);
  if (FKeepReport) FReport.Add(path);
}

void TConsoleSimulation::SaveReport(const NativeString& folder) {
  if (FReport.Empty()) return;
  SaveConsoleReport(FOs, folder, [&] { return SaveSimulationReport(FOs, FReport, folder); });
}
