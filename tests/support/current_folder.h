// The process's current folder moved for the length of a test, and put back before the test's
// tree is removed (Windows removes no folder that is a process's current one).
#pragma once

#include <filesystem>

class TCurrentFolder {
public:
  explicit TCurrentFolder(const std::filesystem::path& folder)
      : FPrevious(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TCurrentFolder() { std::filesystem::current_path(FPrevious); }
  TCurrentFolder(const TCurrentFolder&) = delete;
  TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
  std::filesystem::path FPrevious;
};
