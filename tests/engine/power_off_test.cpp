#include "power_off.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/power_request_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct TPowerOffCase {
  const char* Label;
  TPowerOffStyle Style;
  bool GrantPrivileges;
  std::vector<std::string> Requests;
};

class PowerOffComputerTest : public ::testing::TestWithParam<TPowerOffCase> {};

TEST_P(PowerOffComputerTest, MakesTheProgramsPrivilegeStepAndRequest) {
  const TPowerOffCase& c = GetParam();
  TPowerRequestPlatform os(TestPlatform());
  os.GrantPrivileges = c.GrantPrivileges;
  PowerOffComputer(os, c.Style);
  EXPECT_EQ(os.Requests, c.Requests);
}

// The flags are sums of bits: 5 is 4 + 1 and 12 is 8 + 4, so both styles share bit 4. The GUI
// style sends its request even after a refused privilege, and the console style asks for no
// privilege at all.
INSTANTIATE_TEST_SUITE_P(Styles, PowerOffComputerTest, ::testing::Values(
    TPowerOffCase{"GuiShutsDownWithForce", poGui, true, {"privilege 19", "power-off 5"}},
    TPowerOffCase{"GuiAsksEvenWhenRefused", poGui, false, {"privilege 19", "power-off 5"}},
    TPowerOffCase{"ConsolePowersOffWithForce", poConsole, true, {"power-off 12"}}),
    TRowLabel());

struct TGrantCase {
  const char* Label;
  bool Granted;
};

class EnableShutdownPrivilegeTest : public ::testing::TestWithParam<TGrantCase> {};

TEST_P(EnableShutdownPrivilegeTest, AsksForPrivilegeNineteenAndPassesTheAnswerOn) {
  TPowerRequestPlatform os(TestPlatform());
  os.GrantPrivileges = GetParam().Granted;
  EXPECT_EQ(EnableShutdownPrivilege(os), GetParam().Granted);
  EXPECT_EQ(os.Requests, std::vector<std::string>{"privilege 19"});
}

INSTANTIATE_TEST_SUITE_P(Answers, EnableShutdownPrivilegeTest, ::testing::Values(
    TGrantCase{"Granted", true}, TGrantCase{"Refused", false}),
    TRowLabel());

#if !defined(_WIN32)
// Sets PATH for one test and puts the old value back however the test ends.
class TPathVariable {
public:
  explicit TPathVariable(const std::string& value) {
    const char* old = std::getenv("PATH");
    FHadOld = old != nullptr;
    if (FHadOld) FOld = old;
    FSet = ::setenv("PATH", value.c_str(), 1) == 0;
  }
  ~TPathVariable() {
    if (FHadOld) ::setenv("PATH", FOld.c_str(), 1);
    else ::unsetenv("PATH");
  }
  TPathVariable(const TPathVariable&) = delete;
  TPathVariable& operator=(const TPathVariable&) = delete;
  bool Set() const { return FSet; }

private:
  bool FHadOld = false;
  bool FSet = false;
  std::string FOld;
};

struct TStandInCase {
  const char* Label;
  TPowerOffStyle Style;
};

class PowerOffStandInTest : public ::testing::TestWithParam<TStandInCase> {};

// The real backend runs a stand-in `systemctl` that only writes down its arguments. PATH holds
// nothing but the stand-in's folder, so no real systemctl can be reached.
TEST_P(PowerOffStandInTest, RunsSystemctlFoundThroughPathWithPoweroff) {
  namespace fs = std::filesystem;
  TTempTree tree;
  const std::string folder = tree.Path("bin");
  const std::string asked = tree.Path("asked.txt");
  // A colon separates PATH entries, so a folder name holding one would be split into several.
  ASSERT_EQ(folder.find(':'), std::string::npos) << "PATH would hold more than the stand-in";
  // The script puts this path between single quotes; a quote inside it would end the string early.
  ASSERT_EQ(asked.find('\''), std::string::npos);
  // The script writes one line per argument, so "poweroff\n" also proves there was a single
  // argument. It relies on printf being built into the shell, since PATH leads nowhere else.
  tree.WriteFile("bin/systemctl", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + asked + "'\n");
  std::error_code error;
  fs::permissions(tree.FsPath("bin/systemctl"), fs::perms::owner_all, fs::perm_options::add,
                  error);
  ASSERT_FALSE(error) << "the stand-in cannot be made executable";
  const fs::file_status standIn = fs::status(tree.FsPath("bin/systemctl"), error);
  ASSERT_TRUE(fs::is_regular_file(standIn));
  ASSERT_NE(standIn.permissions() & fs::perms::owner_exec, fs::perms::none);

  // Declared after the tree and so destroyed before it: PATH has its old value back before the
  // tree's destructor runs.
  const TPathVariable path(folder);
  ASSERT_TRUE(path.Set());
  ASSERT_STREQ(std::getenv("PATH"), folder.c_str());
  // The answer file is read straight after this call, so the command must have finished by the
  // time it returns.
  PowerOffComputer(DefaultPlatform(), GetParam().Style);
  EXPECT_EQ(tree.Read("asked.txt"), "poweroff\n");
}

INSTANTIATE_TEST_SUITE_P(Styles, PowerOffStandInTest, ::testing::Values(
    TStandInCase{"Gui", poGui}, TStandInCase{"Console", poConsole}),
    TRowLabel());
#endif

}  // namespace
