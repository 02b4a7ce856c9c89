#include "desktop_services.h"

#include "folders.h"
#include "utf8_text.h"

#ifndef QUELLIX_DOCUMENTS_FROM_PROGRAM
#error "the build defines QUELLIX_DOCUMENTS_FROM_PROGRAM, the documents' folder from the program's"
#endif

std::vector<NativeString> DocumentFoldersOf(const NativeString& programFolder) {
  // Relative to an unknown folder the documentation folder would be found from the current one.
  if (programFolder.empty()) return {};
  std::vector<NativeString> folders{programFolder};
  const NativeString installed = NativeFromUtf8(QUELLIX_DOCUMENTS_FROM_PROGRAM);
  // Joined with no separator added, so programFolder must already end in one.
  if (!installed.empty()) folders.push_back(programFolder + installed);
  return folders;
}

TDesktopPaths DefaultDesktopPaths(TPlatform& os) {
  TDesktopPaths paths;
  // Without a folder the name alone would read and write Settings.ini in the current folder.
  const NativeString settingsFolder = os.SettingsFolder();
  if (!settingsFolder.empty()) paths.SettingsFile = settingsFolder + NTEXT("Settings.ini");
  paths.DataFolder = os.DataFolder();
  paths.DocumentFolders = DocumentFoldersOf(ProgramFolder(os));
  return paths;
}

NativeString FindDocument(TPlatform& os, const TDesktopPaths& paths, const NativeString& fileName) {
  for (const NativeString& folder : paths.DocumentFolders) {
    if (folder.empty()) continue;  // it would read as the current folder
    const NativeString path = AddTrailingBackslash(folder) + fileName;
    // A folder named like the document is passed over, and the search goes on.
    if (os.FileExists(TEntryRef{nullptr, fileName, path}) && !os.IsExistingFolder(path)) return path;
  }
  return NativeString();
}
