// Windows only: the removal at restart goes by path, resolved at boot. What is scheduled is the
// path of the very file that was seen, and nothing whose path a swapped folder sends elsewhere.
// The tests read the pending list and put it back as it was.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "failure_log.h"
#include "folders.h"
#include "support/swapping_platform.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "console_visitor.h"
#include "walk.h"

namespace {

constexpr const wchar_t* kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kPending = L"PendingFileRenameOperations";
constexpr int kFiles = 8;

// The pending list: pairs of names, each "\??\<path>" and its new name (empty for a removal).
std::vector<NativeString> PendingNames() {
  DWORD bytes = 0;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr,
                     nullptr, &bytes) != ERROR_SUCCESS)
    return {};
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ, nullptr,
                     text.data(), &bytes) != ERROR_SUCCESS)
    return {};
  // The empty new names are strings of the list too: it is read to its end, not to the first.
  std::vector<NativeString> names;
  const std::size_t length = bytes / sizeof(wchar_t);
  for (std::size_t start = 0; start < length;) {
    const std::size_t end = std::find(text.begin() + static_cast<std::ptrdiff_t>(start),
                                      text.begin() + static_cast<std::ptrdiff_t>(length), L'\0') -
                            text.begin();
    names.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
  return names;
}

// Built by appending: GCC 12 at -O3 sees a false overlap in a chain of string additions.
std::string FileName(const char* folder, int index) {
  std::string name = folder;
  name += "/f";
  name += std::to_string(index);
  name += ".txt";
  return name;
}

// Gives everyone every right on the folder, as a share open to all users would.
bool AllowEveryoneEverything(const NativeString& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;OICI;FA;;;WD)", SDDL_REVISION_1,
                                                              &descriptor, nullptr))
    return false;
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL list = nullptr;
  const bool set =
      ::GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted) &&
      ::SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
  ::LocalFree(descriptor);
  return set;
}

NativeString Lower(NativeString text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return text;
}

class RebootScheduleTest : public ::testing::Test {
protected:
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                              &key),
              ERROR_SUCCESS);
    FKey = key;
    DWORD bytes = 0;
    if (::RegQueryValueExW(FKey, kPending, nullptr, nullptr, nullptr, &bytes) == ERROR_SUCCESS) {
      FSaved.resize(bytes);
      ::RegQueryValueExW(FKey, kPending, nullptr, nullptr, FSaved.data(), &bytes);
      FHadValue = true;
    }
  }
  void TearDown() override {
    if (FKey == nullptr) return;
    if (FHadValue) {
      ::RegSetValueExW(FKey, kPending, 0, REG_MULTI_SZ, FSaved.data(),
                       static_cast<DWORD>(FSaved.size()));
    } else {
      ::RegDeleteValueW(FKey, kPending);
    }
    ::RegCloseKey(FKey);
  }

  // Whether the pending list removes the file at `path`, in any letter case.
  static bool Pending(const NativeString& path) {
    const NativeString wanted = Lower(L"\\??\\" + path);
    for (const NativeString& name : PendingNames())
      if (Lower(name) == wanted) return true;
    return false;
  }

  TDeleteCounters Walk(TPlatform& os, const NativeString& root) {
    TDeleteSettings settings;
    settings.RootFolder = AddTrailingBackslash(root);
    settings.Recurse = true;
    settings.Method = dmAtReboot;
    const TConsoleFilters filters;
    TWalkRecords records;
    const TDeleteCounters& counters = records.Counters;
    TConsoleVisitor visitor(os, settings, filters, records, false);
    TWalkRun run{os, settings, visitor};
    DeleteFolderContents(run, settings.RootFolder);
    return counters;
  }

  TTempTree Tree;

private:
  HKEY FKey = nullptr;
  bool FHadValue = false;
  std::vector<BYTE> FSaved;
};

