// File times a test chooses, for the tests of ages and of the filters built on them: the seam
// gives the clock and the times, which a real file on POSIX cannot be given.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/forwarding_platform.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

inline constexpr std::int64_t kHour = 60;  // ages in the tables are minutes
inline constexpr std::int64_t kDay = 24 * kHour;
inline constexpr TFileTime kTicksPerMinute = 600'000'000;

// The real backend with its clock stopped at Now and the creation time set. Last write times
// stay the file's own.
class TClockPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  TFileTime Now = 0;
  TFileTime Created = 0;
  int TimeReads = 0;

  TFileTime UtcNow() override { return Now; }
  TStatus ReadFileTimes(const TEntryRef& f, TFileTime& created, TFileTime& written) override {
    ++TimeReads;
    const TStatus read = TForwardingPlatform::ReadFileTimes(f, created, written);
    if (read) created = Created;
    return read;
  }
};

// A file created `createdAgo` and last written `writtenAgo` minutes before the platform's now
// (negative: in the future), or a path that cannot be read at all.
class FileTimesFixture {
public:
  TEntryRef Prepare(std::int64_t createdAgo, std::int64_t writtenAgo, bool readable) {
    if (!readable) return RefTo(FTree.Path("vanished.txt"));
    FTree.WriteFile("f.txt");
    const TEntryRef file = RefTo(FTree.Path("f.txt"));
    TFileTime created = 0;
    TFileTime written = 0;
    EXPECT_TRUE(TestPlatform().ReadFileTimes(file, created, written));
    Os.Now = written + writtenAgo * kTicksPerMinute;
    Os.Created = Os.Now - createdAgo * kTicksPerMinute;
    return file;
  }

  TClockPlatform Os{TestPlatform()};

private:
  TTempTree FTree;
};

// Any pair of stored times and clock, however far apart: the times come through the seam, so the
// extremes need no file that holds them.
class TChosenTimesPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  TFileTime Now = 0;
  TFileTime Created = 0;
  TFileTime Written = 0;

  TFileTime UtcNow() override { return Now; }
  TStatus ReadFileTimes(const TEntryRef&, TFileTime& created, TFileTime& written) override {
    created = Created;
    written = Written;
    return TStatus::Ok();
  }
};

inline constexpr TFileTime kFirstTick = std::numeric_limits<TFileTime>::min();
inline constexpr TFileTime kLastTick = std::numeric_limits<TFileTime>::max();
inline constexpr TFileTime kYear2024 = 133'485'408'000'000'000;
inline constexpr TFileTime kYear30000 = 8'961'858'144'000'000'000;

// A clock and a time (created and last written) far apart, with the whole days and hours between.
struct TExtremeCase {
  const char* Label;
  TFileTime Now;
  TFileTime Then;
  std::int64_t Days;
  std::int64_t Hours;
};

inline const TExtremeCase kExtremeTimes[] = {
    {"FromTheYear30000", kYear2024, kYear30000, 0, 0},
    {"AtTheLastTick", kYear2024, kLastTick, 0, 0},
    {"ClockAtTheFirstTick", kFirstTick, 0, 0, 0},
    {"AtTheFirstTick", kYear2024, kFirstTick, 10'829'696, 259'912'706},
    {"WholeRange", kLastTick, kFirstTick, 21'350'398, 512'409'557},
};
