#include "batch_cells.h"

#include <string>

namespace {

constexpr std::uint32_t kMsPerHour = 3600000;
constexpr std::uint32_t kMsPerMinute = 60000;
constexpr std::uint32_t kMsPerSecond = 1000;

}  // namespace

NativeString DecimalText(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return NativeString(digits.begin(), digits.end());
}

NativeString CountsText(std::uint32_t deleted, std::uint32_t failed) {
  return DecimalText(static_cast<std::int32_t>(deleted)) + NTEXT(" (") +
         DecimalText(static_cast<std::int32_t>(failed)) + NTEXT(" Failed)");
}

NativeString ElapsedTimeText(std::uint32_t startTick, std::uint32_t nowTick) {
  const std::uint32_t elapsed = nowTick - startTick;  // unsigned: wraps like the tick counter
  return DecimalText(elapsed / kMsPerHour) + NTEXT(":") + DecimalText(elapsed % kMsPerHour / kMsPerMinute) +
         NTEXT(":") + DecimalText(elapsed % kMsPerMinute / kMsPerSecond);
}
