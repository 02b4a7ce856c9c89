// What a service of the platform answers: success, or the system's code for why it failed
// (a Windows error code, errno on POSIX). The reason travels with the result, so that it reaches
// the summary, the report and standard error intact, whichever worker made the call.
#pragma once

#include <cstdint>

class [[nodiscard]] TStatus {
public:
  static TStatus Ok() { return TStatus(0); }
  // A code of 0 (a call that failed without saying why) still reads as a failure.
  static TStatus Failed(std::uint32_t code) { return TStatus(code != 0 ? code : kUnknownCode); }
  static constexpr std::uint32_t kUnknownCode = 0xFFFFFFFFu;

  explicit operator bool() const { return FCode == 0; }
  bool IsOk() const { return FCode == 0; }
  // 0 on success.
  std::uint32_t Code() const { return FCode; }

private:
  explicit TStatus(std::uint32_t code) : FCode(code) {}
  std::uint32_t FCode;
};
