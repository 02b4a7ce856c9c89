// Where the desktop program's reports go: folders inside the program's data folder (Windows: the
// program's own folder; POSIX: "quellix/" in the XDG data folder). Each ends in the separator.
#pragma once

#include "platform/platform.h"

// GUI failure reports: <data folder>Reports/Failed/.
NativeString FailedReportsFolder(const NativeString& dataFolder);
// GUI simulation reports: <data folder>Reports/Simulation/.
NativeString SimulationReportsFolder(const NativeString& dataFolder);

// Creates both GUI report folders with any missing parent, as the GUI does at start-up; a folder
// that cannot be made is left out without a word.
void CreateGuiReportFolders(TPlatform& os, const NativeString& dataFolder);
