// What the desktop program reaches outside its window; each face supplies the real ones and
// tests replace each part.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

struct TDesktopPaths {
  NativeString SettingsFile;                  // full path of Settings.ini
  NativeString DataFolder;                    // the report folders lie under it; ends in the separator
  std::vector<NativeString> DocumentFolders;  // searched in order for Eula.txt and Changelog.txt
};

// Where the documents are looked for when the program lies in `programFolder` (ending in the
// separator): in that folder (the build tree; a Windows install), then in the documentation folder
// that the install rules place relative to it (Linux: ../share/doc/quellix), so an install under
// any prefix finds them. None when the folder is unknown (empty).
std::vector<NativeString> DocumentFoldersOf(const NativeString& programFolder);

// Settings.ini in the platform's settings folder, the reports under its data folder, the
// documents found from the running program's folder.
TDesktopPaths DefaultDesktopPaths(TPlatform& os);

// The full path of `fileName` in the first document folder that holds it as a file; empty when
// none does.
NativeString FindDocument(TPlatform& os, const TDesktopPaths& paths, const NativeString& fileName);

struct TDesktopServices {
  TDesktopPaths Paths;
  // The folder-browse dialog: true and the chosen folder, false when cancelled.
  std::function<bool(const NativeString& title, NativeString& folder)> BrowseForFolder;
  // Opens a web address, or a local file or folder, with the desktop's program for it; failures
  // are ignored.
  std::function<void(const NativeString& address)> OpenWebAddress;
  std::function<void(const NativeString& path)> OpenPath;
  // Ends the message loop once the running handler has returned, without closing the window.
  std::function<void()> EndProgram;
  // The system's default sound.
  std::function<void()> Beep;
  // Tells the user something and waits until it has been read.
  std::function<void(const NativeString& text)> ShowMessage;
  // While a batch's workers walk, the window's thread pumps messages and shows their progress
  // once per this many milliseconds: the window always answers, and the progress cell is not
  // laid out more often than anyone can read it. Tests pump at every point.
  std::uint32_t PumpIntervalMs = 25;
  // The walk's workers; 0: the engine's default, as the console's. Tests choose.
  unsigned Workers = 0;
};
