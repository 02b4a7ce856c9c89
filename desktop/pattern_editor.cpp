#include "pattern_editor.h"

#include "ascii_text.h"
#include "mask_match.h"

NativeString AcceptedPattern(const NativeString& typed, const std::vector<NativeString>& listed) {
  // Trimmed as the engine trims the entries it uses.
  const NativeString pattern = TrimBlanksAndControls(typed);
  if (pattern.find_first_of(NTEXT("?*")) == NativeString::npos) return {};
  // The settings file keeps a list as one line with "|" before each entry.
  if (pattern.find_first_of(NTEXT("|\r\n")) != NativeString::npos) return {};
  if (InvalidMaskError(pattern)) return {};
  for (const NativeString& entry : listed)
    if (SameTextAscii(entry, pattern)) return {};
  return pattern;
}

void AddPattern(TPageState& page, std::string_view edit, std::string_view list) {
  const NativeString pattern = AcceptedPattern(page.Text(edit), page.Items(list));
  if (!pattern.empty()) page.InsertItem(list, 0, pattern);
  page.SetText(edit, NativeString());
}

void RemoveSelectedPattern(TPageState& page, std::string_view list) {
  const int selected = page.SelectedItem(list);
  if (selected < 0) return;
  page.DeleteItem(list, selected);
  page.ClearSelection(list);
}
