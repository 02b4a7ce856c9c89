// The console's walk: each filter a file passes makes its own delete attempt, counted in the
// records, and every failure is recorded there for the failure log. A simulation walks the same
// way and lists each file it would delete instead, counted as deleted; it removes no folder.
#pragma once

#include <atomic>

#include "console_filters.h"
#include "console_simulation.h"
#include "walk_visitor.h"

class TConsoleVisitor final : public TWalkVisitor {
public:
  // Failures are recorded into `records` with `logFailures` only, else only counted. Once `*stop`
  // is set (an interrupt), the walk ends at its next entry and an overwrite under way between two
  // writes. With a `simulation` nothing is deleted.
  TConsoleVisitor(TPlatform& os, const TDeleteSettings& settings, const TConsoleFilters& filters,
                  TWalkRecords& records, bool logFailures,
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
  TWalkRecords& Records() override { return FRecords; }
  std::unique_ptr<TWalkVisitor> ForWorker(TWalkRecords& records) override;

private:
  void FileSteps(const TEntryRef& file, const TEntry& entry, const NativeString& folder);
  bool Select(const TEntryRef& file);
  void Attempt(const TEntryRef& file);
  void LogFailure(const NativeString& path, std::uint32_t error);

  TPlatform& FOs;
  const TDeleteSettings& FSettings;
  const TConsoleFilters& FFilters;
  TWalkRecords& FRecords;
  const bool FLogFailures;
  const TDeleteWay FWay;
  TConsoleSimulation* FSimulation;  // shared by the workers
};
