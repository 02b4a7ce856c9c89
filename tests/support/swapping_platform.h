// The real backend, with a folder swapped once during a run as another program could do it:
// right after the first file of the folder has been deleted, or scheduled for deletion at restart.
#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include "folders.h"
#include "support/forwarding_platform.h"
#include "support/test_platform.h"

class TSwappingPlatform : public TForwardingPlatform {
public:
  // `folder`: its path, ending in the separator.
  TSwappingPlatform(NativeString folder, std::function<void()> swap)
      : TForwardingPlatform(TestPlatform()), FFolder(std::move(folder)), FSwap(std::move(swap)) {}

  TStatus NativeDelete(const TEntryRef& f) override {
    return After(f, TForwardingPlatform::NativeDelete(f));
  }
  TStatus ScheduleDeleteAtReboot(const TEntryRef& f) override {
    return After(f, TForwardingPlatform::ScheduleDeleteAtReboot(f));
  }

  bool Swapped() const { return FSwapped; }

private:
  TStatus After(const TEntryRef& f, TStatus done) {
    if (done && ExtractFilePath(f.Path()) == FFolder && !FSwapped.exchange(true)) FSwap();
    return done;
  }

  NativeString FFolder;
  std::function<void()> FSwap;
  std::atomic<bool> FSwapped = false;
};
