#include "failure_log.h"

#include <utility>

#include "folders.h"
#include "printable_path.h"
#include "report_files.h"

namespace {

// "0x" and exactly 8 upper-case hex digits.
NativeString ErrorCodeText(std::uint32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  NativeString text = NTEXT("0x");
  for (int shift = 28; shift >= 0; shift -= 4)
    text += static_cast<NativeChar>(kDigits[(code >> shift) & 0xFu]);
  return text;
}

// The four lines of one failure: when, what, the error code, and a blank line's " ". The path is
// escaped as the printed list escapes it, so that no name breaks it into lines of its own.
void AppendFailure(TFailureLog& log, NativeString timeText, const NativeString& path,
                   std::uint32_t error) {
  log.insert(log.end(),
             {std::move(timeText), PrintablePath(path), ErrorCodeText(error), NTEXT(" ")});
}

[[noreturn]] void RaiseWriteError(TPlatform& os, const TReportFile& file) {
  const std::string code = os.ToAnsiText(ErrorCodeText(file.Error));
  throw TReportWriteError("Cannot create file \"" + os.ToAnsiText(file.Path) + "\" (error " +
                              code + ")",
                          file.Path, file.Error);
}

}  // namespace

TReportWriteError::TReportWriteError(const std::string& message, NativeString path,
                                     std::uint32_t error)
    : std::runtime_error(message), FPath(std::move(path)), FError(error) {}

void LogFailedFile(TPlatform& os, TFailureLog& log, const NativeString& path) {
  NativeString timeText = os.LocalDateTimeText();
  // Read only now: whatever reading the time left behind is what the report shows.
  AppendFailure(log, std::move(timeText), path, os.LastError());
}

void LogFailedFolder(TPlatform& os, TFailureLog& log, const NativeString& path,
                     std::uint32_t error) {
  AppendFailure(log, os.LocalDateTimeText(), path, error);
}

void LogNotOverwrittenFile(TPlatform& os, TFailureLog& log, const NativeString& path,
                           TStatus reason) {
  AppendFailure(log, os.LocalDateTimeText(), path, reason.Code());
}

void SaveConsoleReport(TPlatform& os, const NativeString& folder,
                       const std::function<TReportFile()>& write) {
  ForceFolder(os, folder);
  if (!FolderExists(os, folder)) return;  // no folder, no report, no message
  const TReportFile file = write();
  if (!file.Written) RaiseWriteError(os, file);
}

void SaveFailureLog(TPlatform& os, const TFailureLog& log, const NativeString& folder) {
  if (log.empty()) return;
  const NativeString stem = ReportTimeStamp(os);
  SaveConsoleReport(os, folder,
                    [&] { return WriteReportFile(os, folder, stem, NTEXT(".LOG"), log); });
}
