// Report files: the time stamp that names them and the one way every report is written.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// `timeText` with every ":" replaced by "." and then every "/" by "-"; nothing else changes.
NativeString ReportTimeStamp(const NativeString& timeText);
// The stamp of the local date and time now.
NativeString ReportTimeStamp(TPlatform& os);

// "0x" and the code as exactly 8 upper-case hex digits, as reports and messages give codes.
NativeString ErrorCodeText(std::uint32_t code);
// Why a report is missing: "Cannot create <what> "<path>" (error 0x...)", the path escaped as the
// printed list escapes it, so that no name breaks the message into lines or writes to a terminal.
NativeString CannotCreateText(const NativeChar* what, const NativeString& path,
                              std::uint32_t error);

struct TReportFile {
  NativeString Path;         // the file written, or the name that could not be written
  bool Written = false;
  std::uint32_t Error = 0;   // the platform's code when nothing was written
};

// Writes `lines` to a new file `folder` + `stem` + `extension`: the system's 8-bit code page, no
// byte-order mark, every line (the last too) ended by CR LF on Windows and LF on POSIX. A report
// never replaces another: while the name is taken, " (2)", " (3)", ... goes before the extension.
TReportFile WriteReportFile(TPlatform& os, const NativeString& folder, const NativeString& stem,
                            const NativeString& extension, const std::vector<NativeString>& lines);
