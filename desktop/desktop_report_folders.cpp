#include "desktop_report_folders.h"

#include "folders.h"

namespace {

NativeString ReportsFolder(const NativeString& dataFolder) {
  return AddTrailingBackslash(dataFolder) + NTEXT("Reports") + kPathSeparator;
}

}  // namespace

NativeString FailedReportsFolder(const NativeString& dataFolder) {
  return ReportsFolder(dataFolder) + NTEXT("Failed") + kPathSeparator;
}

NativeString SimulationReportsFolder(const NativeString& dataFolder) {
  return ReportsFolder(dataFolder) + NTEXT("Simulation") + kPathSeparator;
}

void CreateGuiReportFolders(TPlatform& os, const NativeString& dataFolder) {
  // A folder that cannot be made fails its report's write, which the batch row then shows.
  static_cast<void>(ForceFolder(os, FailedReportsFolder(dataFolder)));
  static_cast<void>(ForceFolder(os, SimulationReportsFolder(dataFolder)));
}
