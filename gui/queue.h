// The folder queue apart from the window: one row of the list view per queued folder, in the
// order added, no two captions equal when letter case is ignored.
#pragma once

#include <optional>

#include <QString>

#include "platform/platform.h"

class QIcon;
class QTreeWidget;

enum TQueueColumn { qcFolder, qcStatus, qcFilesDeleted, qcElapsedTime };

inline const QString kQueuedStatus = QStringLiteral("Queued...");
inline const QString kNoValueCell = QStringLiteral("-");

// Position of the row whose caption equals `folder` as a whole, letter case ignored; -1 when none.
// A path with and without a final separator are different captions.
int FindQueuedFolder(const QTreeWidget& lv, const QString& folder);

// Appends the row "folder", "Queued...", "-", "-" with `icon`, unless FindQueuedFolder finds the
// folder already. True when a row was appended.
bool QueueFolder(QTreeWidget& lv, const QString& folder, const QIcon& icon);

// What the user is told when `folder` names the root of the file system (POSIX "/", the Windows
// system drive's root), which is never queued: emptying it would take the whole system with it.
QString FileSystemRootRefusal(const QString& folder);

// The folder that a name dropped on the queue stands for: the name itself when it is an existing
// folder, else the folder that holds it, with one final separator removed (the bare root keeps
// it). None when the name itself names nothing, or that folder does not exist.
std::optional<QString> DroppedFolderCandidate(TPlatform& os, const QString& name);
