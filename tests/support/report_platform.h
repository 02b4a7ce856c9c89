// What the tests of the reports share: the real backend with a clock the test sets, a failure
// recorded as a walk records one, and the bytes a report holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/forwarding_platform.h"
#include "support/native_text.h"
#include "support/test_platform.h"
#include "walk_records.h"

#if defined(_WIN32)
inline const std::string kEol = "\r\n";
#else
inline const std::string kEol = "\n";
#endif

inline const std::string kNow = "05/06/2024 14:03:07";
inline const std::string kStamp = "05-06-2024 14.03.07";  // the name of a report written at kNow

// `text` as a report holds it.
inline std::string Bytes(const NativeString& text) { return TestPlatform().ToAnsiText(text); }

// A failure recorded now, as a walk records one.
inline std::vector<TWalkFailure> FailedNow(TPlatform& os, const NativeString& path,
                                           std::uint32_t code) {
  TWalkRecords records;
  RecordFailure(os, records, path, code);
  return records.Failures;
}

// The real backend with a clock the test sets; new files are refused through Refuse.
class TReportPlatform : public TRefusingPlatform {
public:
  using TRefusingPlatform::TRefusingPlatform;
  NativeString Now = Native(kNow);
  bool ClockFails = false;  // reading the clock makes a call that fails, as a locale call may
  int ClockReads = 0;

  NativeString LocalDateTimeText() override {
    ++ClockReads;
    std::string ignored;
    if (ClockFails) {
      EXPECT_FALSE(ReadWholeFile(Native("|no such folder|x"), 1, ignored));
    }
    return Now;
  }
};
