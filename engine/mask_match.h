// The mask matcher that every pattern test uses: "*", "?", sets, case folded as names are compared.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/platform.h"

// The one error the engine raises for a bad pattern. The message is
// "'<mask>' is an invalid mask at (<position>)": the mask escaped as PrintablePath writes it, in
// UTF-8 (POSIX: its bytes as stored), and the 1-based character position in the mask as stored at
// which the scan found the fault. That is the
// offending character ("]" of "[]", "-" of "[-a]", the first "*" of the 31st run), or the
// length plus one for a set that the end of the mask left open.
class EInvalidMask : public std::runtime_error {
public:
  EInvalidMask(const NativeString& mask, int position);
  int Position() const noexcept { return FPosition; }

private:
  int FPosition;
};

// The message EInvalidMask would carry for `mask`; nothing when the mask is valid. Rejected: a
// "[" without its "]", an empty set ("[]", "[!]"), a range without a start ("[-a]", "[a-c-e]"),
// more than 30 runs of "*" (adjacent stars are one run; stars inside a set do not count).
std::optional<std::string> InvalidMaskError(const NativeString& mask);

// True when `mask` matches the whole of `path`. "*" matches any run of characters, none and
// separators included; "?" exactly one character, except the one "?" directly after a "*", which
// adds nothing; "[abc]", "[a-z]" one character of the set, "[!...]" one character outside it; a
// "-" last in a set is itself, a backward range ("[z-a]") is empty. Case folds as UpcaseNameUnit
// has it (POSIX: A to Z only; Windows: the file system's upper-case table): two characters are one
// when their upper cases are, and a set takes a character when it holds any such form of it.
// Characters are code points (UTF-16 on Windows, UTF-8 on POSIX); a byte that is not valid
// UTF-8 (or a lone surrogate) is a character of its own that only the same unit matches.
// Throws EInvalidMask for a mask that InvalidMaskError rejects, whatever the path.
bool MatchesMask(const NativeString& mask, const NativeString& path);
