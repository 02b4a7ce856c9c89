// The two pattern editors of the settings page: an edit box, a list box, Add and Remove.
#pragma once

#include <string_view>
#include <vector>

#include "page_state.h"

// The text the editor adds for what was typed: blanks and control characters removed from both
// ends. Empty when the pattern is refused: no "?" or "*", a mask the matcher rejects, a "|" or a
// line break (the settings file could not hold it), or already in `listed` (ASCII letter case
// ignored).
NativeString AcceptedPattern(const NativeString& typed, const std::vector<NativeString>& listed);

// Add: puts the accepted pattern of edit box `edit` at the top of `list`, and empties the box.
void AddPattern(TPageState& page, std::string_view edit, std::string_view list);
// Remove: takes the selected entry out of `list`, and leaves no entry selected, so a second
// Remove takes nothing more.
void RemoveSelectedPattern(TPageState& page, std::string_view list);
