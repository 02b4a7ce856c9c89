// Shutting the computer down at the end of a run: the privileges that allow it and the request.
#pragma once

#include "platform/platform.h"

// The two programs ask differently: the GUI shuts down, the console also switches the power off.
enum TPowerOffStyle { poGui, poConsole };

// Enables the shut-down privilege (19) of the process token; true when the platform reported
// success.
bool EnableShutdownPrivilege(TPlatform& os);
// GUI: enables the shut-down privilege, then asks for shut-down with force (flags 5). Console:
// asks for power-off with force (flags 12); its privileges were enabled when its run started.
// The request returns at once and its result is not reported.
void PowerOffComputer(TPlatform& os, TPowerOffStyle style);
