// The GUI's filter controls and wipe level as plain values, for tests of the filters and the GUI
// walk.
#pragma once

#include <functional>
#include <vector>

#include "published_options.h"

struct TPlainFilterOptions : TDesktopOptions {
  bool ExclusionsOn = false;
  std::vector<NativeString> ExclusionList;
  TFileFilterKind Kind = fkNone;
  std::int32_t Value = 0;
  bool WildcardsOn = false;
  std::vector<NativeString> WildcardList;
  int PassCount = 1;
  std::function<void()> OnWildcardsRead;  // lets a test see when the list is consulted

  bool ExclusionsEnabled() const override { return ExclusionsOn; }
  const std::vector<NativeString>& Exclusions() const override { return ExclusionList; }
  TFileFilterKind FilterKind() const override { return Kind; }
  std::int32_t FilterValue() const override { return Value; }
  bool WildcardMode() const override { return WildcardsOn; }
  const std::vector<NativeString>& Wildcards() const override {
    if (OnWildcardsRead) OnWildcardsRead();
    return WildcardList;
  }
  int Passes() const override { return PassCount; }
};
