// How systemd-tmpfiles reads one line of a tmpfiles.d file, as far as a removal line needs it:
// a test's own reader of the rules, to hold the line builder against.
#pragma once

#include <optional>
#include <string>

// The one path that the line "r! <path>\n" removes at boot: the line split into fields at blanks,
// quotes removed, "%%" read as "%". Nothing when tmpfiles would read the line as anything else:
// no single line, a comment, other than two fields, another command, an escape or a specifier
// this reader does not model, a path that is not absolute, longer than tmpfiles takes, or that
// it would expand as a pattern.
std::optional<std::string> ReadBootRemovalPath(const std::string& line);
