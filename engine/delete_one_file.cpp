#include "delete_one_file.h"

#include "secure_delete.h"

namespace {

TDeleteResult ResultOf(bool deleted) { return deleted ? drDeleted : drFailed; }

// The plain delete after an overwrite that did not delete the file: deleted, as asked, only when
// the overwrite had reached all of its data.
TDeleteOutcome AfterOverwrite(TPlatform& os, const TEntryRef& file,
                              const TSecureDeleteResult& overwrite) {
  if (!FastDeleteFile(os, file)) return {drFailed};
  if (overwrite.Outcome == soNotOverwritten) return {drDeletedPlainly, overwrite.Reason};
  return {drDeleted};
}

TDeleteOutcome Attempt(TPlatform& os, const TEntryRef& file, const TDeleteWay& way) {
  switch (way.Method) {
    case dmAtReboot:
      return {ResultOf(DeleteAtReboot(os, file))};
    case dmSecure: {
      const TSecureDeleteResult overwrite = SecureDeleteFile(os, file, way.Passes, way.Stop);
      if (overwrite) return {drDeleted};
      if (way.Stop != nullptr && way.Stop->load(std::memory_order_relaxed)) return {drStopped};
      return AfterOverwrite(os, file, overwrite);
    }
    case dmStandard:
      break;
  }
  return {ResultOf(FastDeleteFile(os, file))};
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

// A listed file on the standard path costs one native delete: the existence test is needed only
// when that fails, to tell a file that vanished (not found) from one that refused (shell next).
// A file that cannot be looked at is not taken for gone: on a share whose server went away, that
// would report every file left as deleted by someone else.
TDeleteOutcome DeleteOneFile(TPlatform& os, const TEntryRef& file, const TDeleteWay& way) {
  if (way.Method == dmStandard && file.ListedAsFile) {
    if (NativeDeleteFile(os, file)) return {drDeleted};
    if (os.FileGone(file)) return {drNotFound};
    return {ResultOf(ShellDeleteFile(os, file))};
  }
  if (os.FileGone(file)) return {drNotFound};
  return Attempt(os, file, way);
}
