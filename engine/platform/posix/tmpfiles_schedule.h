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
// starts with a line that removes the file itself at that boot. The file is locked while it is
// appended to (other runs append too), a line an earlier write left cut short is cut away first,
// and a line this write cuts short is taken back. 0 on success, else an errno value.
int AppendBootRemoval(const std::string& folder, const std::string& absolutePath);
// Pushes the schedule file in `folder`, and its name and its folder's, to the disk: once after
// the lines of a run, as a flush per line would cost each file a wait for the disk. 0 on
// success, else an errno value.
int FlushBootRemovals(const std::string& folder);

inline constexpr const char* kTmpfilesScheduleName = "quellix-delete-at-reboot.conf";
