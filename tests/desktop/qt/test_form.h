// A real TForm1 for tests: its files lie in a temporary tree, and the folder dialog, the tray,
// the address opener, the end of the program, the beep and the power-off are stand-ins that a
// test steers and reads.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QStringList>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "main_window.h"
#include "qt_test_support.h"
#include "qt_text.h"
#include "support/desktop_test_platform.h"
#include "support/temp_tree.h"

class TTestForm {
public:
  // `prepare` runs on the tree before the window is made, for files it should find. A batch
  // pumps at every point unless `pumpIntervalMs` is given (then the test's clock opens the gate).
  explicit TTestForm(const std::function<void(const TTempTree&)>& prepare = {},
                     std::uint32_t pumpIntervalMs = 0) {
    if (prepare) prepare(Tree);
    Form = std::make_unique<TForm1>(Os, Services(pumpIntervalMs));
  }

  QString SettingsFile() const { return ToQt(Tree.Path("config/quellix/Settings.ini")); }
  QString TreePath(const std::string& relative) const { return ToQt(Tree.Path(relative)); }

  template <typename TControl>
  TControl* Find(const char* name) const {
    return FindNamed<TControl>(*Form, name);
  }

  // Shows the Main page, then every page and sub-page of the Settings page with the wildcard
  // editor in sight, each laid out, and runs `visit` on each with its name.
  void ForEveryPage(const std::function<void(const QString& page)>& visit) {
    Form->show();
    auto* fileMatch = Find<QComboBox>("ComboBox1");
    fileMatch->setCurrentIndex(1);
    emit fileMatch->activated(1);
    const auto laidOut = [] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    };
    laidOut();
    visit(QStringLiteral("Main"));
    Find<QTabWidget>("PC1")->setCurrentIndex(1);
    auto* pages = Find<QTabWidget>("PageControl1");
    auto* deletionPages = Find<QTabWidget>("PageControl2");
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      for (int subPage = 0; subPage < deletionPages->count(); ++subPage) {
        deletionPages->setCurrentIndex(subPage);
        laidOut();
        visit(pages->tabText(page) + deletionPages->tabText(subPage));
      }
    }
  }

  TTempTree Tree;
  std::vector<std::string> Events;  // "Exit", "Beep", and the platform's "Privilege <n>", "PowerOff <flags>"
  TDesktopTestPlatform Os{Events};
  bool TrayAvailable = true;
  std::optional<QString> ChosenFolder;  // the folder dialog's answer; none: cancelled
  int DialogCalls = 0;
  QString DialogTitle;
  std::vector<NativeString> Opened;  // addresses and paths, in order
  QStringList Messages;              // every message shown to the user, in order
  std::unique_ptr<TForm1> Form;

private:
  TFormServices Services(std::uint32_t pumpIntervalMs) {
    TFormServices services;
    TDesktopServices& core = services.Core;
    core.Paths.SettingsFile = Tree.Path("config/quellix/Settings.ini");
    core.Paths.DataFolder = Tree.Path("data") + kPathSeparator;
    core.Paths.DocumentFolders = {Tree.Path("program"), Tree.Path("share/doc/quellix")};
    core.BrowseForFolder = [this](const NativeString& title, NativeString& folder) {
      ++DialogCalls;
      DialogTitle = ToQt(title);
      if (!ChosenFolder) return false;
      folder = FromQt(*ChosenFolder);
      return true;
    };
    core.OpenWebAddress = core.OpenPath = [this](const NativeString& what) { Opened.push_back(what); };
    core.EndProgram = [this] { Events.push_back("Exit"); };
    core.Beep = [this] { Events.push_back("Beep"); };
    core.ShowMessage = [this](const NativeString& text) { Messages.append(ToQt(text)); };
    core.PumpIntervalMs = pumpIntervalMs;
    services.TrayAvailable = [this] { return TrayAvailable; };
    return services;
  }
};
