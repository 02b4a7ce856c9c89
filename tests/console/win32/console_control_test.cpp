// Windows: the console control handler, called as Windows calls it, with the ending of the
// process recorded instead of done.
#include "win32/console_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/row_name.h"

namespace {

std::vector<UINT> endings;

void RecordEnding(UINT code) { endings.push_back(code); }

struct TEventCase { const char* Label; DWORD Event; };

class ConsoleControlTest : public ::testing::TestWithParam<TEventCase> {
protected:
  void SetUp() override { endings.clear(); }
  std::atomic<bool> Interrupted{false};
};

TEST_P(ConsoleControlTest, FirstEventAsksTheRunToStop) {
  EXPECT_TRUE(HandleConsoleControl(GetParam().Event, Interrupted, RecordEnding));
  EXPECT_TRUE(Interrupted.load());
  EXPECT_TRUE(endings.empty());
}

TEST_P(ConsoleControlTest, SecondEventEndsTheProcessAsCtrlCDoes) {
  HandleConsoleControl(CTRL_C_EVENT, Interrupted, RecordEnding);
  HandleConsoleControl(GetParam().Event, Interrupted, RecordEnding);
  EXPECT_EQ(endings, (std::vector<UINT>{0xC000013A}));
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleControlTest, ::testing::Values(
    TEventCase{"CtrlC", CTRL_C_EVENT}, TEventCase{"CtrlBreak", CTRL_BREAK_EVENT}), TRowLabel());

// Closing the console, logging off and shutting down are no interrupt: Windows ends the program.
TEST(ConsoleControlOtherTest, OtherEventsAreLeftToWindows) {
  endings.clear();
  std::atomic<bool> interrupted{false};
  for (DWORD event : {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT})
    EXPECT_FALSE(HandleConsoleControl(event, interrupted, RecordEnding));
  EXPECT_FALSE(interrupted.load());
  EXPECT_TRUE(endings.empty());
}

}  // namespace
