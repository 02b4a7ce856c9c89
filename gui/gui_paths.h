// Where the desktop program keeps and finds its files. Tests build their own TGuiPaths, so they
// never touch the home folder.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/platform.h"

struct TGuiPaths {
  QString SettingsFile;         // full path of Settings.ini
  NativeString DataFolder;      // the report folders lie under it; ends in the separator
  QStringList DocumentFolders;  // searched in order for Eula.txt and Changelog.txt
};

// Settings.ini in ${XDG_CONFIG_HOME:-$HOME/.config}/quellix/, the reports under the engine's data
// folder, the documents beside the program and else in the installed documentation folder.
TGuiPaths DefaultGuiPaths(TPlatform& os);

// The full path of `fileName` in the first document folder that holds it; empty when none does.
QString FindDocument(const TGuiPaths& paths, const QString& fileName);

// Paths between Qt and the engine; on POSIX the bytes of the file name as the system encodes them.
NativeString ToNativePath(const QString& path);
QString FromNativePath(const NativeString& path);
