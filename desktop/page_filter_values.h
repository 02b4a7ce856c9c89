// The filter options and the wipe level of the settings page as the GUI walk reads them at every
// file: plain values the core copies from the page's state whenever it changes, so a file costs no
// control lookups and no text conversion.
#pragma once

#include <vector>

#include "page_state.h"
#include "published_options.h"

class TPageFilterValues final : public TDesktopOptions {
public:
  // Copies the filter controls and the wipe level from the page's state.
  void Read(const TPageState& page);

  bool ExclusionsEnabled() const override { return FExclusionsEnabled; }
  const std::vector<NativeString>& Exclusions() const override { return FExclusions; }
  TFileFilterKind FilterKind() const override { return FKind; }
  std::int32_t FilterValue() const override { return FValue; }
  bool WildcardMode() const override { return FWildcardMode; }
  const std::vector<NativeString>& Wildcards() const override { return FWildcards; }
  // The item of `cb`, 0 to 3 (-1 for none).
  int WipeLevel() const { return FWipeLevel; }
  int Passes() const override;

private:
  bool FExclusionsEnabled = false;
  std::vector<NativeString> FExclusions;
  TFileFilterKind FKind = fkNone;
  std::int32_t FValue = 0;
  bool FWildcardMode = false;
  std::vector<NativeString> FWildcards;
  int FWipeLevel = 0;
};
