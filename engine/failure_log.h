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
#include "walk_records.h"

// The report's lines in the order they were logged; a path that fails twice is logged twice.
using TFailureLog = std::vector<NativeString>;

// A console report whose folder could not be made or whose file could not be written. It ends
// the console run with exit code 1, before the power-off.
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

// Appends for each failure its time text, its path, "0x" and its error as 8 upper-case hex
// digits, and " ": for a file not deleted, the code of the way tried last; for a file deleted
// plainly because its data could not all be overwritten, the code of what prevented that; for a
// folder that could not be listed, the listing's.
void LogFailures(TFailureLog& log, const std::vector<TWalkFailure>& failures);

// How the console saves a report: creates `folder` (and any missing parent) and has `write`
// write the file there. A folder that cannot be made or a file that cannot be written throws
// TReportWriteError, which names it.
void SaveConsoleReport(TPlatform& os, const NativeString& folder,
                       const std::function<TReportFile()>& write);

// With lines in `log`: saves them as the console saves a report, to a new "<time stamp>.LOG".
void SaveFailureLog(TPlatform& os, const TFailureLog& log, const NativeString& folder);
