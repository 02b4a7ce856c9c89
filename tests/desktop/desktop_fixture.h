// The desktop program's core on stand-in views: its files in a temporary tree, and the folder
// dialog, the address opener, the end of the program, the beep and the power-off as stand-ins
// that a test steers and reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_views.h"
#include "main_form.h"
#include "support/desktop_test_platform.h"
#include "support/temp_tree.h"

class TDesktopFixture {
public:
  // A batch pumps at every point unless `pumpIntervalMs` is given; it walks with one worker
  // unless `workers` says more.
  explicit TDesktopFixture(std::uint32_t pumpIntervalMs = 0, unsigned workers = 1)
      : FPumpIntervalMs(pumpIntervalMs), FWorkers(workers) {}

  // Makes the window; files a test wants found at start (Settings.ini) must exist before.
  TMainForm& Start() {
    Form = std::make_unique<TMainForm>(Os, Services(), Main, Queue, Page);
    User = std::make_unique<TUser>(Page, Form->Settings());
    Form->FormCreate();
    return *Form;
  }

  NativeString SettingsFile() const { return Tree.Path("config/quellix/Settings.ini"); }
  NativeString DataFolder() const { return Tree.Path("data") + kPathSeparator; }
  // The cells of every row, in order.
  std::vector<TQueueRow> Rows() const { return Queue.Rows; }

  TTempTree Tree;
  bool HomeFolderKnown = true;  // false: the platform found no folder for settings and reports
  std::vector<std::string> Events;  // "Exit", "Beep", and the platform's "Privilege <n>", "PowerOff <flags>"
  TDesktopTestPlatform Os{Events};
  TFakeMainView Main;
  TFakeQueueView Queue;
  TFakeSettingsView Page;
  std::optional<NativeString> ChosenFolder;  // the folder dialog's answer; none: cancelled
  std::vector<NativeString> DialogTitles;
  std::vector<NativeString> Opened;    // addresses and paths, in order
  std::vector<NativeString> Messages;  // every message shown to the user, in order
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TUser> User;

private:
  TDesktopServices Services() {
    TDesktopServices services;
    if (HomeFolderKnown) {
      services.Paths.SettingsFile = SettingsFile();
      services.Paths.DataFolder = DataFolder();
    }
    services.Paths.DocumentFolders = {Tree.Path("program"), Tree.Path("share/doc/quellix")};
    services.BrowseForFolder = [this](const NativeString& title, NativeString& folder) {
      DialogTitles.push_back(title);
      if (!ChosenFolder) return false;
      folder = *ChosenFolder;
      return true;
    };
    services.OpenWebAddress = services.OpenPath = [this](const NativeString& what) { Opened.push_back(what); };
    services.EndProgram = [this] { Events.push_back("Exit"); };
    services.Beep = [this] { Events.push_back("Beep"); };
    services.ShowMessage = [this](const NativeString& text) { Messages.push_back(text); };
    services.PumpIntervalMs = FPumpIntervalMs;
    services.Workers = FWorkers;
    return services;
  }

  std::uint32_t FPumpIntervalMs;
  unsigned FWorkers;
};
