// Paths as the Windows file calls are handed them. A plain path is rewritten by Windows before
// use: cut at 260 characters, a name's trailing dots and blanks dropped ("a." reaches "a"), a
// device name turned into the device. A `\\?\` path is used exactly as it is written.
#pragma once

#include "platform/platform.h"

// The full plain path that Windows makes of `path` (GetFullPathNameW): the current folder of the
// drive or process applied, with the rewriting above. Empty when the call fails.
NativeString SystemFullPath(const NativeString& path);

// Resolves the anchor of a path that is not full: "." (the current folder), "X:" (drive X's
// current folder) or "\" (the current drive's root). Empty when it cannot.
using TAnchorResolver = NativeString (*)(const NativeString& anchor);

// `path` as a full `\\?\` path (`\\?\UNC\server\share\...` for a UNC path): a relative,
// drive-relative or rooted form joined to its anchor, "." and ".." names applied, runs of `\` and
// `/` made one `\`, and every other name kept exactly. A path already in the `\\?\`, `\\.\` or
// `\??\` form comes back unchanged; an empty path, or one whose anchor cannot be resolved, empty.
NativeString LongPath(const NativeString& path, TAnchorResolver resolveAnchor = SystemFullPath);

// `path` as Windows reads a plain path: the trailing blanks and dots of its last name dropped,
// none when it ends in a separator or that name is "." or "..". A leading blank, and every other
// name, stays; a `\\?\`, `\\.\` or `\??\` path comes back unchanged. Empty when nothing would be
// left of the last name ("x\ ", "..."): Windows would read the folder above, which no one names
// that way.
NativeString PathAsRead(const NativeString& path);

// The plain form of a long path (`C:\...`, `\\server\share\...`); empty for a device path.
NativeString PlainPath(const NativeString& longPath);

