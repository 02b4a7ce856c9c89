// How many workers a walk takes: within the open-file limit, whatever was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "parallel_walk.h"
#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

// The real backend under an open-file limit the test picks, on a share when told so.
class TLimitedPlatform : public TForwardingPlatform {
public:
  TLimitedPlatform(std::uint64_t limit, bool remote)
      : TForwardingPlatform(TestPlatform()), FLimit(limit), FRemote(remote) {}
  std::uint64_t OpenFileLimit() override { return FLimit; }
  bool IsRemoteFolder(const NativeString&) override { return FRemote; }

private:
  std::uint64_t FLimit;
  bool FRemote;
};

struct TLimitCase {
  const char* Label;
  unsigned Asked;
  std::uint64_t Limit;
  unsigned Taken;
};

// Up to eight workers keep sixteen listings between them, more keep two each; each may hold one
// file open too, and sixteen descriptors stay for the rest of the program.
const TLimitCase kLimitCases[] = {
    {"NoLimit", 64, kNoOpenFileLimit, 64},
    {"RoomForAll", 64, 1024, 64},
    {"ExactlyEnough", 16, 64, 16},
    {"OneShort", 16, 63, 15},
    {"ShareDefaultUnderForty", 16, 40, 8},
    {"LocalDefaultUnderForty", 8, 40, 8},
    {"SixtyFourUnderOneHundredSixty", 64, 160, 48},
    {"NotEvenOneFits", 16, 20, 1},
    {"OneAsked", 1, 10, 1},
};

class WalkThreadsWithinFileLimitTest : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(WalkThreadsWithinFileLimitTest, TakesTheMostThatFit) {
  TLimitedPlatform os(GetParam().Limit, false);
  EXPECT_EQ(WalkThreadsWithinFileLimit(os, GetParam().Asked), GetParam().Taken);
}

INSTANTIATE_TEST_SUITE_P(Limits, WalkThreadsWithinFileLimitTest, ::testing::ValuesIn(kLimitCases),
                         TRowLabel());

struct TDefaultCase {
  const char* Label;
  bool Remote;
  std::uint64_t Limit;
  unsigned Taken;  // 0: one per core, at most 8
};

const TDefaultCase kDefaultCases[] = {
    {"ShareWithoutLimit", true, kNoOpenFileLimit, kShareWalkThreads},
    {"ShareUnderForty", true, 40, 8},
    {"ShareUnderTwenty", true, 20, 1},
    {"LocalWithoutLimit", false, kNoOpenFileLimit, 0},
    {"LocalUnderTwenty", false, 20, 1},
};

class DefaultWalkThreadsTest : public ::testing::TestWithParam<TDefaultCase> {};

TEST_P(DefaultWalkThreadsTest, FitsTheOpenFileLimit) {
  TTempTree tree;
  TLimitedPlatform os(GetParam().Limit, GetParam().Remote);
  TDeleteSettings settings;
  settings.RootFolder = tree.Root();
  const unsigned taken = DefaultWalkThreads(os, settings);
  if (GetParam().Taken != 0) EXPECT_EQ(taken, GetParam().Taken);
  else EXPECT_EQ(taken, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultWalkThreadsTest, ::testing::ValuesIn(kDefaultCases),
                         TRowLabel());

}  // namespace
