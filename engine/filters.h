// The tests that decide whether a file met by the walk may be deleted: exclusion and wildcard
// patterns, and conditions on a file's age and size. The console has one test per condition; the
// GUI one combined test that reads its options at every call. Invalid masks raise EInvalidMask.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"

// The console's filters, as its command line and pattern files set them.
struct TConsoleFilters {
  std::vector<NativeString> Exclusions;
  std::vector<NativeString> Wildcards;
  bool WildcardMode = false;
  bool SizeFilter = false;
  std::uint64_t LargerThan = 0;  // bytes; files over 4 GiB are common
  std::uint64_t SmallerThan = 0;
  bool AgeDaysFilter = false;
  std::int32_t AgeDays = 0;
  bool AgeHoursFilter = false;
  std::uint32_t AgeHours = 0;
  bool UnmodifiedFilter = false;
  std::uint32_t UnmodifiedDays = 0;
};

// Console. Each entry of the list is tried first as an extension (dot included, case folded as
// masks fold it; an empty entry selects files without one), then as a mask on the full path, in
// list order.
bool IsExcluded(const TConsoleFilters& filters, const NativeString& path);
bool MatchesWildcards(const TConsoleFilters& filters, const NativeString& path);
// A bound of 0 is off; either bound that is on may pass the file.
// The size a size filter compares: the listing's when it gave one, else asked for; 0 when
// neither can be had.
std::uint64_t ListedFileSize(TPlatform& os, const TEntry& entry, const TEntryRef& file);
bool PassesSizeTest(const TConsoleFilters& filters, std::uint64_t size);
// More than AgeDays whole days since creation; never when AgeDays is 0 or the times are unreadable.
bool PassesAgeDaysTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);
// More than AgeHours whole hours since creation; never when that is 0 hours.
bool PassesHoursTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);
// At least UnmodifiedDays whole days since the last write; never when that is 0 days.
bool PassesUnmodifiedTest(TPlatform& os, const TConsoleFilters& filters, const TEntryRef& file);

// Both programs. Ages compare UTC file times with the platform's UTC now, so a day is 24 hours in
// any time zone; a time in the future is 0 days and 0 hours old, never old through clock skew.
// Creation and last write times; false when the file cannot be opened or read.
bool ReadFileTimes(TPlatform& os, const TEntryRef& file, TFileTime& created,
                   TFileTime& lastWritten);
// Whole days since creation; none when the times are unreadable (the console then never passes
// the file, the GUI takes it as 0 days old).
std::optional<std::int64_t> FileAgeDays(TPlatform& os, const TEntryRef& file);
// Whole days since the last write; 0 when unreadable.
std::int64_t FileUnmodifiedDays(TPlatform& os, const TEntryRef& file);
// Whole hours since creation; 0 when unreadable.
std::int64_t FileAgeHours(TPlatform& os, const TEntryRef& file);

// GUI. The one additional filter, chosen by the radio buttons of the "Additional Filters" page.
enum TFileFilterKind {
  fkNone,
  fkOlderThanDays,
  fkUnmodifiedDays,
  fkOlderThanHours,
  fkLargerThan,
  fkSmallerThan
};

// The GUI's filter controls. PassesFilters reads them at every call, so a change made during a
// run applies from the next file on; the lists are the holder's, never copied per file.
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

// True when the GUI may delete the file: no exclusion mask (trimmed of blanks and control
// characters) matches, the active condition holds (signed comparisons with N), and in wildcard
// mode a wildcard mask (untrimmed) matches. The condition's times are read before the wildcards
// are tried. `entrySize` is the size the listing gave.
bool PassesFilters(TPlatform& os, const TFilterOptions& options, const TEntryRef& file,
                   std::uint64_t entrySize);
