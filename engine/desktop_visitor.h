// The desktop program's walk: the filter controls decide each file once, a simulation only lists
// what would go, failures are reported while the file is still there, and the folders the walk
// could not remove are kept for the batch's clean-up. It stops at the batch's request.
#pragma once

#include <vector>

#include "filters.h"
#include "report_lists.h"
#include "walk_visitor.h"

// What the desktop batch gives its walk.
class TWalkHost {
public:
  virtual ~TWalkHost() = default;
  // Processes pending window messages (the Stop button, the timer, the settings page).
  virtual void PumpMessages() = 0;
  virtual bool StopRequested() const = 0;
  // The walk gives up at a stop request; this runs as each level it was in ends.
  virtual void WalkStopped() = 0;
  // The sub-folders the walk could not remove, children before their parents, without a trailing
  // separator. (Those it removed are gone; listing them all would cost memory with the depth.)
  virtual std::vector<NativeString>& SubfolderList() = 0;
  virtual TFailedFiles& FailedFiles() = 0;
  virtual TSimulatedFiles& SimulatedFiles() = 0;
  // The filter controls, read at every file.
  virtual const TFilterOptions& FilterOptions() const = 0;
};

class TDesktopVisitor final : public TWalkVisitor {
public:
  TDesktopVisitor(TPlatform& os, const TDeleteSettings& settings, TDeleteCounters& counters,
                  TWalkHost& host);

  bool GoOn() override;
  void FileFound(const TEntryRef& file, const TEntry& entry, const NativeString& folder) override;
  bool SubfolderMet(const TEntryRef& sub) override;
  void SubfolderDone(const TEntryRef& sub, bool removed, bool gone) override;
  void FolderListed(const TEntryRef&, bool) override {}
  void FolderUnlistable(const NativeString& path, std::uint32_t error) override;
  // An invalid mask in the filter controls leaves the walk: the batch tells the user.
  bool EndsFolderOnError() const override { return false; }
  const TDeleteCounters& Counters() const override { return FCounters; }
  // The desktop walk keeps to the window's thread, with one worker.
  std::unique_ptr<TWalkVisitor> ForWorker() override { return nullptr; }
  void Merge(TWalkVisitor&) override {}

private:
  bool Passes(const TEntryRef& file, const TEntry& entry);
  void Delete(const TEntryRef& file);

  TPlatform& FOs;
  const TDeleteSettings& FSettings;
  TDeleteCounters& FCounters;
  TWalkHost& FHost;
};
