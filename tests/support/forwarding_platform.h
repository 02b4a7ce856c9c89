// Test platforms: one that hands every call to a real backend, and thin subclasses that refuse
// one service while a flag is set, leaving the error code a real refusal would leave.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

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

  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOpen& result) override {
    return FTarget.OpenListing(f, result);
  }
  bool Unpark(TListing& parked, const TListing& child) override {
    return FTarget.Unpark(parked, child);
  }
  bool NativeDelete(const TEntryRef& f) override { return FTarget.NativeDelete(f); }
  bool ShellDelete(const TEntryRef& f) override { return FTarget.ShellDelete(f); }
  bool ScheduleDeleteAtReboot(const TEntryRef& f) override {
    return FTarget.ScheduleDeleteAtReboot(f);
  }
  bool FileExists(const TEntryRef& f) override { return FTarget.FileExists(f); }
  bool FileGone(const TEntryRef& f) override { return FTarget.FileGone(f); }
  bool Rename(const TEntryRef& f, const NativeString& n) override { return FTarget.Rename(f, n); }
  // A refusal injected earlier on this thread must not stand in for the open's own error.
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    ClearLastError();
    return FTarget.OpenForOverwrite(f);
  }
  bool RemoveFolder(const TEntryRef& f) override { return FTarget.RemoveFolder(f); }
  bool FolderExists(const NativeString& p) override { return FTarget.FolderExists(p); }
  bool IsExistingFolder(const NativeString& p) override { return FTarget.IsExistingFolder(p); }
  bool CreateFolder(const NativeString& p) override { return FTarget.CreateFolder(p); }
  bool FileSize(const TEntryRef& f, std::uint64_t& size) override {
    return FTarget.FileSize(f, size);
  }
  bool ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    return FTarget.ReadFileTimes(f, created, written);
  }
  TFileTime UtcNow() override { return FTarget.UtcNow(); }
  std::uint32_t TickCount() override { return FTarget.TickCount(); }
  NativeString LocalDateTimeText() override { return FTarget.LocalDateTimeText(); }
  bool ReadWholeFile(const NativeString& p, std::uint64_t maxBytes, std::string& bytes) override {
    return FTarget.ReadWholeFile(p, maxBytes, bytes);
  }
  bool WriteNewFile(const NativeString& p, const std::string& bytes) override {
    return FTarget.WriteNewFile(p, bytes);
  }
  bool ReplaceWithNewFile(const NativeString& p, const std::string& bytes) override {
    return FTarget.ReplaceWithNewFile(p, bytes);
  }
  std::string ToAnsiText(const NativeString& text) override { return FTarget.ToAnsiText(text); }
  NativeString FromAnsiText(const std::string& bytes) override {
    return FTarget.FromAnsiText(bytes);
  }
  void WriteStandardOutput(const NativeString& text) override { FTarget.WriteStandardOutput(text); }
  void WriteStandardError(const NativeString& text) override { FTarget.WriteStandardError(text); }
  unsigned StandardErrorColumns() override { return FTarget.StandardErrorColumns(); }
  bool EnablePrivilege(std::uint32_t privilege) override {
    return FTarget.EnablePrivilege(privilege);
  }
  void RequestPowerOff(std::uint32_t flags) override { FTarget.RequestPowerOff(flags); }
  NativeString ProgramPath() override { return FTarget.ProgramPath(); }
  NativeString DataFolder() override { return FTarget.DataFolder(); }
  NativeString SettingsFolder() override { return FTarget.SettingsFolder(); }
  void Pause(unsigned milliseconds) override { Pauses += milliseconds; }  // tests never wait
  std::uint32_t LastError() const override {
    const std::lock_guard<std::mutex> lock(FErrorLock);
    const auto injected = FErrors.find(std::this_thread::get_id());
    return injected != FErrors.end() ? injected->second : FTarget.LastError();
  }
  TRootCheck CheckFileSystemRoot(const NativeString& p) override {
    return FTarget.CheckFileSystemRoot(p);
  }
  bool IsRemoteFolder(const NativeString& p) override { return FTarget.IsRemoteFolder(p); }
  std::uint64_t OpenFileLimit() override { return FTarget.OpenFileLimit(); }
  NativeString FullPath(const NativeString& p) override { return FTarget.FullPath(p); }

  std::atomic<unsigned> Pauses = 0;  // milliseconds asked for

protected:
  TPlatform& Target() { return FTarget; }
  void SetLastError(std::uint32_t error) {
    const std::lock_guard<std::mutex> lock(FErrorLock);
    FErrors[std::this_thread::get_id()] = error;
  }
  void ClearLastError() {
    const std::lock_guard<std::mutex> lock(FErrorLock);
    FErrors.erase(std::this_thread::get_id());
  }

private:
  TPlatform& FTarget;
  // The error a refusal left, per thread as the real backends keep it, while it stands.
  mutable std::mutex FErrorLock;
  std::map<std::thread::id, std::uint32_t> FErrors;
};

// Error codes a real refusal leaves: errno on POSIX, the Windows error code on Windows.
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

class TRefusingPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  bool RefuseNativeDelete = false;  // while set, every native delete fails with access denied
  bool RefuseShellDelete = false;   // while set, every shell delete fails with access denied
  bool RefuseOpen = false;          // while set, every open for overwriting fails
  bool RefuseSchedule = false;      // while set, deletion at reboot cannot be scheduled
  NativeString RefuseListingOf;     // this folder (no closing separator) cannot be opened
  NativeString BreakListingOf;      // this folder opens, but reading its entries fails

  bool NativeDelete(const TEntryRef& f) override {
    NativeDeletes++;
    return Refuse(RefuseNativeDelete) && TForwardingPlatform::NativeDelete(f);
  }
  bool ShellDelete(const TEntryRef& f) override {
    ShellDeletes++;
    return Refuse(RefuseShellDelete) && TForwardingPlatform::ShellDelete(f);
  }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    if (!Refuse(RefuseOpen)) return nullptr;
    return TForwardingPlatform::OpenForOverwrite(f);
  }
  std::unique_ptr<TListing> OpenListing(const TEntryRef& f, TListingOpen& result) override {
    const NativeString folder = WithoutClosingSeparator(f.Path());
    if (!Refuse(folder == RefuseListingOf)) {
      result = loFailed;
      return nullptr;
    }
    if (folder != BreakListingOf) return TForwardingPlatform::OpenListing(f, result);
    result = loOpened;
    return std::make_unique<TFailingListing>();
  }
  bool ScheduleDeleteAtReboot(const TEntryRef& f) override {
    Schedules++;
    return Refuse(RefuseSchedule) && TForwardingPlatform::ScheduleDeleteAtReboot(f);
  }

  std::atomic<int> NativeDeletes = 0;
  std::atomic<int> ShellDeletes = 0;
  std::atomic<int> Schedules = 0;

private:
  static NativeString WithoutClosingSeparator(NativeString path) {
    if (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
    return path;
  }
  // False (with the refusal's error) when `refuse` is set; true to go on to the real call.
  bool Refuse(bool refuse) {
    if (!refuse) {
      ClearLastError();
      return true;
    }
    SetLastError(kAccessDenied);
    return false;
  }
};
