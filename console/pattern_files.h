// The console's pattern files, "exclusions.txt" and "wildcard.txt", read from the current folder.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

// A pattern file that exists but cannot be read; it ends the run with exit code 1.
class EPatternFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The lines of a text file: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE, else the
// system's 8-bit code page. Lines break at CR LF, LF and CR; each is one entry, untrimmed; a
// break at the very end adds no entry. Nothing when the bytes are no such text: a UTF-32 mark, or
// a NUL in the decoded text (UTF-16 or UTF-32 without a mark, a binary file).
std::optional<std::vector<NativeString>> DecodeLines(TPlatform& os, const std::string& bytes);

// The entries of `name`, or none when nothing of that name exists. Throws EPatternFileError when
// it exists but cannot be read: a folder, a FIFO, a device, a file over 64 MiB, or bytes that
// DecodeLines does not take for text.
std::vector<NativeString> LoadPatternFile(TPlatform& os, const NativeString& name);

// Where the first entry that the mask matcher rejects stands, as "<file> line <n>: <message>";
// empty when every entry is a valid mask.
std::string FirstInvalidEntry(TPlatform& os, const NativeString& name,
                              const std::vector<NativeString>& entries);
