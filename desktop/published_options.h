// The desktop walk's options as the window's thread last published them. The window's thread
// publishes a new copy whenever the settings page changes; the workers read at every file, and
// take the lock only when a newer copy is there, so a change applies from the next file on and a
// worker never touches a control.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "desktop_filters.h"

class TPublishedOptions {
public:
  explicit TPublishedOptions(std::shared_ptr<const TDesktopOptions> first);
  void Publish(std::shared_ptr<const TDesktopOptions> options);

  // One worker's view: the copy it works with until a newer one is published.
  class TReader {
  public:
    explicit TReader(const TPublishedOptions& from);
    const TDesktopOptions& Current();

  private:
    const TPublishedOptions& FFrom;
    std::uint64_t FGeneration = 0;
    std::shared_ptr<const TDesktopOptions> FOptions;
  };

private:
  mutable std::mutex FLock;
  std::shared_ptr<const TDesktopOptions> FOptions;  // guarded by FLock
  std::atomic<std::uint64_t> FGeneration{1};
};
