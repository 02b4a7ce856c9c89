// The privileges the console enables when its run starts: every one its token holds.
#pragma once

#include "platform/platform.h"

// Enables privileges 0 to 100 in rising order; each refusal changes nothing and is ignored.
void EnableAllPrivileges(TPlatform& os);
