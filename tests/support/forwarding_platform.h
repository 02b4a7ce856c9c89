// Test platforms: one that hands every call to a real backend, and the one that refuses services
// where a test says so, with the code a real refusal would give, and shows the test what is called.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/platform.h"

// An open file that hands every call to a real one; test files override what they watch.
class TForwardingOverwriteFile : public TOverwriteFile {
public:
  explicit TForwardingOverwriteFile(std::unique_ptr<TOverwriteFile> target)
      : FTarget(std::move(target)) {}
  TStatus Size(std::uint64_t& size) override { return FTarget->Size(size); }
  TStatus AllocatedSize(std::uint64_t& size) override { return FTarget->AllocatedSize(size); }
  bool KnowsDataRanges() override { return FTarget->KnowsDataRanges(); }
  TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    return FTarget->NextData(from, start, end);
  }
  void Seek(std::uint64_t offset) override { FTarget->Seek(offset); }
  TStatus Write(const void* data, std::size_t length) override {
    return FTarget->Write(data, length);
  }
  TStatus Flush() override { return FTarget->Flush(); }
  TStatus OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>& streams) override {
    return FTarget->OpenNamedStreams(streams);
  }

private:
  std::unique_ptr<TOverwriteFile> FTarget;
};

class TForwardingPlatform : public TPlatform {
public:
  explicit TForwardingPlatform(TPlatform& target) : FTarget(target) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOutcome& outcome) override {
    return FTarget.OpenListing(f, outcome);
  }
  TStatus Unpark(TListing& parked, const TListing& child) override {
    return FTarget.Unpark(parked, child);
  }
  TStatus NativeDelete(const TEntryRef& f) override { return FTarget.NativeDelete(f); }
  TStatus ShellDelete(const TEntryRef& f) override { return FTarget.ShellDelete(f); }
  TStatus ScheduleDeleteAtReboot(const TEntryRef& f) override {
    return FTarget.ScheduleDeleteAtReboot(f);
  }
  TStatus FlushScheduledDeletions() override { return FTarget.FlushScheduledDeletions(); }
  bool FileExists(const TEntryRef& f) override { return FTarget.FileExists(f); }
  bool FileGone(const TEntryRef& f) override { return FTarget.FileGone(f); }
  TStatus Rename(const TEntryRef& f, const NativeString& n) override {
    return FTarget.Rename(f, n);
  }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f, TStatus& status) override {
    return FTarget.OpenForOverwrite(f, status);
  }
  TStatus RemoveFolder(const TEntryRef& f) override { return FTarget.RemoveFolder(f); }
  bool FolderExists(const NativeString& p) override { return FTarget.FolderExists(p); }
  bool IsExistingFolder(const NativeString& p) override { return FTarget.IsExistingFolder(p); }
  TStatus CreateFolder(const NativeString& p) override { return FTarget.CreateFolder(p); }
  TStatus FileSize(const TEntryRef& f, std::uint64_t& size) override {
    return FTarget.FileSize(f, size);
  }
  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    return FTarget.ReadFileTimes(f, created, written);
  }
  TFileTime UtcNow() override { return FTarget.UtcNow(); }
  std::uint32_t TickCount() override { return FTarget.TickCount(); }
  NativeString LocalDateTimeText() override { return FTarget.LocalDateTimeText(); }
  TStatus ReadWholeFile(const NativeString& p, std::uint64_t maxBytes,
                        std::string& bytes) override {
    return FTarget.ReadWholeFile(p, maxBytes, bytes);
  }
  TStatus WriteNewFile(const NativeString& p, const std::string& bytes) override {
    return FTarget.WriteNewFile(p, bytes);
  }
  TStatus ReplaceWithNewFile(const NativeString& p, const std::string& bytes) override {
    return FTarget.ReplaceWithNewFile(p, bytes);
  }
  std::string ToAnsiText(const NativeString& text) override { return FTarget.ToAnsiText(text); }
  NativeString FromAnsiText(const std::string& bytes) override {
    return FTarget.FromAnsiText(bytes);
  }
  TStatus WriteStandardOutput(const NativeString& text) override {
    return FTarget.WriteStandardOutput(text);
  }
  TStatus WriteStandardError(const NativeString& text) override {
    return FTarget.WriteStandardError(text);
  }
  unsigned StandardErrorColumns() override { return FTarget.StandardErrorColumns(); }
  TStatus EnablePrivilege(std::uint32_t privilege) override {
    return FTarget.EnablePrivilege(privilege);
  }
  void RequestPowerOff(std::uint32_t flags) override { FTarget.RequestPowerOff(flags); }
  NativeString ProgramPath() override { return FTarget.ProgramPath(); }
  NativeString DataFolder() override { return FTarget.DataFolder(); }
  NativeString SettingsFolder() override { return FTarget.SettingsFolder(); }
  void Pause(unsigned milliseconds) override { Pauses += milliseconds; }  // tests never wait
  TRootCheck CheckFileSystemRoot(const NativeString& p) override {
    return FTarget.CheckFileSystemRoot(p);
  }
  bool IsRemoteFolder(const NativeString& p) override { return FTarget.IsRemoteFolder(p); }
  std::uint64_t OpenFileLimit() override { return FTarget.OpenFileLimit(); }
  unsigned UsableProcessors() override { return FTarget.UsableProcessors(); }
  std::uint64_t ProcessorMicroseconds() override { return FTarget.ProcessorMicroseconds(); }
  NativeString FullPath(const NativeString& p) override { return FTarget.FullPath(p); }
  NativeString AbsolutePath(const NativeString& p) override { return FTarget.AbsolutePath(p); }

  std::atomic<unsigned> Pauses = 0;  // milliseconds asked for

