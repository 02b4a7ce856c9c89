// What the two programs' walks do differently. The walk lists each folder once, goes down into
// its sub-folders, parks and resumes listings, hands folders to other workers and has the folders
// that become empty removed; its visitor decides what becomes of each file found and of those
// folders, and what is recorded of them.
#pragma once

#include <cstdint>
#include <memory>

#include "delete_settings.h"
#include "platform/platform.h"
#include "walk_records.h"

class TWalkVisitor {
public:
  virtual ~TWalkVisitor() = default;

  // Asked before each entry: false ends the walk, each level it is in at its next entry.
  virtual bool GoOn() = 0;
  // A non-folder entry that the listing of `folder` (its path, ending in the separator) gave.
  virtual void FileFound(const TEntryRef& file, const TEntry& entry,
                         const NativeString& folder) = 0;
  // A sub-folder that a listing gave; true when the walk is to go into it.
  virtual bool SubfolderMet(const TEntryRef& sub) = 0;
  // A sub-folder the walk was to go into is done with, on whichever worker emptied it, and
  // removed by RemoveEmptyFolder if it became empty (or gone before it could be listed).
  virtual void SubfolderDone(const TEntryRef& sub) = 0;
  // A folder whose entries have all been handled; `sawFile` when one of them was a file. True when
  // the visitor removed the folder then, so that the walk does not try again.
  virtual bool FolderListed(const TEntryRef& folder, bool sawFile) = 0;
  // Removes a folder of the tree if it is empty; true when it is gone. Every folder the walk
  // removes goes this way, so a visitor that must change nothing keeps them all.
  virtual bool RemoveEmptyFolder(const TEntryRef& folder) = 0;
  // A folder that is there but could not be listed, whole or in part.
  virtual void FolderUnlistable(const NativeString& path, std::uint32_t error) = 0;
  // True when an error that escapes an entry's handling ends that folder's walk only; false when
  // it leaves the walk.
  virtual bool EndsFolderOnError() const = 0;

  // The records this visitor writes to, its counts among them.
  virtual TWalkRecords& Records() = 0;
  // A visitor of the same kind for a worker of the walk, that writes to `records`, the worker's;
  // what the workers share (a stop, the options) stays this visitor's.
  virtual std::unique_ptr<TWalkVisitor> ForWorker(TWalkRecords& records) = 0;
};
