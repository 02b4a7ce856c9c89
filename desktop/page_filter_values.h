// The filter options and the wipe level of the settings page as the GUI walk reads them at every
// file: plain values the core copies from the page whenever the page changes, so a file costs no
// control lookups and no text conversion.
#pragma once

#include <vector>

#include "published_options.h"
#include "views.h"

class TPageFilterValues final : public TDesktopOptions {
public:
  // Copies the filter controls and the wipe level from the page.
  void Read(const TSettingsView& page);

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
