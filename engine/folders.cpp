#include "folders.h"

#include <string>

namespace {

bool IsFolderBoundary(NativeChar c) {
  // A Windows drive's colon ends a folder part too; on POSIX ':' is an ordinary character.
  return c == kPathSeparator || (kPathSeparator == NTEXT('\\') && c == NTEXT(':'));
}

}  // namespace

NativeString AddTrailingBackslash(const NativeString& path) {
  if (path.empty() || path.back() == kPathSeparator) return path;
  return path + kPathSeparator;
}

NativeString FolderToWalk(TPlatform& os, const NativeString& named) {
  // An empty full path stays empty, since a separator added to it would name a root.
  return AddTrailingBackslash(os.FullPath(named));
}

NativeString ExtractFilePath(const NativeString& path) {
  // `i` is one past the unit tested, so the unsigned count ends at 0 without wrapping: "a/b" stops
  // at 2 and gives "a/".
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsFolderBoundary(path[i - 1])) return path.substr(0, i);
  return NativeString();
}

NativeString ExtractFileName(const NativeString& path) {
  return path.substr(ExtractFilePath(path).size());
}

TEntryRef TEntryRef::Renamed(NativeString name) const {
  TEntryRef renamed = *this;
  if (FFolder == nullptr) renamed.FPath = ExtractFilePath(FPath) + name;
  renamed.Name = std::move(name);
  renamed.ListedAsFile = false;
  return renamed;
}

NativeString ProgramFolder(TPlatform& os) { return ExtractFilePath(os.ProgramPath()); }

bool FolderExists(TPlatform& os, const NativeString& path) { return os.FolderExists(path); }

bool IsExistingFolder(TPlatform& os, const NativeString& path) {
  return os.IsExistingFolder(path);
}

TStatus ForceFolder(TPlatform& os, const NativeString& path) {
  NativeString folder = path;
  while (folder.size() > 1 && folder.back() == kPathSeparator) folder.pop_back();
  if (folder.empty() || os.IsExistingFolder(folder)) return TStatus::Ok();
  const NativeString parent = ExtractFilePath(folder);
  // A parent that cannot be made is told by the folder below it, which then cannot be made.
  if (!parent.empty() && parent.size() < folder.size())
    static_cast<void>(ForceFolder(os, parent));
  const TStatus made = os.CreateFolder(folder);
  if (made) return made;
  // Another run may have made it meanwhile.
  return os.IsExistingFolder(folder) ? TStatus::Ok() : made;
}

NativeString NativeNumber(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  return NativeString(digits.begin(), digits.end());
}
