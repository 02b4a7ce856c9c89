// The simulation report: the files a simulation would delete, kept as the walks find them and
// written when the run or batch ends.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "platform/platform.h"
#include "report_files.h"

// Files a simulation would delete, in the order the walk met them, each path once. On Windows
// paths that differ only in ASCII letter case are one path; on POSIX they are two files.
class TSimulatedFiles {
public:
  // Appends `path` unless it is held already; true when appended.
  bool Add(const NativeString& path);
  const std::vector<NativeString>& Paths() const { return FPaths; }
  std::size_t Count() const { return FPaths.size(); }
  bool Empty() const { return FPaths.empty(); }
  void Clear();

private:
  std::vector<NativeString> FPaths;
  std::unordered_set<NativeString> FSeen;  // paths as compared
};

void AddSimulatedFiles(TSimulatedFiles& files, const std::vector<NativeString>& paths);

// Unless the list is empty, writes a new "<time stamp>.log" in `folder` with one path per line.
// Empties the list in any case. The file written or tried; nothing (an empty Path) for an empty
// list.
TReportFile SaveSimulationReport(TPlatform& os, TSimulatedFiles& files, const NativeString& folder);
