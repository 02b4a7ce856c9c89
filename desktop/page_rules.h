// The settings page's rules: which control's state enables which. Functions of the page's state,
// run after every change a user makes and after loading, so no face has to raise an event when
// the core sets a control.
#pragma once

#include "page_state.h"

// `cb` (the wipe level) only with RadioButton2 (secure deletion); `cbSkipMain` only with
// `cbRecurse`, and unchecked without it; the exclusion editor (`ListBox1`, `Edit4`, `Button8`,
// `Button9`) only with `CheckBox2`.
void ApplyPageRules(TPageState& page);

// Shows the wildcard editor (its two labels, `Lb2`, `Edit3`, `Button4`, `Button5`) when
// `ComboBox1` has item 1 selected and hides it otherwise; enables its controls either way. Runs
// when the window is first shown and when the user picks an item of `ComboBox1`, never on load.
void UpdateWildcardEditor(TPageState& page);

// The page as a face has just made it, before any setting loads: the page rules over the
// controls' first states, and the wildcard editor hidden and disabled until the window is first
// shown.
void SetStartingState(TPageState& page);
