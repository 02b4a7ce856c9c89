#include "standard_streams.h"

void TStandardStreams::Write(const NativeString& text, TWrite write,
                             std::atomic<std::uint32_t>& failure) {
  if (failure.load(std::memory_order_relaxed) != 0) return;
  const TStatus status = (FOs.*write)(text);
  if (!status) {
    std::uint32_t none = 0;
    failure.compare_exchange_strong(none, status.Code());
  }
}

TStatus TStandardStreams::StatusOf(const std::atomic<std::uint32_t>& failure) {
  const std::uint32_t code = failure.load(std::memory_order_relaxed);
  return code == 0 ? TStatus::Ok() : TStatus::Failed(code);
}
