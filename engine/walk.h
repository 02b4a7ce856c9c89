// Emptying one folder tree: list each folder once, hand each file to the filters and the
// per-file delete, remove the folders that become empty.
#pragma once

#include <vector>

#include "filters.h"
#include "platform/platform.h"
#include "reports.h"
#include "delete_settings.h"

// What the GUI batch gives its walk.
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

// What one walk works with. The console style records failures in `FailureLog`; the GUI style
// needs `Host`.
struct TWalkRun {
  TPlatform& Os;
  const TDeleteSettings& Settings;
  TDeleteCounters& Counters;
  TFailureLog* FailureLog = nullptr;
  TWalkHost* Host = nullptr;
};

// Empties `folder` as `run.Settings.WalkStyle` says. Links to folders are removed as entries and
// never entered, nor are folders that another file system is mounted on. Files the walk cannot
// delete, and folders that are there but cannot be listed, are counted and reported, never
// thrown; with the GUI style an invalid filter mask is the one error that leaves the walk. Any
// depth: a bounded number of listings is open at once and the stack does not grow with depth.
void DeleteFolderContents(TWalkRun& run, const NativeString& folder);

// The console's handling of one listed file in `folder`: exclusions, root skip, filters,
// wildcards, delete attempts. Errors end this file's handling only.
void ProcessFoundFile(TWalkRun& run, const TEntryRef& file, const TEntry& entry,
                      const NativeString& folder);

// True when the folder can be listed and holds nothing but "." and "..".
bool IsFolderEmpty(TPlatform& os, const NativeString& folder);
