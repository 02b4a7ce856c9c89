#include "report_lists.h"

#include "name_case.h"
#include "printable_path.h"
#include "report_files.h"

namespace {

constexpr const NativeChar* kReportExtension = NTEXT(".log");

// The form in which two paths name the same file: as stored where letter case tells files apart,
// else upcased as the file system compares names.
NativeString SameFileKey(const NativeString& path) {
  return kCaseSensitiveNames ? path : UpcaseNameText(path);
}

}  // namespace

void TFailedFiles::Set(const NativeString& path, const NativeString& timeText) {
  const auto [slot, added] = FIndex.try_emplace(SameFileKey(path), FEntries.size());
  if (added) FEntries.push_back(TFailedFile{path, timeText});
  else FEntries[slot->second].TimeText = timeText;
}

void TFailedFiles::Clear() {
  FEntries.clear();
  FIndex.clear();
}

bool TSimulatedFiles::Add(const NativeString& path) {
  if (!FSeen.insert(SameFileKey(path)).second) return false;
  FPaths.push_back(path);
  return true;
}

void TSimulatedFiles::Clear() {
  FPaths.clear();
  FSeen.clear();
}

void AddFailedFiles(TFailedFiles& files, const std::vector<TWalkFailure>& failures) {
  for (const TWalkFailure& failure : failures) files.Set(failure.Path, failure.TimeText);
}

void AddSimulatedFiles(TSimulatedFiles& files, const std::vector<NativeString>& paths) {
  for (const NativeString& path : paths) files.Add(path);
}

TReportFile SaveFailedFilesReport(TPlatform& os, TFailedFiles& files, const NativeString& folder) {
  TReportFile file;
  if (!files.Empty()) {
    std::vector<NativeString> lines;
    lines.reserve(files.Count());
    for (const TFailedFile& entry : files.Entries())
      lines.push_back(entry.TimeText + NTEXT(" - ") + PrintablePath(entry.Path));
    file = WriteReportFile(os, folder, ReportTimeStamp(os), kReportExtension, lines);
  }
  files.Clear();
  return file;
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
