// The console's /bootdel walk over a tree with a given number of workers, as on a machine booted
// by systemd, but with the schedule written into a scratch folder: /etc is never touched, and
// nothing is removed at the next boot.
#include <cstdio>
#include <cstdlib>

#include "console_visitor.h"
#include "walk.h"
#include "platform/posix/posix_platform.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <threads> <scratch schedule folder>\n", argv[0]);
    return 2;
  }
  const std::unique_ptr<TPlatform> os = MakePosixPlatform(TPosixOptions{argv[3], true});
  TDeleteSettings settings;
  settings.RootFolder = NativeString(argv[1]) + "/";
  settings.Recurse = true;
  settings.Method = dmAtReboot;
  const TConsoleFilters filters;
  TWalkRecords records;
  const TDeleteCounters& counters = records.Counters;
  TConsoleVisitor visitor(*os, settings, filters, records, false);
  TWalkRun run{*os, settings, visitor};
  DeleteFolderContentsInParallel(run, settings.RootFolder,
                                 static_cast<unsigned>(std::atoi(argv[2])));
  const bool flushed = static_cast<bool>(os->FlushScheduledDeletions());
  std::printf("scheduled %u, failed %u%s\n", counters.FilesDeleted, counters.FailedDeletions,
              flushed ? "" : ", schedule not flushed");
  return counters.FailedDeletions == 0 && flushed ? 0 : 3;
}
