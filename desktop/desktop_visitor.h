// The desktop program's walk: the filter controls decide each file once, a simulation only lists
// what would go, failures are reported while the file is still there, and each sub-folder that
// becomes empty goes as the walk leaves it, through the folder that holds it. It runs on the
// engine's workers and stops at the batch's request; what it records goes to the batch's report
// lists once the workers are done.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "failed_files_report.h"
#include "published_options.h"
#include "simulation_report.h"
#include "walk_visitor.h"

// What the batch gives its walk for one folder: read by every worker, written only by the
// window's thread.
struct TDesktopWalk {
  bool Simulate = false;
  bool ReduceLoad = false;  // a 10 ms pause before each entry
  const TPublishedOptions& Options;
  const std::atomic<bool>& Stop;
};

// The batch's report lists, each walk's records added as the walk ends.
struct TDesktopRecords {
  TFailedFiles Failed;
  TSimulatedFiles Simulated;

  void Add(const TWalkRecords& walked);
};

class TDesktopVisitor final : public TWalkVisitor {
public:
  TDesktopVisitor(TPlatform& os, const TDeleteSettings& settings, const TDesktopWalk& walk,
                  TWalkRecords& records);

  bool GoOn() override;
  void FileFound(const TEntryRef& file, const TEntry& entry, const NativeString& folder) override;
  bool SubfolderMet(const TEntryRef& sub) override;
  void SubfolderDone(const TEntryRef& sub) override;
  bool FolderListed(const TEntryRef&, bool) override { return false; }
  bool RemoveEmptyFolder(const TEntryRef& folder) override;
  void FolderUnlistable(const NativeString& path, std::uint32_t error) override;
  // An invalid mask in the filter controls leaves the walk, and every worker stops: the batch
  // tells the user.
  bool EndsFolderOnError() const override { return false; }
  TWalkRecords& Records() override { return FRecords; }
  std::unique_ptr<TWalkVisitor> ForWorker(TWalkRecords& records) override;

  // True when some worker gave up at the stop request (not when the stop came after its walk).
  bool Stopped() const { return FRunFlags->Stopped.load(std::memory_order_relaxed); }

private:
  void Delete(const TEntryRef& file, int passes);

  TPlatform& FOs;
  const TDeleteSettings& FSettings;
  const TDesktopWalk& FWalk;
  TPublishedOptions::TReader FOptions;  // the worker's own view
  TWalkRecords& FRecords;
  // What the workers of one walk tell each other, made by the run's visitor.
  struct TRunFlags {
    std::atomic<bool> Halted{false};   // an error left some worker's walk: the others stop too
    std::atomic<bool> Stopped{false};
  };
  std::shared_ptr<TRunFlags> FRunFlags = std::make_shared<TRunFlags>();
};
