// POSIX: inode flags (immutable, append-only) set and lifted with chattr, for refusals that even
// root's unlink meets.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// False where the file system keeps no such flags (tmpfs) or chattr is missing.
inline bool Chattr(const std::string& flags, const std::string& path) {
  return std::system(("chattr " + flags + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

// Lifts the flags again when the test ends, so that the tree can be removed.
class TFlagsLifter {
public:
  explicit TFlagsLifter(std::vector<std::string> paths) : FPaths(std::move(paths)) {}
  ~TFlagsLifter() {
    for (const std::string& path : FPaths) Chattr("-ia", path);
  }
  TFlagsLifter(const TFlagsLifter&) = delete;
  TFlagsLifter& operator=(const TFlagsLifter&) = delete;

private:
  std::vector<std::string> FPaths;
};
