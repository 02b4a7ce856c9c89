#include "support/test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#if defined(_WIN32)
#include "support/forwarding_platform.h"
#else
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/posix/posix_platform.h"
#endif

#if !defined(_WIN32)
namespace {

// Named after the process, so no other test process that runs has it; the first schedule makes
// it. One left by an earlier process of the same number is removed first, and this one goes
// when the program ends.
class TScheduleFolder {
public:
  TScheduleFolder()
      : FPath(std::filesystem::temp_directory_path() /
              ("quellix-schedule-" + std::to_string(::getpid()))) {
    Remove();
  }
  ~TScheduleFolder() { Remove(); }
  TScheduleFolder(const TScheduleFolder&) = delete;
  TScheduleFolder& operator=(const TScheduleFolder&) = delete;
  std::string Path() const { return FPath.string(); }

private:
  void Remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  std::filesystem::path FPath;
};

}  // namespace
#endif

NativeString TestScheduleFolder() {
#if defined(_WIN32)
  return NativeString();
#else
  static const TScheduleFolder folder;
  return folder.Path();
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
  TStatus ScheduleDeleteAtReboot(const TEntryRef& f) override {
    const char* locks = std::getenv("QUELLIX_TEST_LOCKS");
    if (locks != nullptr &&
        std::string_view(locks).find("reboot-schedule") == std::string_view::npos)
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
