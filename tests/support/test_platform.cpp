#include "support/test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#if defined(_WIN32)
#include "support/forwarding_platform.h"
#else
#include "platform/posix/posix_platform.h"
#endif

NativeString TestScheduleFolder() {
#if defined(_WIN32)
  return NativeString();
#else
  static const std::string folder = [] {
    std::random_device entropy;
    return (std::filesystem::temp_directory_path() /
            ("quellix-schedule-" + std::to_string(entropy())))
        .string();
  }();
  return folder;
#endif
}

#if defined(_WIN32)
namespace {

// The restart list is one registry value for every process of the system (of the wine prefix):
// two test processes that schedule at once drop each other's entries. Under ctest, a test may
// schedule only while it holds the lock for it (tests/CMakeLists.txt).
class TScheduleLockPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  bool ScheduleDeleteAtReboot(const TEntryRef& f) override {
    const char* locks = std::getenv("QUELLIX_TEST_LOCKS");
    if (locks != nullptr && std::string_view(locks).find("reboot-schedule") == std::string_view::npos)
      ADD_FAILURE() << "this test schedules deletions at the next restart without the ctest lock "
                       "reboot-schedule: add it to QUELLIX_REBOOT_SCHEDULE_TESTS";
    return TForwardingPlatform::ScheduleDeleteAtReboot(f);
  }
};

}  // namespace
#endif

TPlatform& TestPlatform() {
#if defined(_WIN32)
  static TScheduleLockPlatform platform(DefaultPlatform());
  return platform;
#else
  static const std::unique_ptr<TPlatform> platform =
      MakePosixPlatform(TPosixOptions{TestScheduleFolder(), true});
  return *platform;
#endif
}
