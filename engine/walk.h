// Emptying one folder tree, with one worker or several: list each folder once, hand each file to
// the filters and the per-file delete, remove the folders that become empty (walk.cpp tells how).
#pragma once

#include "platform/platform.h"
#include "delete_settings.h"
#include "walk_monitor.h"
#include "walk_visitor.h"

// What one walk works with: the visitor decides, as each program does, what becomes of the files.
struct TWalkRun {
  TPlatform& Os;
  const TDeleteSettings& Settings;
  TWalkVisitor& Visitor;
};

// Empties `folder` with one worker, each file as `run.Visitor` decides. Links to folders are
// removed as entries and never entered, nor are folders that another file system is mounted on.
// Files the walk cannot delete, and folders that are there but cannot be listed, are counted and
// reported, never thrown; only an error the visitor lets through (the desktop's invalid mask)
// leaves the walk. Any depth: a bounded number of listings is open at once and the stack does not
// grow with depth.
void DeleteFolderContents(TWalkRun& run, const NativeString& folder);

// True when the folder can be listed and holds nothing but "." and "..".
bool IsFolderEmpty(TPlatform& os, const NativeString& folder);

// The most workers a walk takes; more would only queue at the disk.
inline constexpr unsigned kMostWalkThreads = 64;

// The workers a walk of `settings.RootFolder` takes unless told otherwise: on a local disk one
// per processor the process may run on (TPlatform::UsableProcessors); on a share
// (TPlatform::IsRemoteFolder) at least kShareWalkThreads, since there each worker spends its time
// waiting for round trips, not on a core. Scheduling for the restart takes one: its lines are
// appended under one lock, so more workers only wait for each other. Fewer when that many would
// not fit the open-file limit (WalkThreadsWithinFileLimit).
unsigned DefaultWalkThreads(TPlatform& os, const TDeleteSettings& settings);

// How many workers a walk starts with, and how many it may take on while they mostly wait.
struct TWalkWorkers {
  unsigned Start = 1;
  unsigned Most = 1;
};

// The default: DefaultWalkThreads to start with, and while every worker is busy yet the workers
// use less than half of their processor time (they wait for a disk, a share, a server) half as
// many again, up to kMostWalkThreads within the open-file limit. Scheduling for the restart keeps
// its one.
TWalkWorkers DefaultWalkWorkers(TPlatform& os, const TDeleteSettings& settings);

// The most workers, up to `threads`, whose walk fits TPlatform::OpenFileLimit with room for what
// else the program holds open; at least one, which needs no more than a walk without workers.
unsigned WalkThreadsWithinFileLimit(TPlatform& os, unsigned threads);

// Where a walk on a share starts; it takes on more while they pay. Measured on a share that
// answers each request after 1 ms (bench/share.sh): deleting 20,000 files in 200 folders, 16
// workers took 0.10 of `rm -rf`'s time (0.15 at 0.2 ms), 32 workers 0.07. A small tree is done
// before many more could join: 2,500 files in 50 folders took 0.77 of rmz's time starting at 16,
// 0.70 starting at 32 (bench/peers.sh).
inline constexpr unsigned kShareWalkThreads = 32;

// Empties `folder` as DeleteFolderContents does, with `threads` workers
// (the calling thread is one of them). The same files are deleted, kept, failed and reported,
// with the same counters; only the order of the failure entries may differ. `monitor`, when
// given, has a slot for each worker.
void DeleteFolderContentsInParallel(TWalkRun& run, const NativeString& folder, unsigned threads,
                                    TWalkMonitor* monitor = nullptr);
// The same, starting with `workers.Start` and taking on more up to `workers.Most` as
// DefaultWalkWorkers says; `monitor`, when given, has a slot for each of the most.
void DeleteFolderContentsInParallel(TWalkRun& run, const NativeString& folder,
                                    TWalkWorkers workers, TWalkMonitor* monitor = nullptr);
