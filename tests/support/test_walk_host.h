// A plain stand-in for the desktop batch: filter options in fields, a stop flag, the records.
#pragma once

#include <atomic>
#include <memory>

#include "console_visitor.h"
#include "desktop_visitor.h"
#include "support/plain_filter_options.h"
#include "walk.h"

// Which program's visitor a test walks with.
enum TVisitorKind { vkConsole, vkDesktop };

struct TTestWalkHost {
  TPlainFilterOptions Options;  // published as they stand: a test may change them at any point
  std::atomic<bool> Stop{false};
  TDesktopRecords Records;
  TPublishedOptions Published{std::shared_ptr<const TDesktopOptions>(std::shared_ptr<void>(), &Options)};
  TDesktopWalk Walk{false, false, Published, Stop};
};

// The desktop's visitor when a host is given, else the console's with `filters` (failures into
// `log` if given).
inline std::unique_ptr<TWalkVisitor> MakeTestVisitor(TPlatform& os, const TDeleteSettings& settings,
                                                     const TConsoleFilters& filters,
                                                     TDeleteCounters& counters, TFailureLog* log,
                                                     TTestWalkHost* host) {
  if (host != nullptr)
    return std::make_unique<TDesktopVisitor>(os, settings, host->Walk, counters, host->Records);
  return std::make_unique<TConsoleVisitor>(os, settings, filters, counters, log);
}
