// Folders and files dropped from the shell on the queue list: the names a WM_DROPFILES message
// carries, and the message filter that lets drops from programs with lower rights reach the
// elevated program.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "queue.h"

// Every name of the drop, read whole, in the drop's order.
std::vector<TDroppedName> DroppedNames(HDROP drop);

// When user32 exports ChangeWindowMessageFilter: admits WM_DROPFILES, WM_COPYDATA and message
// 0x0049 (the shell's drop handshake) from programs with lower rights.
void AdmitDropsFromLowerRights();
