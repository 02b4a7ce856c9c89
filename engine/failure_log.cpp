#include "failure_log.h"

#include <utility>

#include "folders.h"
#include "printable_path.h"
#include "report_files.h"

namespace {

// The four lines of one failure: when, what, the error code, and a blank line's " ". The path is
// escaped as the printed list escapes it, so that no name breaks it into lines of its own.
void AppendFailure(TFailureLog& log, NativeString timeText, const NativeString& path,
                   std::uint32_t error) {
  log.insert(log.end(),
             {std::move(timeText), PrintablePath(path), ErrorCodeText(error), NTEXT(" ")});
}

[[noreturn]] void RaiseWriteError(TPlatform& os, const NativeChar* what, const NativeString& path,
                                  std::uint32_t error) {
  throw TReportWriteError(os.ToAnsiText(CannotCreateText(what, path, error)), path, error);
}

}  // namespace

TReportWriteError::TReportWriteError(const std::string& message, NativeString path,
                                     std::uint32_t error)
    : std::runtime_error(message), FPath(std::move(path)), FError(error) {}

void LogFailedFile(TPlatform& os, TFailureLog& log, const NativeString& path,
                   std::uint32_t error) {
  AppendFailure(log, os.LocalDateTimeText(), path, error);
}

void SaveConsoleReport(TPlatform& os, const NativeString& folder,
                       const std::function<TReportFile()>& write) {
  // A link to a folder, which ForceFolder does not take for one, is written through.
  if (const TStatus made = ForceFolder(os, folder); !made && !FolderExists(os, folder))
    RaiseWriteError(os, NTEXT("folder"), folder, made.Code());
  const TReportFile file = write();
  if (!file.Written) RaiseWriteError(os, NTEXT("file"), file.Path, file.Error);
}

void SaveFailureLog(TPlatform& os, const TFailureLog& log, const NativeString& folder) {
  if (log.empty()) return;
  const NativeString stem = ReportTimeStamp(os);
  SaveConsoleReport(os, folder,
                    [&] { return WriteReportFile(os, folder, stem, NTEXT(".LOG"), log); });
}
