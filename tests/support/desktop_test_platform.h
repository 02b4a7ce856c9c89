// The real backend as the desktop program's tests see it: the power-off, the privileges and the clock are
// stand-ins (no test ever powers a machine off), and a test can watch a service being called, or
// have it refused, at the seam.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/forwarding_platform.h"
#include "support/test_platform.h"

class TDesktopTestPlatform : public TForwardingPlatform {
public:
  // `events` receives "Privilege <n>" and "PowerOff <flags>".
  explicit TDesktopTestPlatform(std::vector<std::string>& events)
      : TForwardingPlatform(TestPlatform()), FEvents(events) {}

  // Runs before the named service ("OpenListing", "NativeDelete", "IsExistingFolder",
  // "OpenForOverwrite", "Pass", "RemoveFolder") acts on the path.
  std::function<void(const std::string& service, const NativeString& path)> Watch;
  // True: the named service ("NativeDelete", "ShellDelete", "RemoveFolder", "OpenForOverwrite")
  // is refused there.
  std::function<bool(const std::string& service, const NativeString& path)> Refuse;
  std::optional<std::uint32_t> Tick;  // the tick counter while set
  // The root check's answer for a path, when it gives one: a folder in the tree stands in for the
  // root of the file system, which no test may ever walk.
  std::function<std::optional<TRootCheck>(const NativeString& path)> RootCheck;

  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOpen& result) override {
    Watched("OpenListing", f.Path());
    return TForwardingPlatform::OpenListing(f, result);
  }
  bool NativeDelete(const TEntryRef& f) override {
    Watched("NativeDelete", f.Path());
    return !Refused("NativeDelete", f.Path()) && TForwardingPlatform::NativeDelete(f);
  }
  bool ShellDelete(const TEntryRef& f) override {
    return !Refused("ShellDelete", f.Path()) && TForwardingPlatform::ShellDelete(f);
  }
  bool RemoveFolder(const TEntryRef& f) override {
    Watched("RemoveFolder", f.Path());
    return !Refused("RemoveFolder", f.Path()) && TForwardingPlatform::RemoveFolder(f);
  }
  bool IsExistingFolder(const NativeString& p) override {
    Watched("IsExistingFolder", p);
    return TForwardingPlatform::IsExistingFolder(p);
  }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override;
  std::uint32_t TickCount() override { return Tick ? *Tick : TForwardingPlatform::TickCount(); }
  TRootCheck CheckFileSystemRoot(const NativeString& p) override {
    if (RootCheck)
      if (const std::optional<TRootCheck> answer = RootCheck(p)) return *answer;
    return TForwardingPlatform::CheckFileSystemRoot(p);
  }
  bool EnablePrivilege(std::uint32_t privilege) override {
    FEvents.push_back("Privilege " + std::to_string(privilege));
    return true;
  }
  void RequestPowerOff(std::uint32_t flags) override {
    FEvents.push_back("PowerOff " + std::to_string(flags));
  }

private:
  void Watched(const char* service, const NativeString& path) {
    if (Watch) Watch(service, path);
  }
  bool Refused(const char* service, const NativeString& path) {
    if (!Refuse || !Refuse(service, path)) return false;
    SetLastError(kAccessDenied);
    return true;
  }

  std::vector<std::string>& FEvents;
};

// An overwrite handle that reports each pass (each look for data from the first byte) to the
// platform's watcher.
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

inline std::unique_ptr<TOverwriteFile> TDesktopTestPlatform::OpenForOverwrite(const TEntryRef& f) {
  Watched("OpenForOverwrite", f.Path());
  if (Refused("OpenForOverwrite", f.Path())) return nullptr;
  std::unique_ptr<TOverwriteFile> file = TForwardingPlatform::OpenForOverwrite(f);
  if (!file) return file;
  const NativeString path = f.Path();
  return std::make_unique<TWatchedOverwrite>(std::move(file),
                                             [this, path] { Watched("Pass", path); });
}
