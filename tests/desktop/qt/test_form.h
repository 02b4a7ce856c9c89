// A real TForm1 for tests: its files lie in a temporary tree, and the folder dialog, the tray,
// the address opener, the end of the program, the beep and the power-off are stand-ins that a
// test steers and reads.
#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "form_test_platform.h"
#include "gui_paths.h"
#include "main_window.h"
#include "support/temp_tree.h"

// Failure messages show texts as text.
static inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

class TTestForm {
public:
  // `prepare` runs on the tree before the window is made, for files it should find. A batch
  // pumps at every point unless `pumpIntervalMs` is given (then the test's clock opens the gate).
  explicit TTestForm(const std::function<void(const TTempTree&)>& prepare = {},
                     std::uint32_t pumpIntervalMs = 0) {
    if (prepare) prepare(Tree);
    Form = std::make_unique<TForm1>(Os, Services(pumpIntervalMs));
  }

  QString SettingsFile() const {
    return QString::fromStdString(Tree.Path("config/quellix/Settings.ini"));
  }
  QString TreePath(const std::string& relative) const {
    return QString::fromStdString(Tree.Path(relative));
  }

  template <typename TControl>
  TControl* Find(const char* name) const {
    auto* control = Form->findChild<TControl*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  TTempTree Tree;
  QStringList Events;  // "Exit", "Beep", and the platform's "Privilege <n>", "PowerOff <flags>"
  TFormTestPlatform Os{Events};
  bool TrayAvailable = true;
  std::optional<QString> ChosenFolder;  // the folder dialog's answer; none: cancelled
  int DialogCalls = 0;
  QString DialogTitle;
  QList<QUrl> OpenedUrls;
  int EndRequests = 0;
  QStringList Messages;  // every message shown to the user, in order
  std::unique_ptr<TForm1> Form;

private:
  TFormServices Services(std::uint32_t pumpIntervalMs) {
    TFormServices services;
    services.Paths.SettingsFile = SettingsFile();
    services.Paths.DataFolder = Tree.Path("data") + kPathSeparator;
    services.Paths.DocumentFolders = {TreePath("program"), TreePath("share/doc/quellix")};
    services.BrowseForFolder = [this](QWidget*, const QString& title, QString& folder) {
      ++DialogCalls;
      DialogTitle = title;
      if (!ChosenFolder) return false;
      folder = *ChosenFolder;
      return true;
    };
    services.TrayAvailable = [this] { return TrayAvailable; };
    services.OpenUrl = [this](const QUrl& url) { OpenedUrls.append(url); };
    services.EndProgram = [this] {
      ++EndRequests;
      Events.append(QStringLiteral("Exit"));
    };
    services.Beep = [this] { Events.append(QStringLiteral("Beep")); };
    services.ShowMessage = [this](QWidget*, const QString& text) { Messages.append(text); };
    services.PumpIntervalMs = pumpIntervalMs;
    return services;
  }
};
