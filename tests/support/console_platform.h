// The real backend with the console's streams captured, reports kept in the test's own folder,
// and the power-off and privileges only recorded (no test ever powers a machine off).
#pragma once

#include <vector>

#include "support/forwarding_platform.h"
#include "support/test_platform.h"

class TConsolePlatform : public TForwardingPlatform {
public:
  explicit TConsolePlatform(NativeString dataFolder)
      : TForwardingPlatform(TestPlatform()), FDataFolder(std::move(dataFolder)) {}

  TStatus WriteStandardOutput(const NativeString& text) override {
    Out += std::string(ToAnsiText(text));
    return TStatus::Ok();
  }
  TStatus WriteStandardError(const NativeString& text) override {
    Err += std::string(ToAnsiText(text));
    return TStatus::Ok();
  }
  bool EnablePrivilege(std::uint32_t privilege) override {
    Privileges.push_back(privilege);
    return true;
  }
  void RequestPowerOff(std::uint32_t flags) override { PowerOffFlags.push_back(flags); }
  NativeString DataFolder() override { return FDataFolder; }
  // Captured streams are no terminal, whatever the test runner's own are.
  unsigned StandardErrorColumns() override { return Columns; }

  std::string Out;
  std::string Err;
  std::vector<std::uint32_t> Privileges;
  std::vector<std::uint32_t> PowerOffFlags;
  unsigned Columns = 0;

private:
  NativeString FDataFolder;
};

// Output lines as the console writes them.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
#if defined(_WIN32)
    text += std::string(line) + "\r\n";
#else
    text += std::string(line) + "\n";
#endif
  }
  return text;
}
