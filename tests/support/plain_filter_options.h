// The GUI's filter controls as plain values, for tests of the filters and the GUI walk.
#pragma once

#include <functional>
#include <vector>

#include "filters.h"

struct TPlainFilterOptions : TFilterOptions {
  bool ExclusionsOn = false;
  std::vector<NativeString> ExclusionList;
  TFileFilterKind Kind = fkNone;
  std::int32_t Value = 0;
  bool WildcardsOn = false;
  std::vector<NativeString> WildcardList;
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
};
