// The folder queue: one row per queued folder, in the order added, no two folder cells equal when
// ASCII letter case is ignored. The core holds the cells; the view shows them.
#pragma once

#include <optional>
#include <vector>

#include "views.h"

inline const NativeString kQueuedStatus = NTEXT("Queued...");
inline const NativeString kNoValueCell = NTEXT("-");

class TQueue {
public:
  explicit TQueue(TQueueView& view) : FView(view) {}

  int Count() const { return static_cast<int>(FRows.size()); }
  bool IsRow(int row) const { return row >= 0 && row < Count(); }
  const NativeString& Cell(int row, TQueueColumn column) const { return FRows[Index(row)][column]; }
  void SetCell(int row, TQueueColumn column, const NativeString& text);

  // The row whose folder cell equals `folder` as a whole, ASCII letter case ignored; -1 when
  // none. A path with and without a final separator are different folders.
  int Find(const NativeString& folder) const;
  // Appends the row "folder", "Queued...", "-", "-" unless Find finds the folder already. True
  // when a row was appended.
  bool Add(const NativeString& folder);
  void Remove(int row);
  void Clear();
  // The row the user selected; -1 when none.
  int SelectedRow() const { return FView.SelectedRow(); }

private:
  static std::size_t Index(int row) { return static_cast<std::size_t>(row); }

  TQueueView& FView;
  std::vector<TQueueRow> FRows;
};

// What the user is told when `folder` names the root of the file system (POSIX "/", the Windows
// system drive's root), which is never queued: emptying it would take the whole system with it.
NativeString FileSystemRootRefusal(const NativeString& folder);

// A name dropped on the queue. `Exact` is false when the face could not spell the name exactly
// (bytes that are not text), so only its folder can be trusted.
struct TDroppedName {
  NativeString Path;
  bool Exact = true;
};

// The queue's cell for a folder the shell names exactly (a drop, the folder dialog): the folder
// as named, with a final separator added where the system would read another folder without it
// (Windows drops a plain path's trailing blanks and dots: "D:\tree " is queued as "D:\tree \").
NativeString FolderCell(TPlatform& os, const NativeString& folder);

// The folder that a dropped name stands for: the name itself when it is an existing folder, else
// the folder that holds it, with one final separator removed (a root, "/" or "D:\", keeps it), as
// its FolderCell. None when the name itself names nothing, or that folder does not exist.
std::optional<NativeString> DroppedFolderCandidate(TPlatform& os, const TDroppedName& name);
