#include "simulation_report.h"

#include "name_case.h"
#include "printable_path.h"

namespace {

constexpr const NativeChar* kReportExtension = NTEXT(".log");

}  // namespace

bool TSimulatedFiles::Add(const NativeString& path) {
  if (!FSeen.insert(SameFileKey(path)).second) return false;
  FPaths.push_back(path);
  return true;
}

void TSimulatedFiles::Clear() {
  FPaths.clear();
  FSeen.clear();
}

void AddSimulatedFiles(TSimulatedFiles& files, const std::vector<NativeString>& paths) {
  for (const NativeString& path : paths) files.Add(path);
}

TReportFile SaveSimulationReport(TPlatform& os, TSimulatedFiles& files,
                                 const NativeString& folder) {
  TReportFile file;
  if (!files.Empty()) {
    std::vector<NativeString> lines;
    lines.reserve(files.Count());
    for (const NativeString& path : files.Paths()) lines.push_back(PrintablePath(path));
    file = WriteReportFile(os, folder, ReportTimeStamp(os), kReportExtension, lines);
  }
  files.Clear();
  return file;
}
