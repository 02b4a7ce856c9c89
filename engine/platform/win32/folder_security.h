// Who may change a folder, read from its security descriptor.
#pragma once

#include <windows.h>

// Whether nobody but the running user, an administrator or the system can change the entries of
// the folder open in `folder` (opened with READ_CONTROL): one of them owns it, and its access list
// allows no one else to delete it or its entries, nor to change the list or the owner. False when
// it cannot be read, and for an access list it cannot tell the effect of.
bool OnlyOwnersChange(HANDLE folder);
