// Windows only: links never lead the engine out of the tree. Hard links work under wine; symbolic
// links and junctions need a system that makes reparse points (Windows; wine 8 makes none), and
// the tests that need one are skipped where it cannot be made.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "delete_one_file.h"
#include "platform/win32/handle.h"
#include "secure_delete.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "walk.h"

namespace {

bool IsReparsePoint(const NativeString& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Wine 8 answers success and makes nothing: only the attribute tells whether a link is there.
bool MakeFileLink(const NativeString& link, const NativeString& target) {
  ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  return IsReparsePoint(link);
}

// A junction needs no privilege on Windows: an empty folder given mount-point reparse data.
bool MakeJunction(const NativeString& link, const NativeString& target) {
  if (!::CreateDirectoryW(link.c_str(), nullptr)) return false;
  const NativeString substitute = L"\\??\\" + target;
  const auto nameBytes = static_cast<USHORT>(substitute.size() * sizeof(wchar_t));
  // Tag, data length, reserved; four name offsets and lengths; the two names with their NULs.
  std::vector<BYTE> data(8 + 8 + nameBytes + 2 * sizeof(wchar_t), 0);
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  const USHORT header[] = {static_cast<USHORT>(data.size() - 8), 0, 0, nameBytes,
                           static_cast<USHORT>(nameBytes + sizeof(wchar_t)), 0};
  std::memcpy(data.data(), &tag, sizeof tag);
  std::memcpy(data.data() + 4, header, sizeof header);
  std::memcpy(data.data() + 16, substitute.data(), nameBytes);
  THandle folder(::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  DWORD returned = 0;
  const bool made = folder.IsOpen() &&
                    ::DeviceIoControl(folder.Get(), FSCTL_SET_REPARSE_POINT, data.data(),
                                      static_cast<DWORD>(data.size()), nullptr, 0, &returned,
                                      nullptr);
  folder.Close();
  if (!made) ::RemoveDirectoryW(link.c_str());
  return made && IsReparsePoint(link);
}

class Win32LinksTest : public ::testing::Test {
protected:
  TDeleteResult Delete(const std::string& relative, TDeleteMethod method) {
    Settings.Method = method;
    Settings.Passes = 3;
    return DeleteOneFile(TestPlatform(), RefTo(Tree.Path(relative)), Settings, Counters);
  }
  TTempTree Tree;
  TDeleteSettings Settings;
  TDeleteCounters Counters;
};

TEST_F(Win32LinksTest, SecureDeletionNeverOverwritesAFileWithOtherHardLinks) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  std::filesystem::create_hard_link(Tree.FsPath("outside/keep.txt"), Tree.FsPath("root/twin"));
  EXPECT_FALSE(SecureDeleteFile(TestPlatform(), RefTo(Tree.Path("root/twin")), 3));
  EXPECT_EQ(Tree.Read("root/twin"), "precious");  // name restored, nothing written
  EXPECT_EQ(Delete("root/twin", dmSecure), drDeleted);
  EXPECT_FALSE(Tree.Exists("root/twin"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

struct TLinkCase {
  const char* Label;
  TDeleteMethod Method;
  TDeleteResult Expected;  // at reboot: refused, as the removal at boot might follow the link
};

class Win32FileLinkTest : public Win32LinksTest,
                          public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(Win32FileLinkTest, IsRemovedAsALinkAndItsTargetIsUntouched) {
  Tree.WriteFile("outside/keep.txt", "precious");
  Tree.MakeFolder("root");
  if (!MakeFileLink(Tree.Path("root/link"), Tree.Path("outside/keep.txt")))
    GTEST_SKIP() << "this system makes no symbolic link here";
  EXPECT_EQ(Delete("root/link", GetParam().Method), GetParam().Expected);
  EXPECT_EQ(IsReparsePoint(Tree.Path("root/link")), GetParam().Expected != drDeleted);
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
}

INSTANTIATE_TEST_SUITE_P(Methods, Win32FileLinkTest, ::testing::Values(
    TLinkCase{"Standard", dmStandard, drDeleted},
    TLinkCase{"Secure", dmSecure, drDeleted},
    TLinkCase{"AtReboot", dmAtReboot, drFailed}),
    TRowLabel());

TEST_F(Win32LinksTest, TheNamedJunctionIsFollowedOnceAndJunctionsInsideNever) {
  Tree.WriteFile("target/f.txt", "data");
  Tree.WriteFile("outside/keep.txt", "precious");
  if (!MakeJunction(Tree.Path("target/inner"), Tree.Path("outside")) ||
      !MakeJunction(Tree.Path("named"), Tree.Path("target")))
    GTEST_SKIP() << "this system makes no junction here";
  Settings.Recurse = true;
  Settings.RootFolder = Tree.Path("named") + L'\\';
  TWalkRun run{TestPlatform(), Settings, Counters};
  DeleteFolderContents(run, Settings.RootFolder);
  EXPECT_FALSE(Tree.Exists("target/f.txt"));
  EXPECT_FALSE(Tree.Exists("target/inner"));
  EXPECT_EQ(Tree.Read("outside/keep.txt"), "precious");
  EXPECT_TRUE(IsReparsePoint(Tree.Path("named")));
}

}  // namespace
