// The desktop program's filters: the controls of the "Additional Filters" page, read at every
// file, and the one combined test they make. Unreadable times make a file 0 days old.
#pragma once

#include <cstdint>
#include <vector>

#include "filters.h"

// The one additional filter, chosen by the radio buttons of the "Additional Filters" page.
enum TFileFilterKind {
  fkNone,
  fkOlderThanDays,
  fkUnmodifiedDays,
  fkOlderThanHours,
  fkLargerThan,
  fkSmallerThan
};

// The filter controls. PassesFilters reads them at every call, so a change made during a run
// applies from the next file on; the lists are the holder's, never copied per file.
class TFilterOptions {
public:
  virtual ~TFilterOptions() = default;
  virtual bool ExclusionsEnabled() const = 0;                // CheckBox2 ticked
  virtual const std::vector<NativeString>& Exclusions() const = 0;  // ListBox1, as entered
  virtual TFileFilterKind FilterKind() const = 0;            // the checked radio button
  virtual std::int32_t FilterValue() const = 0;              // N from the kind's spin edit
  virtual bool WildcardMode() const = 0;                     // ComboBox1 shows item 1
  virtual const std::vector<NativeString>& Wildcards() const = 0;   // Lb2, as entered
};

// The filter controls and the wipe level, read by a worker at each file.
class TDesktopOptions : public TFilterOptions {
public:
  virtual int Passes() const = 0;  // of an overwrite
};

// True when the desktop program may delete the file: no exclusion mask (trimmed of blanks and
// control characters) matches, the active condition holds (signed comparisons with N), and in
// wildcard mode a wildcard mask (untrimmed) matches. The condition's times are read before the
// wildcards are tried. `entrySize` is the size the listing gave.
bool PassesFilters(TPlatform& os, const TFilterOptions& options, const TEntryRef& file,
                   std::uint64_t entrySize);
