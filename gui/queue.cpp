#include "queue.h"

#include <QIcon>
#include <QTreeWidget>

#include "folders.h"
#include "gui_paths.h"

int FindQueuedFolder(const QTreeWidget& lv, const QString& folder) {
  for (int row = 0; row < lv.topLevelItemCount(); ++row) {
    if (lv.topLevelItem(row)->text(qcFolder).compare(folder, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

bool QueueFolder(QTreeWidget& lv, const QString& folder, const QIcon& icon) {
  if (FindQueuedFolder(lv, folder) >= 0) return false;
  auto* row = new QTreeWidgetItem(QStringList{folder, kQueuedStatus, kNoValueCell, kNoValueCell});
  row->setIcon(qcFolder, icon);
  lv.addTopLevelItem(row);
  return true;
}

QString FileSystemRootRefusal(const QString& folder) {
  return QStringLiteral("\"%1\" is the root of the file system. Quellix never empties it, so it "
                        "was not added to the list.")
      .arg(folder);
}

std::optional<QString> DroppedFolderCandidate(TPlatform& os, const QString& name) {
  const NativeString path = ToNativePath(name);
  const bool isFolder = FolderExists(os, path);
  // A name that is gone (a folder that vanished, say) stands for nothing: queueing the folder
  // around it would empty far more than was dropped. Only a name the drop could not spell (bytes
  // that are not text) is taken on trust for the folder around it.
  const bool unspellable = name.contains(QChar::ReplacementCharacter);
  if (!isFolder && !unspellable &&
      !os.FileExists(TEntryRef{nullptr, ExtractFileName(path), path}))
    return std::nullopt;
  NativeString candidate = isFolder ? path : ExtractFilePath(path);
  // On POSIX the root is the separator alone; removing it would leave no folder at all.
  if (candidate.size() > 1 && candidate.back() == kPathSeparator) candidate.pop_back();
  if (!FolderExists(os, candidate)) return std::nullopt;
  return FromNativePath(candidate);
}
