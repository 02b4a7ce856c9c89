#include "all_privileges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/power_request_platform.h"
#include "support/test_platform.h"

namespace {

TEST(EnableAllPrivilegesTest, AsksForEveryNumberFromZeroToHundredInRisingOrder) {
  TPowerRequestPlatform os(TestPlatform());
  os.GrantPrivileges = false;  // refusals do not stop the loop
  EnableAllPrivileges(os);
  std::vector<std::string> expected;
  for (int privilege = 0; privilege <= 100; ++privilege)
    expected.push_back("privilege " + std::to_string(privilege));
  EXPECT_EQ(os.Requests, expected);
}

}  // namespace
