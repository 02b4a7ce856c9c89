#include "delete_one_file.h"

#include "secure_delete.h"

namespace {

TDeleteOutcome OutcomeOf(TStatus status) { return {status ? drDeleted : drFailed, status}; }

// The plain delete after an overwrite that did not delete the file: deleted, as asked, only when
// the overwrite had reached all of its data.
TDeleteOutcome AfterOverwrite(TPlatform& os, const TEntryRef& file,
                              const TSecureDeleteResult& overwrite) {
  const TStatus deleted = FastDeleteFile(os, file);
  if (!deleted) return {drFailed, deleted};
  if (overwrite.Outcome == soNotOverwritten) return {drDeletedPlainly, overwrite.Reason};
  return {drDeleted};
}

TDeleteOutcome Attempt(TPlatform& os, const TEntryRef& file, const TDeleteWay& way) {
  switch (way.Method) {
    case dmAtReboot:
      return OutcomeOf(DeleteAtReboot(os, file));
    case dmSecure: {
      const TSecureDeleteResult overwrite = SecureDeleteFile(os, file, way.Passes, way.Stop);
      if (overwrite) return {drDeleted};
      if (way.Stop != nullptr && way.Stop->load(std::memory_order_relaxed)) return {drStopped};
      return AfterOverwrite(os, file, overwrite);
    }
    case dmStandard:
      break;
  }
  return OutcomeOf(FastDeleteFile(os, file));
}

}  // namespace

TStatus NativeDeleteFile(TPlatform& os, const TEntryRef& file) { return os.NativeDelete(file); }

TStatus ShellDeleteFile(TPlatform& os, const TEntryRef& file) { return os.ShellDelete(file); }

TStatus FastDeleteFile(TPlatform& os, const TEntryRef& file) {
  const TStatus native = NativeDeleteFile(os, file);
  return native ? native : ShellDeleteFile(os, file);
}

TStatus DeleteAtReboot(TPlatform& os, const TEntryRef& file) {
  return os.ScheduleDeleteAtReboot(file);
}

// A listed file on the standard path costs one native delete: the existence test is needed only
// when that fails, to tell a file that vanished (not found) from one that refused (shell next).
// A file that cannot be looked at is not taken for gone: on a share whose server went away, that
// would report every file left as deleted by someone else. A file that vanished after the
// native delete keeps that delete's code.
TDeleteOutcome DeleteOneFile(TPlatform& os, const TEntryRef& file, const TDeleteWay& way) {
  if (way.Method == dmStandard && file.ListedAsFile) {
    const TStatus native = NativeDeleteFile(os, file);
    if (native) return {drDeleted};
    if (os.FileGone(file)) return {drNotFound, native};
    return OutcomeOf(ShellDeleteFile(os, file));
  }
  if (os.FileGone(file)) return {drNotFound, TStatus::Failed(kFileNotFoundCode)};
  return Attempt(os, file, way);
}
