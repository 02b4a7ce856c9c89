// Entries of a temporary tree made under their exact names, also those Windows rewrites in a plain
// path ("a ", "a."), and removed again, last made first, when the owner goes: the tree's own
// clean-up uses plain paths.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_tree.h"
#if defined(_WIN32)
#include "support/exact_files.h"
#endif

class TExactEntries {
public:
  explicit TExactEntries(const TTempTree& tree) : FTree(tree) {}
  ~TExactEntries() {
    for (auto path = FMade.rbegin(); path != FMade.rend(); ++path) Remove(*path);
  }
  TExactEntries(const TExactEntries&) = delete;
  TExactEntries& operator=(const TExactEntries&) = delete;

  // Makes these folders in the tree, which holds nothing else yet. Why they cannot stand side by
  // side there (wine may fold "a " into "a"); empty when they do.
  std::string MakeFolders(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      if (!MakeFolder(name)) return "the file system cannot make \"" + name + "\"";
    if (FTree.CountEntries() != names.size())
      return "the file system cannot hold these folders side by side";
    return std::string();
  }
  // False when the file system cannot make it.
  bool WriteFile(const std::string& relative) { return Made(relative, File(FTree.Path(relative))); }

private:
  bool MakeFolder(const std::string& relative) { return Made(relative, Folder(FTree.Path(relative))); }
  bool Made(const std::string& relative, bool made) {
    if (made) FMade.push_back(FTree.Path(relative));
    return made;
  }
#if defined(_WIN32)
  static bool Folder(const NativeString& path) { return MakeExactFolder(path); }
  static bool File(const NativeString& path) { return WriteExactFile(path, "x"); }
  static void Remove(const NativeString& path) { RemoveExactEntry(path); }
#else
  static bool Folder(const NativeString& path) { return std::filesystem::create_directory(path); }
  static bool File(const NativeString& path) { return static_cast<bool>(std::ofstream(path) << 'x'); }
  static void Remove(const NativeString& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
#endif

  const TTempTree& FTree;
  std::vector<NativeString> FMade;
};
