// Test platforms: one that hands every call to a real backend, and thin subclasses that refuse
// one service while a flag is set, leaving the error code a real refusal would leave.
#pragma once

#include <functional>

#include "platform/platform.h"

class TForwardingPlatform : public TPlatform {
public:
  explicit TForwardingPlatform(TPlatform& target) : FTarget(target) {}

  std::unique_ptr<TListing> OpenListing(const TEntryRef& f) override {
    return FTarget.OpenListing(f);
  }
  bool NativeDelete(const TEntryRef& f) override { return FTarget.NativeDelete(f); }
  bool ShellDelete(const TEntryRef& f) override { return FTarget.ShellDelete(f); }
  bool ScheduleDeleteAtReboot(const TEntryRef& f) override {
    return FTarget.ScheduleDeleteAtReboot(f);
  }
  bool FileExists(const TEntryRef& f) override { return FTarget.FileExists(f); }
  bool Rename(const TEntryRef& f, const NativeString& n) override { return FTarget.Rename(f, n); }
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    return FTarget.OpenForOverwrite(f);
  }
  bool RemoveFolder(const TEntryRef& f) override { return FTarget.RemoveFolder(f); }
  bool ShellDeleteFolder(const NativeString& p) override { return FTarget.ShellDeleteFolder(p); }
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
  bool ReadWholeFile(const NativeString& p, std::string& bytes) override {
    return FTarget.ReadWholeFile(p, bytes);
  }
  bool WriteNewFile(const NativeString& p, const std::string& bytes) override {
    return FTarget.WriteNewFile(p, bytes);
  }
  std::string ToAnsiText(const NativeString& text) override { return FTarget.ToAnsiText(text); }
  NativeString FromAnsiText(const std::string& bytes) override {
    return FTarget.FromAnsiText(bytes);
  }
  void WriteStandardOutput(const NativeString& text) override { FTarget.WriteStandardOutput(text); }
  void WriteStandardError(const NativeString& text) override { FTarget.WriteStandardError(text); }
  bool EnablePrivilege(std::uint32_t privilege) override {
    return FTarget.EnablePrivilege(privilege);
  }
  void RequestPowerOff(std::uint32_t flags) override { FTarget.RequestPowerOff(flags); }
  NativeString ProgramPath() override { return FTarget.ProgramPath(); }
  NativeString DataFolder() override { return FTarget.DataFolder(); }
  void Pause(unsigned milliseconds) override { Pauses += milliseconds; }  // tests never wait
  std::uint32_t LastError() const override {
    return FErrorSet ? FError : FTarget.LastError();
  }

  unsigned Pauses = 0;  // milliseconds asked for

protected:
  TPlatform& Target() { return FTarget; }
  void SetLastError(std::uint32_t error) {
    FError = error;
    FErrorSet = true;
  }
  void ClearLastError() { FErrorSet = false; }

private:
  TPlatform& FTarget;
  std::uint32_t FError = 0;
  bool FErrorSet = false;
};

// Error codes a real refusal leaves: errno on POSIX, the Windows error code on Windows.
#if defined(_WIN32)
inline constexpr std::uint32_t kAccessDenied = 5;  // ERROR_ACCESS_DENIED
#else
inline constexpr std::uint32_t kAccessDenied = 13;  // EACCES
#endif

class TRefusingPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  bool RefuseNativeDelete = false;  // while set, every native delete fails with access denied
  bool RefuseShellDelete = false;   // while set, every shell delete fails with access denied
  bool RefuseOpen = false;          // while set, every open for overwriting fails
  bool RefuseSchedule = false;      // while set, deletion at reboot cannot be scheduled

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
  bool ScheduleDeleteAtReboot(const TEntryRef& f) override {
    Schedules++;
    return Refuse(RefuseSchedule) && TForwardingPlatform::ScheduleDeleteAtReboot(f);
  }

  int NativeDeletes = 0;
  int ShellDeletes = 0;
  int Schedules = 0;

private:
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
