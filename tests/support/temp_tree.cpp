#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "folders.h"

namespace fs = std::filesystem;

// A folder no other test has: tests run in parallel, and a name taken is drawn again.
TTempTree::TTempTree() {
  std::random_device entropy;
  do FRoot = fs::temp_directory_path() / ("quellix-test-" + std::to_string(entropy()));
  while (!fs::create_directory(FRoot));
}

TTempTree::~TTempTree() {
  // Taking the error code keeps remove_all from throwing out of the destructor, which would end
  // the whole test program.
  std::error_code ignored;
  fs::remove_all(FRoot, ignored);
}

NativeString TTempTree::Root() const { return AddTrailingBackslash(FRoot.native()); }

fs::path TTempTree::FsPath(const std::string& relative) const {
  // Joining an empty path would add a closing separator, so "" returns the root unchanged.
  return relative.empty() ? FRoot : (FRoot / fs::path(relative).make_preferred());
}

NativeString TTempTree::Path(const std::string& relative) const {
  return FsPath(relative).native();
}

void TTempTree::WriteFile(const std::string& relative, const std::string& contents) const {
  const fs::path path = FsPath(relative);
  // Lets "a/b.txt" be written without a MakeFolder("a") first.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << contents;
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void TTempTree::MakeFolder(const std::string& relative) const {
  fs::create_directories(FsPath(relative));
}

bool TTempTree::Exists(const std::string& relative) const {
  std::error_code ignored;
  // Looks at the link itself, so a dangling link still exists here.
  return fs::exists(fs::symlink_status(FsPath(relative), ignored));
}

std::string TTempTree::Read(const std::string& relative) const {
  std::ifstream in(FsPath(relative), std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t TTempTree::CountEntries(const std::string& relative) const {
  const fs::directory_iterator entries(FsPath(relative));
  return static_cast<std::size_t>(std::distance(fs::begin(entries), fs::end(entries)));
}

TEntryRef RefTo(const NativeString& path) {
  return TEntryRef{nullptr, ExtractFileName(path), path};
}
