// What the Windows program reaches outside its window: the folder-browse dialog, the shell's
// "open", the beep and the message box. The end of the program is the message loop's, which
// main() supplies.
#pragma once

#include "desktop_services.h"

TDesktopServices DefaultDesktopServices(TPlatform& os);

// The shell's folder-browse dialog over the active window: file-system folders only. True and
// the chosen folder's path, false when cancelled or when the choice has no path.
bool BrowseForFolder(const NativeString& title, NativeString& folder);

// ShellExecuteW with the verb "open" and no owner window; a failure is ignored.
void ShellOpen(const NativeString& what);
