// Settings.ini: the state of the settings page between program starts, key by key as the table
// of stored controls gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ini_file.h"
#include "page_state.h"

// Writes every stored control of `page` into `file`: first the combo boxes, the enabled spin
// edits and the enabled check boxes into "Settings", then the enabled radio buttons into
// "Settings2", then the two pattern lists. A disabled control's key keeps its old value.
void SaveSettings(const TPageState& page, TIniFile& file);
// Restores the page from `file` in the same order, each control only while it is enabled, and
// applies the page rules after each one, so a control restored early can enable or disable one
// restored later. A missing key reads as the control kind's default text; a value that does not
// convert leaves the control as it was. The wipe level `cb` is read last, whatever its state.
void LoadSettings(TPageState& page, const TIniFile& file);

// A stored state: "-1" checked, "0" not. Reading accepts any decimal number (zero: unchecked) or
// True/False in any ASCII letter case.
std::string BoolValue(bool checked);
bool ToBoolean(std::string_view text, bool& value);

// The pieces of `text` between delimiters, each taken literally: a leading or trailing delimiter
// gives an empty first or last piece, an empty text one empty piece.
std::vector<std::string> SplitDelimited(char delimiter, std::string_view text);
// "|" before every entry, top entry first; empty for an empty list.
std::string PatternListValue(const std::vector<NativeString>& entries);
