#include "queue.h"

#include "ascii_text.h"
#include "folders.h"

void TQueue::SetCell(int row, TQueueColumn column, const NativeString& text) {
  FRows[Index(row)][column] = text;
  FView.SetCell(row, column, text);
}

int TQueue::Find(const NativeString& folder) const {
  for (int row = 0; row < Count(); ++row)
    if (SameTextAscii(Cell(row, qcFolder), folder)) return row;
  return -1;
}

bool TQueue::Add(const NativeString& folder) {
  if (Find(folder) >= 0) return false;
  FRows.push_back({folder, kQueuedStatus, kNoValueCell, kNoValueCell});
  FView.AppendRow(FRows.back());
  return true;
}

void TQueue::Remove(int row) {
  FRows.erase(FRows.begin() + row);
  FView.DeleteRow(row);
}

void TQueue::Clear() {
  FRows.clear();
  FView.DeleteAllRows();
}

NativeString FileSystemRootRefusal(const NativeString& folder) {
  return NTEXT("\"") + folder +
         NTEXT("\" is the root of the file system. Quellix never empties it, so it was not added "
               "to the list.");
}

std::optional<NativeString> DroppedFolderCandidate(TPlatform& os, const TDroppedName& name) {
  const bool isFolder = FolderExists(os, name.Path);
  // A name that is gone (a folder that vanished, say) stands for nothing: queueing the folder
  // around it would empty far more than was dropped. Only a name the drop could not spell is
  // taken on trust for the folder around it.
  if (!isFolder && name.Exact &&
      !os.FileExists(TEntryRef{nullptr, ExtractFileName(name.Path), name.Path}))
    return std::nullopt;
  NativeString candidate = isFolder ? name.Path : ExtractFilePath(name.Path);
  // A root keeps its separator: without it the POSIX root is no folder at all, and a Windows
  // drive's root ("D:\") would become "D:", which names drive D's current folder.
  if (!candidate.empty() && candidate.back() == kPathSeparator &&
      !ExtractFileName(candidate.substr(0, candidate.size() - 1)).empty())
    candidate.pop_back();
  candidate = FolderCell(os, candidate);
  if (!FolderExists(os, FolderToWalk(os, candidate))) return std::nullopt;
  return candidate;
}

NativeString FolderCell(TPlatform& os, const NativeString& folder) {
  if (ExtractFileName(folder).empty()) return folder;
  const NativeString separated = folder + kPathSeparator;
  return FolderToWalk(os, folder) == FolderToWalk(os, separated) ? folder : separated;
}
