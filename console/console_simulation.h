// The console's simulation: the walk of a real run that changes nothing on disk. Each file the run
// would delete is printed on standard output, one whole line each whichever worker finds it, and
// kept for the simulation report when one is asked for.
#pragma once

#include <mutex>

#include "platform/platform.h"
#include "report_lists.h"
#include "standard_streams.h"

class TConsoleSimulation {
public:
  // `keepReport`: the files are kept for SaveReport (memory grows with them); else only printed,
  // on `streams`' standard output.
  TConsoleSimulation(TPlatform& os, TStandardStreams& streams, bool keepReport);

  // A file the real run would delete, printed as PrintablePath writes it. Any worker may call it.
  void Add(const NativeString& path);
  // Writes the files kept, if any, as the desktop's simulation report into `folder`, the way the
  // console saves a report (SaveConsoleReport).
  void SaveReport(const NativeString& folder);

private:
  TPlatform& FOs;
  TStandardStreams& FStreams;
  const bool FKeepReport;
  std::mutex FLock;  // one line on the output at a time, and the report's list
  TSimulatedFiles FReport;
};
