// A real temporary folder for one test, removed afterwards without following links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"

class TTempTree {
public:
  TTempTree();
  ~TTempTree();
  TTempTree(const TTempTree&) = delete;
  TTempTree& operator=(const TTempTree&) = delete;

  // The tree's folder, ending in the separator.
  NativeString Root() const;
  // The native full path of `relative` ('/'-separated) inside the tree.
  NativeString Path(const std::string& relative) const;
  std::filesystem::path FsPath(const std::string& relative) const;

  void WriteFile(const std::string& relative, const std::string& contents = "x") const;
  void MakeFolder(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  std::string Read(const std::string& relative) const;
  // Number of entries directly in the folder.
  std::size_t CountEntries(const std::string& relative = "") const;

private:
  std::filesystem::path FRoot;
};

// An entry reference for a caller that has only a path.
TEntryRef RefTo(const NativeString& path);
