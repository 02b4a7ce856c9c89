// Records privilege and power-off requests in the order made and passes none of them on, so
// tests never change a token or shut a machine down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/forwarding_platform.h"

class TPowerRequestPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  bool GrantPrivileges = true;
  std::vector<std::string> Requests;

  TStatus EnablePrivilege(std::uint32_t privilege) override {
    Requests.push_back("privilege " + std::to_string(privilege));
    return GrantPrivileges ? TStatus::Ok() : TStatus::Failed(kNotAllAssigned);
  }
  static constexpr std::uint32_t kNotAllAssigned = 1300;  // ERROR_NOT_ALL_ASSIGNED
  void RequestPowerOff(std::uint32_t flags) override {
    Requests.push_back("power-off " + std::to_string(flags));
  }
};
