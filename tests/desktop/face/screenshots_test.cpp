// Pictures of the desktop program for people to look at, not a check: with
// QUELLIX_SCREENSHOT_DIR set, writes PNG files of the main window, every settings page and
// sub-page, and the About box into that folder; without it, skips, so that a normal run writes
// nothing outside its temporary folders. From the repository root, for the Qt face:
//   QUELLIX_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=offscreen build/linux/tests/qt_tests
//   --gtest_filter='ScreenshotsTest.*'
// as one command (or under xvfb-run instead of QT_QPA_PLATFORM=offscreen, for the X11 look);
// scripts/win32-screenshots.sh runs them on the Win32 face under wine on a display of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"

namespace {

// The folder QUELLIX_SCREENSHOT_DIR names, in the system's own spelling; empty when it is unset.
NativeString ScreenshotFolder() {
#if defined(_WIN32)
  const wchar_t* folder = ::_wgetenv(L"QUELLIX_SCREENSHOT_DIR");
#else
  const char* folder = std::getenv("QUELLIX_SCREENSHOT_DIR");
#endif
  return folder != nullptr ? NativeString(folder) : NativeString();
}

class ScreenshotsTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder = ScreenshotFolder();
    if (FFolder.empty()) GTEST_SKIP() << "set QUELLIX_SCREENSHOT_DIR to write the pictures";
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    ASSERT_FALSE(error) << error.message();
  }

  void Save(const char* window, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(FFolder) / (name + ".png");
    EXPECT_TRUE(FFace->SavePicture(window, path.native())) << path;
  }

  NativeString FFolder;
  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST_F(ScreenshotsTest, MainWindowAndEverySettingsPage) {
  for (const char* folder : {"Projects/Build output", "Downloads"}) {
    FFace->Tree().MakeFolder(folder);
    FFace->AddFolder(FFace->Tree().Path(folder));
  }
  FFace->ShowWindow();
  Save("Form1", "main");

  FFace->TurnPage("PC1", 1);
  const char* const pages[] = {"general", "deletion", "testing", "reports"};
  for (int page = 0; page < 4; ++page) {
    FFace->TurnPage("PageControl1", page);
    Save("Form1", std::string("settings-") + pages[page]);
  }
  FFace->TurnPage("PageControl1", 1);
  const char* const subPages[] = {"method", "file-match", "filters", "exclusions"};
  for (int page = 0; page < 4; ++page) {
    FFace->TurnPage("PageControl2", page);
    Save("Form1", std::string("settings-deletion-") + subPages[page]);
  }
  // The wildcard editor appears once the user picks the second item.
  FFace->TurnPage("PageControl2", 1);
  FFace->Pick("ComboBox1", 1);
  Save("Form1", "settings-deletion-file-match-wildcards");
}

TEST_F(ScreenshotsTest, AboutBox) {
  FFace->InNextPump([this] {
    Save("FrmAbout", "about");
    FFace->CloseAbout();
  });
  FFace->ClickMenuItem("About1");
}

}  // namespace
