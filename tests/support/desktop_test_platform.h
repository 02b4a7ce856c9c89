// The real backend as the desktop program's tests see it: the power-off, the privileges and the
// clock are stand-ins (no test ever powers a machine off), and a test can watch a service being
// called, or have it refused, at the seam (TRefusingPlatform's Watch and Refuse).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/forwarding_platform.h"
#include "support/test_platform.h"

class TDesktopTestPlatform : public TRefusingPlatform {
public:
  // `events` receives "Privilege <n>" and "PowerOff <flags>".
  explicit TDesktopTestPlatform(std::vector<std::string>& events)
      : TRefusingPlatform(TestPlatform()), FEvents(events) {}

  std::optional<std::uint32_t> Tick;  // the tick counter while set
  // The root check's answer for a path, when it gives one: a folder in the tree stands in for the
  // root of the file system, which no test may ever walk.
  std::function<std::optional<TRootCheck>(const NativeString& path)> RootCheck;

  std::uint32_t TickCount() override { return Tick ? *Tick : TRefusingPlatform::TickCount(); }
  TRootCheck CheckFileSystemRoot(const NativeString& p) override {
    if (RootCheck)
      if (const std::optional<TRootCheck> answer = RootCheck(p)) return *answer;
    return TRefusingPlatform::CheckFileSystemRoot(p);
  }
  TStatus EnablePrivilege(std::uint32_t privilege) override {
    FEvents.push_back("Privilege " + std::to_string(privilege));
    return TStatus::Ok();
  }
  void RequestPowerOff(std::uint32_t flags) override {
    FEvents.push_back("PowerOff " + std::to_string(flags));
  }

private:
  std::vector<std::string>& FEvents;
};
