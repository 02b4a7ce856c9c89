// Pictures of the desktop program for people to look at, not a check: with
// QUELLIX_SCREENSHOT_DIR set, writes PNG files of the main window, every settings page and
// sub-page, and the About box into that folder; without it, skips. From the repository root:
//   QUELLIX_SCREENSHOT_DIR=/tmp/shots QT_QPA_PLATFORM=offscreen build/linux/tests/gui_tests
//   --gtest_filter='ScreenshotsTest.*'
// as one command (or under xvfb-run instead of QT_QPA_PLATFORM=offscreen, for the X11 look).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "about_box.h"
#include "product_texts.h"
#include "test_form.h"

namespace {

class ScreenshotsTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder = qEnvironmentVariable("QUELLIX_SCREENSHOT_DIR");
    if (FFolder.isEmpty()) GTEST_SKIP() << "set QUELLIX_SCREENSHOT_DIR to write the pictures";
    ASSERT_TRUE(QDir().mkpath(FFolder));
  }

  void Save(QWidget& widget, const QString& name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QString path = QDir(FFolder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
  }

  QString FFolder;
};

TEST_F(ScreenshotsTest, MainWindowAndEverySettingsPage) {
  TTestForm test([](const TTempTree& tree) {
    tree.MakeFolder("Projects/Build output");
    tree.MakeFolder("Downloads");
  });
  TForm1& form = *test.Form;
  form.Core().QueueFolder(FromQt(test.TreePath("Projects/Build output")));
  form.Core().QueueFolder(FromQt(test.TreePath("Downloads")));
  form.show();
  Save(form, QStringLiteral("main"));

  auto* pc1 = test.Find<QTabWidget>("PC1");
  auto* pages = test.Find<QTabWidget>("PageControl1");
  auto* deletionPages = test.Find<QTabWidget>("PageControl2");
  pc1->setCurrentIndex(1);
  const QStringList pageNames{QStringLiteral("general"), QStringLiteral("deletion"),
                              QStringLiteral("testing"), QStringLiteral("reports")};
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    Save(form, QStringLiteral("settings-") + pageNames[page]);
  }
  pages->setCurrentIndex(1);
  const QStringList subPageNames{QStringLiteral("method"), QStringLiteral("file-match"),
                                 QStringLiteral("filters"), QStringLiteral("exclusions")};
  for (int subPage = 0; subPage < deletionPages->count(); ++subPage) {
    deletionPages->setCurrentIndex(subPage);
    Save(form, QStringLiteral("settings-deletion-") + subPageNames[subPage]);
  }
  // The wildcard editor appears once the user picks the second item.
  auto* combo = test.Find<QComboBox>("ComboBox1");
  deletionPages->setCurrentIndex(1);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  Save(form, QStringLiteral("settings-deletion-file-match-wildcards"));
}

TEST_F(ScreenshotsTest, AboutBox) {
  TFrmAbout about(WebAddress());
  about.show();
  Save(about, QStringLiteral("about"));
}

}  // namespace