protected:
  TPlatform& Target() { return FTarget; }

private:
  TPlatform& FTarget;
};

// Error codes a real refusal gives: errno on POSIX, the Windows error code on Windows.
#if defined(_WIN32)
inline constexpr std::uint32_t kAccessDenied = 5;  // ERROR_ACCESS_DENIED
inline constexpr std::uint32_t kReadFault = 30;    // ERROR_READ_FAULT
#else
inline constexpr std::uint32_t kAccessDenied = 13;  // EACCES
inline constexpr std::uint32_t kReadFault = 5;      // EIO
#endif

// A listing whose first read fails, as a disk error would make it.
class TFailingListing : public TListing {
public:
  bool Next(TEntry&) override { return false; }
  std::uint32_t ReadError() const override { return kReadFault; }
  void Park() override {}
};

// Where a test has services refused: the code a call of `service` on `path` fails with, or
// nothing to let it through. A rule that answers a bool is refused at compile time: it would
// convert to a code, 0 or 1, and refuse every call.
class TRefusal {
public:
  using TRule = std::function<std::optional<std::uint32_t>(const std::string& service,
                                                           const NativeString& path)>;
  TRefusal() = default;
  TRefusal(std::nullptr_t) {}  // no rule, as with std::function
  template <typename TCallable>
  TRefusal(TCallable rule) : FRule(std::move(rule)) {
    static_assert(!std::is_same_v<std::invoke_result_t<TCallable&, const std::string&,
                                                       const NativeString&>,
                                  bool>,
                  "a refusal answers the code to refuse with, or std::nullopt");
  }
  explicit operator bool() const { return static_cast<bool>(FRule); }
  std::optional<std::uint32_t> operator()(const std::string& service,
                                          const NativeString& path) const {
    return FRule(service, path);
  }

private:
  TRule FRule;
};

// Refuses each of `services` on every path with `code`.
TRefusal RefuseEverywhere(std::vector<std::string> services, std::uint32_t code = kAccessDenied);
// Refuses each of `services` on `path` alone (a closing separator aside) with `code`.
TRefusal RefuseAt(NativeString path, std::vector<std::string> services,
                  std::uint32_t code = kAccessDenied);

// The real backend with refusals a real file system cannot be made to give here (tests run as
// root), injected at the seam where `Refuse` says: the services that act on a path and can fail
// ("OpenListing", "Unpark" on no path, "NativeDelete", "ShellDelete", "ScheduleDeleteAtReboot",
// "Rename", "OpenForOverwrite", "RemoveFolder", "CreateFolder", "ReadWholeFile", "WriteNewFile",
// "ReplaceWithNewFile"). `Refuse` and `Watch` are set while no other thread calls.
class TRefusingPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;

  TRefusal Refuse;
  // Runs before "OpenListing", "NativeDelete", "IsExistingFolder", "OpenForOverwrite", "Pass" (each
  // pass of an overwrite) and "RemoveFolder" act on the path.
  std::function<void(const std::string& service, const NativeString& path)> Watch;
  NativeString BreakListingOf;  // this folder (no closing separator) opens, but its read fails

  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOutcome& outcome) override;
  TStatus Unpark(TListing& parked, const TListing& child) override;
  TStatus NativeDelete(const TEntryRef& f) override;
  TStatus ShellDelete(const TEntryRef& f) override;
  TStatus ScheduleDeleteAtReboot(const TEntryRef& f) override;
  TStatus Rename(const TEntryRef& f, const NativeString& n) override;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f, TStatus& status) override;
  TStatus RemoveFolder(const TEntryRef& f) override;
  bool IsExistingFolder(const NativeString& p) override;
  TStatus CreateFolder(const NativeString& p) override;
  TStatus ReadWholeFile(const NativeString& p, std::uint64_t maxBytes,
                        std::string& bytes) override;
  TStatus WriteNewFile(const NativeString& p, const std::string& bytes) override;
  TStatus ReplaceWithNewFile(const NativeString& p, const std::string& bytes) override;

  std::atomic<int> NativeDeletes = 0;
  std::atomic<int> ShellDeletes = 0;
  std::atomic<int> Schedules = 0;

private:
  void Watched(const char* service, const NativeString& path);
  // The refusal's status when `service` is refused on `path`; nothing to go on to the real call.
  std::optional<TStatus> Refused(const char* service, const NativeString& path) const;
};
