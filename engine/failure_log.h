// The console's failure report: four lines per failed attempt, written once when the run ends.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/status.h"
#include "report_files.h"

// The report's lines in the order they were logged; a path that fails twice is logged twice.
using TFailureLog = std::vector<NativeString>;

// A console report file that could not be written. It ends the console run with exit code 1,
// before the power-off.
class TReportWriteError : public std::runtime_error {
public:
  // `message` is 8-bit text that names the file.
  TReportWriteError(const std::string& message, NativeString path, std::uint32_t error);
  const NativeString& Path() const { return FPath; }
  std::uint32_t Error() const { return FError; }

private:
  NativeString FPath;
  std::uint32_t FError;
};

// Appends the local time text, `path`, "0x" and the platform's last error code as 8 upper-case
// hex digits (read after the first two lines), and " ".
void LogFailedFile(TPlatform& os, TFailureLog& log, const NativeString& path);
// The same four lines for a folder that could not be listed, with the listing's error code.
void LogFailedFolder(TPlatform& os, TFailureLog& log, const NativeString& path,
                     std::uint32_t error);
// The same four lines for a file deleted plainly because its data could not all be overwritten,
// with the code of what prevented that.
void LogNotOverwrittenFile(TPlatform& os, TFailureLog& log, const NativeString& path,
                           TStatus reason);

// How the console saves a report: creates `folder` (and any missing parent) and, if it exists
// then, has `write` write the file there. A folder that cannot be made means nothing is written
// and nothing said; a file that cannot be written throws TReportWriteError.
void SaveConsoleReport(TPlatform& os, const NativeString& folder,
                       const std::function<TReportFile()>& write);

// With lines in `log`: saves them as the console saves a report, to a new "<time stamp>.LOG".
void SaveFailureLog(TPlatform& os, const TFailureLog& log, const NativeString& folder);
