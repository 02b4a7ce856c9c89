#include "console_report_folders.h"

#include "folders.h"

NativeString ConsoleReportsFolder(const NativeString& dataFolder) {
  return AddTrailingBackslash(dataFolder) + NTEXT("Failed") + kPathSeparator;
}

NativeString ConsoleSimulationReportsFolder(const NativeString& dataFolder) {
  return AddTrailingBackslash(dataFolder) + NTEXT("Simulation") + kPathSeparator;
}
