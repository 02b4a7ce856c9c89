// Emptying one folder tree: list each folder once, hand each file to the filters and the
// per-file delete, remove the folders that become empty.
#pragma once

#include "platform/platform.h"
#include "delete_settings.h"
#include "walk_visitor.h"

// What one walk works with: the visitor decides, as each program does, what becomes of the files.
struct TWalkRun {
  TPlatform& Os;
  const TDeleteSettings& Settings;
  TWalkVisitor& Visitor;
};

// Empties `folder`, each file as `run.Visitor` decides. Links to folders are removed as entries and
// never entered, nor are folders that another file system is mounted on. Files the walk cannot
// delete, and folders that are there but cannot be listed, are counted and reported, never
// thrown; only an error the visitor lets through (the desktop's invalid mask) leaves the walk. Any
// depth: a bounded number of listings is open at once and the stack does not grow with depth.
// The walk of one worker, as the programs walk with several (DeleteFolderContentsInParallel).
void DeleteFolderContents(TWalkRun& run, const NativeString& folder);

// True when the folder can be listed and holds nothing but "." and "..".
bool IsFolderEmpty(TPlatform& os, const NativeString& folder);
