// A real TForm1 for tests, hidden unless a test shows it: its files lie in a temporary tree, and
// the folder dialog, the address opener, the end of the program, the beep and the power-off are
// stand-ins that a test steers and reads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main_window.h"
#include "support/desktop_test_platform.h"
#include "support/temp_tree.h"

class TTestForm {
public:
  // `prepare` runs on the tree before the window is made, for files it should find. A batch
  // pumps at every point unless `pumpIntervalMs` is given.
  explicit TTestForm(const std::function<void(const TTempTree&)>& prepare = {},
                     std::uint32_t pumpIntervalMs = 0) {
    if (prepare) prepare(Tree);
    Form = std::make_unique<TForm1>(Os, Services(pumpIntervalMs));
  }

  NativeString SettingsFile() const { return Tree.Path("program/Settings.ini"); }
  NativeString DataFolder() const { return Tree.Path("program") + kPathSeparator; }
  NativeString Path(const std::string& relative) const { return Tree.Path(relative); }
  HWND Control(const char* name) const { return Form->Control(name); }

  TTempTree Tree;
  std::vector<std::string> Events;  // "Exit", "Beep", and the platform's "Privilege <n>", "PowerOff <flags>"
  TDesktopTestPlatform Os{Events};
  std::optional<NativeString> ChosenFolder;  // the folder dialog's answer; none: cancelled
  std::vector<NativeString> DialogTitles;
  std::vector<NativeString> Opened;    // addresses and paths, in order
  std::vector<NativeString> Messages;  // every message shown to the user, in order
  std::unique_ptr<TForm1> Form;

private:
  TDesktopServices Services(std::uint32_t pumpIntervalMs) {
    TDesktopServices services;
    services.Paths.SettingsFile = SettingsFile();
    services.Paths.DataFolder = DataFolder();
    services.Paths.DocumentFolders = {Tree.Path("program")};
    services.BrowseForFolder = [this](const NativeString& title, NativeString& folder) {
      DialogTitles.push_back(title);
      if (!ChosenFolder) return false;
      folder = *ChosenFolder;
      return true;
    };
    services.OpenWebAddress = services.OpenPath = [this](const NativeString& what) {
      Opened.push_back(what);
    };
    services.EndProgram = [this] { Events.push_back("Exit"); };
    services.Beep = [this] { Events.push_back("Beep"); };
    services.ShowMessage = [this](const NativeString& text) { Messages.push_back(text); };
    services.PumpIntervalMs = pumpIntervalMs;
    return services;
  }
};
