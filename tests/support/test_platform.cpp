/*
 * Builds one real backend on first use and hands the same one to later callers; on POSIX it is
 * given the scratch schedule folder.
 */
#include "support/test_platform.h"

#include <filesystem>
#include <random>

#if !defined(_WIN32)
#include "platform/posix/posix_platform.h"
#endif

NativeString TestScheduleFolder() {
#if defined(_WIN32)
  return NativeString();
#else
  // Static, so the random name is drawn once and tests see the folder the backend got.
  static const std::string folder = [] {
    std::random_device entropy;
    return (std::filesystem::temp_directory_path() /
            ("quellix-schedule-" + std::to_string(entropy())))
        .string();
  }();
  return folder;
#endif
}

TPlatform& TestPlatform() {
#if defined(_WIN32)
  return DefaultPlatform();
#else
  static const std::unique_ptr<TPlatform> platform =
      MakePosixPlatform(TPosixOptions{TestScheduleFolder(), true});
  return *platform;
#endif
}
