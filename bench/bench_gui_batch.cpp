// Runs the desktop program's batch over one folder, headless, with the background option off,
// through the window alone (the queue, the settings controls, Delete and btnStop), and prints how
// long it took, the longest time the window went without a message pump, and how many threads
// the batch added to the window's (Qt's own threads not counted).
//   bench_gui_batch [-stop <ms>] <folder> [<wipe level 1-4>]    (a level selects secure deletion)
// With -stop, btnStop is clicked that long after Delete, and the time from that click to the end
// of the batch is printed too ("stop none": the batch had ended before).
// QUELLIX_PUMP_MS, when set, replaces the program's interval between two pumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "main_window.h"
#include "qt_text.h"

namespace {

// Threads left this long after the buttons say the batch is over never end.
constexpr qint64 kThreadEndWaitMs = 60000;
// Listing the process's threads costs a system call or three: not at every pump.
constexpr qint64 kThreadSampleNs = 5000000;

// A thread's name as the system keeps it; empty when it cannot be read.
QByteArray ThreadName(const QString& task) {
  QFile file(QStringLiteral("/proc/self/task/%1/comm").arg(task));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The threads of this process that still bear the program's name: the window's and those the
// batch started (a new thread inherits its creator's name), never Qt's own, which Qt names
// ("Thread (pooled)" lingers for a while after its last job).
int ThreadCount() {
  const QByteArray program = ThreadName(QString::number(QCoreApplication::applicationPid()));
  const QStringList tasks =
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return static_cast<int>(std::count_if(tasks.begin(), tasks.end(), [&](const QString& task) {
    return ThreadName(task) == program;
  }));
}

// Every pump that runs enters the event dispatcher, which then says it is awake; the thread count
// is sampled there too, so a batch's workers are seen while they run.
class TPumpWatch {
public:
  TPumpWatch() {
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [this] { Mark(); });
  }
  void Start() {
    FBaseThreads = FMostThreads = ThreadCount();
    FClock.start();
    FLastNs = FLastSampleNs = FLongestNs = 0;
    FPumps = 0;
  }
  void Mark() {
    const qint64 now = FClock.nsecsElapsed();
    FLongestNs = std::max(FLongestNs, now - FLastNs);
    FLastNs = now;
    ++FPumps;
    if (now - FLastSampleNs >= kThreadSampleNs) {
      FLastSampleNs = now;
      FMostThreads = std::max(FMostThreads, ThreadCount());
    }
  }
  qint64 ElapsedNs() const { return FClock.nsecsElapsed(); }
  qint64 LongestNs() const { return FLongestNs; }
  long Pumps() const { return FPumps; }
  int BaseThreads() const { return FBaseThreads; }
  int AddedThreads() const { return FMostThreads - FBaseThreads; }

private:
  QElapsedTimer FClock;
  qint64 FLastNs = 0;
  qint64 FLastSampleNs = 0;
  qint64 FLongestNs = 0;
  long FPumps = 0;
  int FBaseThreads = 0;
  int FMostThreads = 0;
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

QPushButton* Button(TForm1& form, const char* name) {
  return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Delete back and Stop gone. Stop gives Delete back at once, so the buttons alone do not say the
// batch has unwound: its threads must be gone too.
bool ButtonsIdle(TForm1& form) {
  return Button(form, "Delete")->isEnabled() && !Button(form, "btnStop")->isEnabled();
}

// Serves the window's events until the batch has ended, whether the Delete click returned at its
// end or at its start. False when threads outlive the batch.
bool WaitForTheEnd(TForm1& form, const TPumpWatch& watch) {
  QElapsedTimer idle;  // since the buttons were last seen idle
  bool ended = false;
  const auto doneWaiting = [&] {
    if (!ButtonsIdle(form)) {
      idle.invalidate();
      return false;
    }
    if (!idle.isValid()) idle.start();
    ended = ThreadCount() <= watch.BaseThreads();
    return ended || idle.elapsed() > kThreadEndWaitMs;
  };
  if (doneWaiting()) return ended;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (doneWaiting()) loop.quit();
  });
  poll.start(1);
  loop.exec();
  return ended;
}

}  // namespace

int main(int argc, char** argv) {
  const bool stop = argc >= 3 && std::strcmp(argv[1], "-stop") == 0;
  const int first = stop ? 3 : 1;  // the folder's argument
  if (argc != first + 1 && argc != first + 2) {
    std::fprintf(stderr, "usage: %s [-stop <ms>] <folder> [<wipe level 1-4>]\n", argv[0]);
    return 2;
  }
  const int stopAfterMs = stop ? std::atoi(argv[2]) : -1;
  const QString folder = QString::fromLocal8Bit(argv[first]);
  const int wipeLevel = argc == first + 2 ? std::atoi(argv[first + 1]) : 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir home;
  TPlatform& os = DefaultPlatform();
  TForm1 form(os, BenchServices(os, home));
  form.show();
  QCoreApplication::processEvents();  // the first paint belongs to start-up, not to the batch
  form.Core().Confirmation().StopAsking();  // a user who said not to ask before a batch
  form.Core().QueueFolder(FromQt(folder));
  if (wipeLevel > 0) {
    form.findChild<QAbstractButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
    auto* level = form.findChild<QComboBox*>(QStringLiteral("cb"));
    level->setCurrentIndex(wipeLevel - 1);
    emit level->activated(wipeLevel - 1);  // as the user's pick
  }

  TPumpWatch watch;
  watch.Start();
  qint64 stopClickNs = -1;
  if (stop)
    QTimer::singleShot(stopAfterMs, &form, [&] {
      if (!Button(form, "btnStop")->isEnabled()) return;  // nothing left to stop
      stopClickNs = watch.ElapsedNs();
      Button(form, "btnStop")->click();
    });
  Button(form, "Delete")->click();
  const bool ended = WaitForTheEnd(form, watch);
  watch.Mark();  // the end of the batch closes the last gap
  const qint64 endNs = watch.ElapsedNs();

  std::printf("batch %.3f s  gap %.1f ms  pumps %ld  threads +%d", static_cast<double>(endNs) / 1e9,
              static_cast<double>(watch.LongestNs()) / 1e6, watch.Pumps(), watch.AddedThreads());
  if (stop) {
    if (stopClickNs < 0) std::printf("  stop none");
    else std::printf("  stop %.1f ms", static_cast<double>(endNs - stopClickNs) / 1e6);
  }
  const QTreeWidgetItem* row = form.findChild<QTreeWidget*>(QStringLiteral("Lv"))->topLevelItem(0);
  std::printf("  row %s %s", row ? qPrintable(row->text(qcStatus)) : "(pruned)",
              row ? qPrintable(row->text(qcFilesDeleted)) : "");
  if (!ended) std::printf("  (threads left %lld ms after the batch)", kThreadEndWaitMs);
  std::printf("\n");
  return ended ? 0 : 1;
}
