// The walk with several workers: each lists and empties folders relative to its own open folder,
// hands sub-folders to workers that wait for work, and keeps a visitor of its own, whose counts
// and records the run's visitor takes back when the walk ends.
#pragma once

#include "walk.h"
#include "walk_monitor.h"

// The most workers a walk takes; more would only queue at the disk.
inline constexpr unsigned kMostWalkThreads = 64;

// The workers a walk takes unless told otherwise: one per core, at most 8. Scheduling for the
// restart takes one: its lines are appended under one lock, so more workers only wait for each
// other.
unsigned DefaultWalkThreads(TDeleteMethod method);

// Empties `folder` as DeleteFolderContents does, with `threads` workers
// (the calling thread is one of them). The same files are deleted, kept, failed and reported,
// with the same counters; only the order of the failure entries may differ. With one thread it
// walks exactly as DeleteFolderContents does. `monitor`, when given, has a slot for each worker.
void DeleteFolderContentsInParallel(TWalkRun& run, const NativeString& folder, unsigned threads,
                                    TWalkMonitor* monitor = nullptr);
