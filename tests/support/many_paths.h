// Many paths in 97 folders, for the lists that keep each path once however many they hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ascii_text.h"
#include "support/native_text.h"

struct TManyPaths {
  std::vector<NativeString> First;
  std::vector<NativeString> Again;  // the same paths; on Windows in other letter case
};

inline TManyPaths ManyPaths(std::size_t count) {
  TManyPaths paths;
  for (std::size_t i = 0; i < count; ++i) {
    // Appended to a string, not a literal put before one: GCC 12 at -O3 warns falsely on that.
    const std::string folder = std::string("|Tree|Folder") + std::to_string(i % 97) + "|";
    paths.First.push_back(Native(folder + "File" + std::to_string(i) + ".TXT"));
    paths.Again.push_back(kCaseSensitiveNames ? paths.First.back()
                                              : AsciiLowerText(paths.First.back()));
  }
  return paths;
}
