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

// A listed file on the standard path costs one native delete: the existence test is needed only
// when that fails, to tell a file that vanished (not found) from one that refused (shell next).
TDeleteResult CheckedAttempt(TPlatform& os, const TEntryRef& file,
                             const TDeleteSettings& settings) {
  if (settings.Method == dmStandard && file.ListedAsFile) {
    if (NativeDeleteFile(os, file)) return drDeleted;
    if (!os.FileExists(file)) return drNotFound;
    return ResultOf(ShellDeleteFile(os, file));
  }
  if (!os.FileExists(file)) return drNotFound;
  return Attempt(os, file, settings);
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
  const TDeleteResult result = CheckedAttempt(os, file, settings);
  if (result == drNotFound) return result;
  if (settings.WalkStyle == wkConsole) {
    if (result == drDeleted) ++counters.FilesDeleted;
    else ++counters.FailedDeletions;
  } else if (settings.Hooks.AttemptMade) {
    settings.Hooks.AttemptMade();
  }
  return result;
}
