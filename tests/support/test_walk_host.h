// A plain stand-in for the desktop batch: filter options in fields, a stop flag; and each
// program's visitor for the walk tests, with the lists each program makes of what it recorded.
#pragma once

#include <atomic>
#include <memory>

#include "console_visitor.h"
#include "desktop_visitor.h"
#include "failure_log.h"
#include "support/plain_filter_options.h"
#include "walk.h"

// Which program's visitor a test walks with.
enum TVisitorKind { vkConsole, vkDesktop };

struct TTestWalkHost {
  TPlainFilterOptions Options;  // published as they stand: a test may change them at any point
  std::atomic<bool> Stop{false};
  TPublishedOptions Published{std::shared_ptr<const TDesktopOptions>(std::shared_ptr<void>(), &Options)};
  TDesktopWalk Walk{false, false, Published, Stop};
};

// The desktop's visitor when a host is given, else the console's with `filters`, failures logged;
// either writes to `records`.
inline std::unique_ptr<TWalkVisitor> MakeTestVisitor(TPlatform& os, const TDeleteSettings& settings,
                                                     const TConsoleFilters& filters,
                                                     TWalkRecords& records, TTestWalkHost* host) {
  if (host != nullptr) return std::make_unique<TDesktopVisitor>(os, settings, host->Walk, records);
  return std::make_unique<TConsoleVisitor>(os, settings, filters, records, true);
}

// The console's failure log of what a walk recorded.
inline TFailureLog ConsoleLog(const TWalkRecords& records) {
  TFailureLog log;
  LogFailures(log, records.Failures);
  return log;
}

// The desktop's report lists of what a walk recorded.
inline TDesktopRecords DesktopLists(const TWalkRecords& records) {
  TDesktopRecords lists;
  lists.Add(records);
  return lists;
}
