// Where the programs keep their files for the user (the XDG folders, else under the home folder),
// and the settings file keeping its permissions when it is replaced.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/test_platform.h"

namespace {

// Sets an environment variable (or removes it) for the life of the object.
class TEnvironment {
public:
  TEnvironment(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~TEnvironment() {
    if (FOld) ::setenv(FName, FOld->c_str(), 1);
    else ::unsetenv(FName);
  }

private:
  const char* FName;
  std::optional<std::string> FOld;
};

struct TFoldersCase {
  std::string Label;
  const char* Home;
  const char* ConfigHome;
  const char* DataHome;
  std::string Settings;
  std::string Data;
};

// The home the password database gives the user the tests run as (root's is "/root").
std::string PasswordHome() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

class UserFoldersTest : public ::testing::TestWithParam<TFoldersCase> {};

TEST_P(UserFoldersTest, FollowTheXdgVariablesElseTheHomeFolder) {
  const TEnvironment home("HOME", GetParam().Home);
  const TEnvironment config("XDG_CONFIG_HOME", GetParam().ConfigHome);
  const TEnvironment data("XDG_DATA_HOME", GetParam().DataHome);
  EXPECT_EQ(TestPlatform().SettingsFolder(), GetParam().Settings);
  EXPECT_EQ(TestPlatform().DataFolder(), GetParam().Data);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserFoldersTest,
    ::testing::Values(
        TFoldersCase{"HomeOnly", "/home/ann", nullptr, nullptr, "/home/ann/.config/quellix/",
                     "/home/ann/.local/share/quellix/"},
        TFoldersCase{"XdgFolders", "/home/ann", "/cfg", "/dat", "/cfg/quellix/", "/dat/quellix/"},
        // A relative XDG folder is to be ignored.
        TFoldersCase{"RelativeXdgFoldersIgnored", "/home/ann", "cfg", "dat", "/home/ann/.config/quellix/",
                     "/home/ann/.local/share/quellix/"},
        // Never "/.config" or "/.local" at the root, nor folders relative to the current one.
        TFoldersCase{"NoHomeTakesThePasswordDatabases", nullptr, nullptr, nullptr,
                     PasswordHome() + "/.config/quellix/", PasswordHome() + "/.local/share/quellix/"},
        TFoldersCase{"EmptyHomeTakesThePasswordDatabases", "", nullptr, nullptr,
                     PasswordHome() + "/.config/quellix/", PasswordHome() + "/.local/share/quellix/"},
        TFoldersCase{"RelativeHomeTakesThePasswordDatabases", "ann", nullptr, nullptr,
                     PasswordHome() + "/.config/quellix/", PasswordHome() + "/.local/share/quellix/"},
        TFoldersCase{"NoHomeKeepsAbsoluteXdgFolders", nullptr, "/cfg", "/dat", "/cfg/quellix/",
                     "/dat/quellix/"}),
    [](const auto& row) { return row.param.Label; });

TEST(ReplaceWithNewFileTest, KeepsTheOldFilesPermissions) {
  const std::string folder = ::testing::TempDir() + "quellix-replace-" + std::to_string(::getpid());
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/Settings.ini";
  ASSERT_TRUE(TestPlatform().ReplaceWithNewFile(path, "a"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(TestPlatform().ReplaceWithNewFile(path, "b"));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace
