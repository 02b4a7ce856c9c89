// The resources the program's file carries, read from this test program, which links the same
// resource object: the manifest, the version and the pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures.h"
#include "resource_ids.h"

namespace {

// The resource is plain bytes without a terminating null, so its length comes from SizeofResource.
// The memory belongs to the loaded module and is not freed. A missing resource gives an empty
// string, on which the searches in the test fail.
std::string Manifest() {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!found) return std::string();
  const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return std::string(text, SizeofResource(module, found));
}

TEST(ResourcesTest, TheManifestAsksForAdministratorRightsCommonControls6AndLongPaths) {
  // The searches compare literal text, so another attribute order or quoting in the manifest fails
  // them even if its meaning is the same.
  const std::string manifest = Manifest();
  EXPECT_NE(manifest.find("level=\"requireAdministrator\" uiAccess=\"false\""), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
  EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"),
            std::string::npos);
  EXPECT_NE(manifest.find("{e2011457-1546-43c5-a5fe-008deee3d3f0}"), std::string::npos) << "Vista";
  EXPECT_NE(manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string::npos) << "Windows 7";
}

TEST(ResourcesTest, TheVersionIs3800AndNamesTheProduct) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD handle = 0;
  // The size is 0 when the file has no version data, which leaves the block empty. The pointers
  // VerQueryValueW hands out below point into this block, so it must outlive them.
  std::vector<char> block(GetFileVersionInfoSizeW(path, &handle));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first, so version 3.8 is written as 8, 3 and gives 0x00030008.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(8, 3));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(8, 3));
  for (const wchar_t* key : {L"ProductName", L"FileDescription", L"Comments"}) {
    wchar_t* value = nullptr;
    // The strings are stored under a language and code page key, so the resource must carry a
    // table with exactly this key.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        << key;
    EXPECT_EQ(std::wstring(value), L"Quellix");
  }
}

TEST(ResourcesTest, EveryPictureLoadsAtItsSize) {
  struct TPicture {
    int Id;
    int Width;
    int Height;
  };
  // One icon appears at two sizes, 16 and 256, so both must load from the same id.
  for (const TPicture& picture : {TPicture{IDI_QUELLIX, 16, 16}, TPicture{IDI_QUELLIX, 256, 256},
                                  TPicture{IDI_FOLDER, 16, 16}, TPicture{IDI_LOGO_HEADER, 107, 65},
                                  TPicture{IDI_LOGO_ABOUT, 112, 44}, TPicture{IDI_LIKE, 36, 33},
                                  TPicture{IDI_SHARE, 36, 33}}) {
    const HICON icon = LoadPicture(picture.Id, picture.Width, picture.Height);
    ASSERT_NE(icon, nullptr) << picture.Id;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    // The size is taken from the loaded bitmap itself, not from the size asked for.
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, picture.Width) << picture.Id;
    EXPECT_EQ(colour.bmHeight, picture.Height) << picture.Id;
    // GetIconInfo creates new bitmaps that belong to the caller, so both are deleted apart from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
