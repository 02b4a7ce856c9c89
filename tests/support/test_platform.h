// The real backend as tests use it: on POSIX deletion at reboot is scheduled into a scratch
// folder, never into /etc or the home folder; on Windows only a test that holds the ctest lock
// for the restart list may schedule.
#pragma once

#include "platform/platform.h"

TPlatform& TestPlatform();
// The folder that receives the test platform's reboot schedule (POSIX; empty on Windows).
NativeString TestScheduleFolder();
