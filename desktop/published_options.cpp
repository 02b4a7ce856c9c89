#include "published_options.h"

#include <utility>

TPublishedOptions::TPublishedOptions(std::shared_ptr<const TDesktopOptions> first)
    : FOptions(std::move(first)) {}

void TPublishedOptions::Publish(std::shared_ptr<const TDesktopOptions> options) {
  const std::lock_guard<std::mutex> lock(FLock);
  FOptions = std::move(options);
  FGeneration.fetch_add(1, std::memory_order_release);
}

TPublishedOptions::TReader::TReader(const TPublishedOptions& from) : FFrom(from) {}

const TDesktopOptions& TPublishedOptions::TReader::Current() {
  const std::uint64_t generation = FFrom.FGeneration.load(std::memory_order_acquire);
  if (generation != FGeneration) {
    const std::lock_guard<std::mutex> lock(FFrom.FLock);
    FOptions = FFrom.FOptions;
    FGeneration = generation;
  }
  return *FOptions;
}
