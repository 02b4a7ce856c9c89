// Deletion at the next boot through systemd-tmpfiles: one boot-only removal line per file.
#pragma once

#include <optional>
#include <string>

// The tmpfiles.d line ("r! \"path\"\n") that removes `absolutePath` at boot, or nothing when the
// path cannot be written so that tmpfiles.d reads back exactly this one path: glob characters
// (braces too), quotes, backslashes, control characters, invalid UTF-8 and paths longer than
// tmpfiles.d reads (4095 bytes) are refused.
std::optional<std::string> TmpfilesRemovalLine(const std::string& absolutePath);

// Appends the removal line of `absolutePath` to the schedule file in `folder`; a new schedule file
// starts with a line that removes the file itself at that boot. 0 on success, else an errno value.
int AppendBootRemoval(const std::string& folder, const std::string& absolutePath);

inline constexpr const char* kTmpfilesScheduleName = "quellix-delete-at-reboot.conf";
