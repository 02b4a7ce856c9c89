#include "failed_files_report.h"

#include "name_case.h"
#include "printable_path.h"

namespace {

constexpr const NativeChar* kReportExtension = NTEXT(".log");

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

void AddFailedFiles(TFailedFiles& files, const std::vector<TWalkFailure>& failures) {
  for (const TWalkFailure& failure : failures) files.Set(failure.Path, failure.TimeText);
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
