// Which deletion method the settings page's radio buttons pick.
#pragma once

#include "delete_settings.h"

// The deletion method the page's radio buttons pick; at reboot wins over secure.
TDeleteMethod MethodFromPage(bool atRebootChecked, bool secureChecked);