TEST_F(RebootScheduleTest, AFileIsScheduledUnderItsOwnPath) {
  Tree.WriteFile("root/sub/f.txt", "data");
  const TDeleteCounters counters = Walk(TestPlatform(), Tree.Path("root"));
  EXPECT_EQ(counters.FilesDeleted, 1u);
  EXPECT_TRUE(Pending(Tree.Path("root/sub/f.txt")));
  EXPECT_EQ(Tree.Read("root/sub/f.txt"), "data");  // it stays until the restart
}

// The removal at boot refuses a read-only file, so one with a single name loses read-only; one
// with another hard link keeps it, as that name shares it.
TEST_F(RebootScheduleTest, ReadOnlyIsLiftedOnlyFromAFileWithNoOtherName) {
  Tree.WriteFile("root/alone.txt");
  Tree.WriteFile("outside/keep.txt");
  std::filesystem::create_hard_link(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/twin.txt"));
  for (const char* file : {"root/alone.txt", "outside/keep.txt"})
    ASSERT_TRUE(::SetFileAttributesW(Tree.Path(file).c_str(), FILE_ATTRIBUTE_READONLY));
  const TDeleteCounters counters = Walk(TestPlatform(), Tree.Path("root"));
  EXPECT_EQ(counters.FilesDeleted, 2u);
  EXPECT_EQ(::GetFileAttributesW(Tree.Path("root/alone.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_NE(::GetFileAttributesW(Tree.Path("outside/keep.txt").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  ::SetFileAttributesW(Tree.Path("outside/keep.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Once its folder is renamed away and a new one put under its name, a file's path leads to the
// newcomer: the files not yet scheduled are refused, never scheduled under that path.
TEST_F(RebootScheduleTest, AFolderReplacedAfterItsListingSchedulesNothingMore) {
  for (int i = 0; i < kFiles; ++i) Tree.WriteFile(FileName("root/sub", i));
  TSwappingPlatform os(Tree.Path("root/sub") + L'\\', [this] {
    std::filesystem::rename(Tree.FsPath("root/sub"), Tree.FsPath("root/moved"));
    for (int i = 0; i < kFiles; ++i) Tree.WriteFile(FileName("root/sub", i), "decoy");
  });
  const TDeleteCounters counters = Walk(os, Tree.Path("root"));
  EXPECT_EQ(counters.FilesDeleted, 1u);  // the one scheduled before the swap
  EXPECT_EQ(counters.FailedDeletions, static_cast<std::uint32_t>(kFiles - 1));
  int pending = 0;
  for (int i = 0; i < kFiles; ++i)
    pending += Pending(Tree.Path(FileName("root/sub", i))) ? 1 : 0;
  EXPECT_EQ(pending, 1);
}

// The removal at boot follows junctions on the way: a file is scheduled only where nobody but this
// user or an administrator could replace a folder between the named one and it.
TEST_F(RebootScheduleTest, NothingIsScheduledBelowAFolderThatOthersMayChange) {
  Tree.WriteFile("root/own.txt");
  Tree.WriteFile("root/open/deeper/f.txt");
  ASSERT_TRUE(AllowEveryoneEverything(Tree.Path("root/open")));
  TDeleteSettings settings;
  settings.RootFolder = Tree.Path("root") + L'\\';
  settings.Recurse = true;
  settings.Method = dmAtReboot;
  const TConsoleFilters filters;
  TWalkRecords records;
  const TDeleteCounters& counters = records.Counters;
  TConsoleVisitor visitor(TestPlatform(), settings, filters, records, true);
  TWalkRun run{TestPlatform(), settings, visitor};
  DeleteFolderContents(run, settings.RootFolder);
  TFailureLog log;
  LogFailures(log, records.Failures);
  EXPECT_EQ(counters.FilesDeleted, 1u);
  EXPECT_EQ(counters.FailedDeletions, 1u);
  EXPECT_TRUE(Pending(Tree.Path("root/own.txt")));
  EXPECT_FALSE(Pending(Tree.Path("root/open/deeper/f.txt")));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], Tree.Path("root/open/deeper/f.txt"));
  EXPECT_EQ(log[2], L"0x000001C0") << "ERROR_UNTRUSTED_MOUNT_POINT";
}

}  // namespace
