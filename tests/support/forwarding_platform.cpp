#include "support/forwarding_platform.h"

#include <algorithm>
#include <utility>

namespace {

NativeString WithoutClosingSeparator(NativeString path) {
  if (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  return path;
}

bool Names(const std::vector<std::string>& services, const std::string& service) {
  return std::find(services.begin(), services.end(), service) != services.end();
}

// An overwrite handle that shows each pass (each look for data from the first byte) to the
// platform's watch.
class TWatchedOverwrite : public TForwardingOverwriteFile {
public:
  TWatchedOverwrite(std::unique_ptr<TOverwriteFile> file, std::function<void()> passStarted)
      : TForwardingOverwriteFile(std::move(file)), FPassStarted(std::move(passStarted)) {}
  TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    if (from == 0) FPassStarted();
    return TForwardingOverwriteFile::NextData(from, start, end);
  }

private:
  std::function<void()> FPassStarted;
};

}  // namespace

TRefusal RefuseEverywhere(std::vector<std::string> services, std::uint32_t code) {
  return [services = std::move(services), code](
             const std::string& service, const NativeString&) -> std::optional<std::uint32_t> {
    if (!Names(services, service)) return std::nullopt;
    return code;
  };
}

TRefusal RefuseAt(NativeString path, std::vector<std::string> services, std::uint32_t code) {
  return [path = WithoutClosingSeparator(std::move(path)), services = std::move(services), code](
             const std::string& service, const NativeString& at) -> std::optional<std::uint32_t> {
    if (!Names(services, service) || WithoutClosingSeparator(at) != path) return std::nullopt;
    return code;
  };
}

std::unique_ptr<TListing> TRefusingPlatform::OpenListing(const TEntryRef& f,
                                                         TListingOutcome& outcome) {
  const NativeString path = f.Path();
  Watched("OpenListing", path);
  if (const std::optional<TStatus> refused = Refused("OpenListing", path)) {
    outcome = TListingOutcome{loFailed, *refused};
    return nullptr;
  }
  if (!BreakListingOf.empty() && WithoutClosingSeparator(path) == BreakListingOf) {
    outcome = TListingOutcome{loOpened, TStatus::Ok()};
    return std::make_unique<TFailingListing>();
  }
  return TForwardingPlatform::OpenListing(f, outcome);
}

TStatus TRefusingPlatform::Unpark(TListing& parked, const TListing& child) {
  if (const std::optional<TStatus> refused = Refused("Unpark", NativeString())) return *refused;
  return TForwardingPlatform::Unpark(parked, child);
}

TStatus TRefusingPlatform::NativeDelete(const TEntryRef& f) {
  NativeDeletes++;
  const NativeString path = f.Path();
  Watched("NativeDelete", path);
  if (const std::optional<TStatus> refused = Refused("NativeDelete", path)) return *refused;
  return TForwardingPlatform::NativeDelete(f);
}

TStatus TRefusingPlatform::ShellDelete(const TEntryRef& f) {
  ShellDeletes++;
  if (const std::optional<TStatus> refused = Refused("ShellDelete", f.Path())) return *refused;
  return TForwardingPlatform::ShellDelete(f);
}

TStatus TRefusingPlatform::ScheduleDeleteAtReboot(const TEntryRef& f) {
  Schedules++;
  if (const std::optional<TStatus> refused = Refused("ScheduleDeleteAtReboot", f.Path()))
    return *refused;
  return TForwardingPlatform::ScheduleDeleteAtReboot(f);
}

TStatus TRefusingPlatform::Rename(const TEntryRef& f, const NativeString& n) {
  if (const std::optional<TStatus> refused = Refused("Rename", f.Path())) return *refused;
  return TForwardingPlatform::Rename(f, n);
}

std::unique_ptr<TOverwriteFile> TRefusingPlatform::OpenForOverwrite(const TEntryRef& f,
                                                                    TStatus& status) {
  const NativeString path = f.Path();
  Watched("OpenForOverwrite", path);
  if (const std::optional<TStatus> refused = Refused("OpenForOverwrite", path)) {
    status = *refused;
    return nullptr;
  }
  std::unique_ptr<TOverwriteFile> file = TForwardingPlatform::OpenForOverwrite(f, status);
  if (!file || !Watch) return file;
  return std::make_unique<TWatchedOverwrite>(std::move(file),
                                             [this, path] { Watched("Pass", path); });
}

TStatus TRefusingPlatform::RemoveFolder(const TEntryRef& f) {
  const NativeString path = f.Path();
  Watched("RemoveFolder", path);
  if (const std::optional<TStatus> refused = Refused("RemoveFolder", path)) return *refused;
  return TForwardingPlatform::RemoveFolder(f);
}

bool TRefusingPlatform::IsExistingFolder(const NativeString& p) {
  Watched("IsExistingFolder", p);
  return TForwardingPlatform::IsExistingFolder(p);
}

TStatus TRefusingPlatform::CreateFolder(const NativeString& p) {
  if (const std::optional<TStatus> refused = Refused("CreateFolder", p)) return *refused;
  return TForwardingPlatform::CreateFolder(p);
}

TStatus TRefusingPlatform::ReadWholeFile(const NativeString& p, std::uint64_t maxBytes,
                                         std::string& bytes) {
  if (const std::optional<TStatus> refused = Refused("ReadWholeFile", p)) return *refused;
  return TForwardingPlatform::ReadWholeFile(p, maxBytes, bytes);
}

TStatus TRefusingPlatform::WriteNewFile(const NativeString& p, const std::string& bytes) {
  if (const std::optional<TStatus> refused = Refused("WriteNewFile", p)) return *refused;
  return TForwardingPlatform::WriteNewFile(p, bytes);
}

TStatus TRefusingPlatform::ReplaceWithNewFile(const NativeString& p, const std::string& bytes) {
  if (const std::optional<TStatus> refused = Refused("ReplaceWithNewFile", p)) return *refused;
  return TForwardingPlatform::ReplaceWithNewFile(p, bytes);
}

void TRefusingPlatform::Watched(const char* service, const NativeString& path) {
  if (Watch) Watch(service, path);
}

std::optional<TStatus> TRefusingPlatform::Refused(const char* service,
                                                  const NativeString& path) const {
  if (!Refuse) return std::nullopt;
  const std::optional<std::uint32_t> code = Refuse(service, path);
  if (!code) return std::nullopt;
  return TStatus::Failed(*code);
}
