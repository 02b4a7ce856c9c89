// Runs the desktop program's batch over one folder, headless, with the background option off, and
// prints how long it took and the longest time the window went without a message pump.
//   bench_gui_batch <folder> [<wipe level 1-4>]     (a level selects secure deletion)
// QUELLIX_PUMP_MS, when set, replaces the program's interval between two pumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "main_window.h"
#include "qt_text.h"

namespace {

// Every pump that runs enters the event dispatcher, which then says it is awake.
class TPumpWatch {
public:
  TPumpWatch() {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [this] { Mark(); });
  }
  void Start() {
    FClock.start();
    FLastNs = 0;
    FLongestNs = 0;
    FPumps = 0;
  }
  void Mark() {
    const qint64 now = FClock.nsecsElapsed();
    FLongestNs = std::max(FLongestNs, now - FLastNs);
    FLastNs = now;
    ++FPumps;
  }
  qint64 ElapsedNs() const { return FClock.nsecsElapsed(); }
  qint64 LongestNs() const { return FLongestNs; }
  long Pumps() const { return FPumps; }

private:
  QElapsedTimer FClock;
  qint64 FLastNs = 0;
  qint64 FLongestNs = 0;
  long FPumps = 0;
};

TFormServices BenchServices(TPlatform& os, const QTemporaryDir& home) {
  TFormServices services = DefaultFormServices(os);
  TDesktopServices& core = services.Core;
  core.Paths.SettingsFile = FromQt(home.filePath(QStringLiteral("Settings.ini")));
  core.Paths.DataFolder = FromQt(home.path()) + kPathSeparator;
  core.OpenWebAddress = core.OpenPath = [](const NativeString&) {};
  core.EndProgram = [] {};
  core.Beep = [] {};
  if (!qEnvironmentVariableIsEmpty("QUELLIX_PUMP_MS"))
    core.PumpIntervalMs = static_cast<std::uint32_t>(qEnvironmentVariableIntValue("QUELLIX_PUMP_MS"));
  services.TrayAvailable = [] { return false; };
  return services;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <folder> [<wipe level 1-4>]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir home;
  TPlatform& os = DefaultPlatform();
  TForm1 form(os, BenchServices(os, home));
  form.show();
  QCoreApplication::processEvents();  // the first paint belongs to start-up, not to the batch
  form.QueueFolder(QString::fromLocal8Bit(argv[1]));
  if (argc == 3) {
    form.findChild<QAbstractButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
    form.findChild<QComboBox*>(QStringLiteral("cb"))->setCurrentIndex(std::atoi(argv[2]) - 1);
  }

  TPumpWatch watch;
  watch.Start();
  form.findChild<QPushButton*>(QStringLiteral("Delete"))->click();
  watch.Mark();  // the end of the batch closes the last gap
  const QTreeWidgetItem* row = form.findChild<QTreeWidget*>(QStringLiteral("Lv"))->topLevelItem(0);
  std::printf("batch %.3f s  pumps %ld  longest gap %.1f ms  row %s %s\n", static_cast<double>(watch.ElapsedNs()) / 1e9,
              watch.Pumps() - 1, static_cast<double>(watch.LongestNs()) / 1e6,
              row ? qPrintable(row->text(qcStatus)) : "(pruned)",
              row ? qPrintable(row->text(qcFilesDeleted)) : "");
  return 0;
}
