// Where the console's reports go: folders inside the program's data folder (Windows: the
// program's own folder; POSIX: "quellix/" in the XDG data folder). Each ends in the separator.
#pragma once

#include "platform/platform.h"

// Console failure reports: <data folder>Failed/.
NativeString ConsoleReportsFolder(const NativeString& dataFolder);
// Console simulation reports, beside the failure reports: <data folder>Simulation/.
NativeString ConsoleSimulationReportsFolder(const NativeString& dataFolder);
