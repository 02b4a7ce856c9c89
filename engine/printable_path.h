// A path as one line of text, as the console prints it and the reports and messages write it:
// whatever its names hold, it reads as one line, and the path it came from can be read back.
#pragma once

#include "platform/platform.h"

// POSIX, where a name may hold any byte but "/" and NUL: a backslash is written "\\"; a line
// feed, tab and carriage return "\n", "\t" and "\r"; each byte of another control character (C0,
// DEL, C1), of a Unicode line or paragraph separator or of no valid UTF-8 "\xHH". Windows, where
// the backslash separates folders and no name may hold a control character: the backslash stays,
// and such a character that a path holds all the same, or half a surrogate pair, is written
// "<U+HHHH>" ("<" is no character of a Windows name). Everything else, blanks at the ends of a
// name too, is written as stored. HH: upper-case hexadecimal digits.
NativeString PrintablePath(const NativeString& path);
