#include "failure_log.h"

#include <utility>

#include "folders.h"
#include "printable_path.h"
#include "report_files.h"

namespace {

[[noreturn]] void RaiseWriteError(TPlatform& os, const NativeChar* what, const NativeString& path,
                                  std::uint32_t error) {
  throw TReportWriteError(os.ToAnsiText(CannotCreateText(what, path, error)), path, error);
}

}  // namespace

TReportWriteError::TReportWriteError(const std::string& message, NativeString path,
                                     std::uint32_t error)
    : std::runtime_error(message), FPath(std::move(path)), FError(error) {}

// The four lines of one failure: when, what, the error code, and a blank line's " ". The path is
// escaped as the printed list escapes it, so that no name breaks it into lines of its own.
void LogFailures(TFailureLog& log, const std::vector<TWalkFailure>& failures) {
  log.reserve(log.size() + 4 * failures.size());
  for (const TWalkFailure& failure : failures)
    log.insert(log.end(), {failure.TimeText, PrintablePath(failure.Path),
                           ErrorCodeText(failure.Error), NTEXT(" ")});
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
