// The console's walk: each filter a file passes makes its own delete attempt, counted in the
// run's counters, and every failure goes to the failure log. A simulation walks the same way and
// lists each file it would delete instead, counted as deleted; it removes no folder.
#pragma once

#include <atomic>

#include "console_filters.h"
#include "console_simulation.h"
#include "failure_log.h"
#include "walk_visitor.h"

class TConsoleVisitor final : public TWalkVisitor {
public:
  // `log` may be null: failures are then only counted. Once `*stop` is set (an interrupt), the
  // walk ends at its next entry and an overwrite under way between two writes. With a
  // `simulation` nothing is deleted.
  TConsoleVisitor(TPlatform& os, const TDeleteSettings& settings, const TConsoleFilters& filters,
                  TDeleteCounters& counters, TFailureLog* log,
                  const std::atomic<bool>* stop = nullptr,
                  TConsoleSimulation* simulation = nullptr);

  bool GoOn() override;
  void FileFound(const TEntryRef& file, const TEntry& entry, const NativeString& folder) override;
  bool SubfolderMet(const TEntryRef& sub) override;
  void SubfolderDone(const TEntryRef& sub) override;
  bool FolderListed(const TEntryRef& folder, bool sawFile) override;
  bool RemoveEmptyFolder(const TEntryRef& folder) override;
  void FolderUnlistable(const NativeString& path, std::uint32_t error) override;
  bool EndsFolderOnError() const override { return true; }
  const TDeleteCounters& Counters() const override { return *FCounters; }
  std::unique_ptr<TWalkVisitor> ForWorker() override;
  void Merge(TWalkVisitor& worker) override;

private:
  struct TForWorker {};
  TConsoleVisitor(const TConsoleVisitor& run, TForWorker);

  void FileSteps(const TEntryRef& file, const TEntry& entry, const NativeString& folder);
  bool Select(const TEntryRef& file);
  void Attempt(const TEntryRef& file);

  TPlatform& FOs;
  const TDeleteSettings& FSettings;
  const TConsoleFilters& FFilters;
  const TDeleteWay FWay;
  TDeleteCounters FOwnCounters;  // a worker's
  TFailureLog FOwnLog;           // a worker's
  TDeleteCounters* FCounters;
  TFailureLog* FLog;
  TConsoleSimulation* FSimulation;  // shared by the workers
};
