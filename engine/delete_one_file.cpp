#include "delete_one_file.h"

#include "secure_delete.h"

namespace {

TDeleteResult ResultOf(bool deleted) { return deleted ? drDeleted : drFailed; }

TDeleteResult Attempt(TPlatform& os, const TEntryRef& file, const TDeleteSettings& settings) {
  switch (settings.Method) {
    case dmAtReboot:
      return ResultOf(DeleteAtReboot(os, file));
    case dmSecure: {
      const TDeleteHooks& hooks = settings.Hooks;
      const int passes = hooks.ReadPasses ? hooks.ReadPasses() : settings.Passes;
      if (SecureDeleteFile(os, file, passes, hooks.PumpMessages)) return drDeleted;
      return ResultOf(FastDeleteFile(os, file));
    }
    case dmStandard:
      break;
  }
  return ResultOf(FastDeleteFile(os, file));
}

}  // namespace

bool NativeDeleteFile(TPlatform& os, const TEntryRef& file) { return os.NativeDelete(file); }

bool ShellDeleteFile(TPlatform& os, const TEntryRef& file) { return os.ShellDelete(file); }

bool FastDeleteFile(TPlatform& os, const TEntryRef& file) {
  return NativeDeleteFile(os, file) || ShellDeleteFile(os, file);
}

bool DeleteAtReboot(TPlatform& os, const TEntryRef& file) {
  return os.ScheduleDeleteAtReboot(file);
}

TDeleteResult DeleteOneFile(TPlatform& os, const TEntryRef& file, const TDeleteSettings& settings,
                            TDeleteCounters& counters) {
  if (!os.FileExists(file)) return drNotFound;
  const TDeleteResult result = Attempt(os, file, settings);
  if (settings.WalkStyle == wkConsole) {
    if (result == drDeleted) ++counters.FilesDeleted;
    else ++counters.FailedDeletions;
  } else if (settings.Hooks.AttemptMade) {
    settings.Hooks.AttemptMade();
  }
  return result;
}
