#include "desktop_services.h"

#include "folders.h"
#include "utf8_text.h"

#ifndef QUELLIX_DOC_DIR
#error "the build defines QUELLIX_DOC_DIR, the installed documentation folder"
#endif

TDesktopPaths DefaultDesktopPaths(TPlatform& os) {
  TDesktopPaths paths;
  paths.SettingsFile = os.SettingsFolder() + NTEXT("Settings.ini");
  paths.DataFolder = os.DataFolder();
  paths.DocumentFolders = {ProgramFolder(os), NativeFromUtf8(QUELLIX_DOC_DIR)};
  return paths;
}

NativeString FindDocument(TPlatform& os, const TDesktopPaths& paths, const NativeString& fileName) {
  for (const NativeString& folder : paths.DocumentFolders) {
    if (folder.empty()) continue;  // it would read as the current folder
    const NativeString path = AddTrailingBackslash(folder) + fileName;
    if (os.FileExists(TEntryRef{nullptr, fileName, path}) && !os.IsExistingFolder(path)) return path;
  }
  return NativeString();
}
