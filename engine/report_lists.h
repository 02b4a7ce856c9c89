// The desktop program's two report lists, filled from its walks and written when a batch ends.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/platform.h"
#include "report_files.h"
#include "walk_records.h"

struct TFailedFile {
  NativeString Path;      // as first met
  NativeString TimeText;  // when it last failed
};

// Failed files in the order their paths first failed, at most one entry per path. On Windows
// paths that differ only in ASCII letter case are one path; on POSIX they are two files.
class TFailedFiles {
public:
  // Sets the path's entry to `timeText` where it stands; a new path goes to the end.
  void Set(const NativeString& path, const NativeString& timeText);
  const std::vector<TFailedFile>& Entries() const { return FEntries; }
  std::size_t Count() const { return FEntries.size(); }
  bool Empty() const { return FEntries.empty(); }
  void Clear();

private:
  std::vector<TFailedFile> FEntries;
  std::unordered_map<NativeString, std::size_t> FIndex;  // path as compared -> entry
};

// Files a simulation would delete, in the order the walk met them, each path once (same
// comparison as TFailedFiles).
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

// A walk's failures, in the order they happened: a path that failed more than once keeps the
// place where it first failed and the time it last failed.
void AddFailedFiles(TFailedFiles& files, const std::vector<TWalkFailure>& failures);
void AddSimulatedFiles(TSimulatedFiles& files, const std::vector<NativeString>& paths);

// Unless the list is empty, writes a new "<time stamp>.log" in `folder` with one line per entry:
// "<time> - <path>". Empties the list in any case. The file written or tried; nothing (an empty
// Path) for an empty list.
TReportFile SaveFailedFilesReport(TPlatform& os, TFailedFiles& files, const NativeString& folder);
// The same with the path alone on each line.
TReportFile SaveSimulationReport(TPlatform& os, TSimulatedFiles& files, const NativeString& folder);
