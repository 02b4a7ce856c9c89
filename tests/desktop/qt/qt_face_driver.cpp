// The face suites' driver over the Qt window: widgets found by their objectName, clicks as Qt
// delivers them, and the batch's next pump served through the event loop it runs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "about_box.h"
#include "desktop/face/face_driver.h"
#include "quellix_process.h"
#include "single_instance.h"
#include "test_form.h"

namespace {

TScreenRect ScreenRect(const QRect& area) { return {area.x(), area.y(), area.width(), area.height()}; }

// Carries out the suites' steps on a real window. Most methods go straight to a widget found by
// name; the batch and its questions are reached through posted calls, because the click that
// starts a batch does not return until it ends.
class TQtFaceDriver : public TFaceDriver {
public:
  explicit TQtFaceDriver(const std::string& settings)
      : FTest([&settings](const TTempTree& tree) {
          // The file is written before the window is built, so that the window loads it. Empty
          // settings write no file, which leaves the window with its defaults.
          if (!settings.empty()) tree.WriteFile("config/quellix/Settings.ini", settings);
        }) {}

  TTempTree& Tree() override { return FTest.Tree; }
  TDesktopTestPlatform& Os() override { return FTest.Os; }
  const std::vector<std::string>& Events() const override { return FTest.Events; }
  std::string DataFolder() const override { return "data"; }
  std::string SettingsFile() const override { return "config/quellix/Settings.ini"; }

  TMainForm& Core() override { return FTest.Form->Core(); }
  const std::vector<NativeString>& Opened() const override { return FTest.Opened; }
  int FolderDialogs() const override { return FTest.DialogCalls; }

  void AnswerFolderDialog(const NativeString& folder) override { FTest.ChosenFolder = ToQt(folder); }
  // trigger() runs the command without opening the menu, and does nothing on a disabled item, as
  // for a user.
  void ClickMenuItem(const char* name) override { FTest.Find<QAction>(name)->trigger(); }
  void ClickLink(const char* name) override {
    auto* label = FTest.Find<QLabel>(name);
    // The right button must do nothing on a link. If it did, the link would open twice and the
    // suites would see it in Opened().
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mouseClick(label, Qt::LeftButton);
  }
  // A check box takes a mouse click on its box or text only; click() is what such a click does.
  void Click(const char* name) override {
    auto* button = FTest.Find<QAbstractButton>(name);
    if (auto* push = qobject_cast<QPushButton*>(button)) QTest::mouseClick(push, Qt::LeftButton);
    else button->click();
  }
  // Qt serves every event posted before a pass in that pass, so an action posted after an answer
  // would run inside the question's closing dialog: it waits for the answer to be given.
  void InNextPump(std::function<void()> action) override {
    // With an answer still due the action is kept back; otherwise a zero delay runs it in the next
    // pass of the event loop.
    if (FAnswersDue > 0) FAfterAnswer.push_back(std::move(action));
    else QTimer::singleShot(0, FTest.Form.get(), std::move(action));
  }

  void AnswerNextQuestion(const NativeString& button, bool tick) override {
    // Counted when posted, not when given, so an action asked for right after this call already
    // knows that it has to wait.
    ++FAnswersDue;
    QTimer::singleShot(0, FTest.Form.get(), [this, button, tick] {
      // Without a message box in front the cast gives null and nothing is answered, but the count
      // below still goes down, so waiting actions are not held for ever.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box) Answer(*box, button, tick);
      // With two answers due, the first brings the count to 1 and stops here; the second brings it
      // to 0 and lets the waiting actions go.
      if (--FAnswersDue > 0) return;
      // The actions are posted again and not called here, since the question's dialog is still on
      // the stack and has yet to close.
      for (std::function<void()>& action : FAfterAnswer) QTimer::singleShot(0, FTest.Form.get(), std::move(action));
      FAfterAnswer.clear();
    });
  }
  const std::vector<TShownQuestion>& Questions() const override { return FQuestions; }
  void CloseWindow() override { FTest.Form->close(); }
  void ClickTrayItem(const char* name) override { FTest.Find<QAction>(name)->trigger(); }
  bool TrayItemEnabled(const char* name) const override { return FTest.Find<QAction>(name)->isEnabled(); }
  NativeString TrayHint() const override {
    return FromQt(FTest.Find<QSystemTrayIcon>("TrayIcon1")->toolTip());
  }

  void ClickTrayIcon() override {
    // Trigger is Qt's reason for a single click, as opposed to DoubleClick.
    emit FTest.Find<QSystemTrayIcon>("TrayIcon1")->activated(QSystemTrayIcon::Trigger);
  }

  bool Enabled(const char* name) const override { return FTest.Find<QWidget>(name)->isEnabled(); }
  bool Checked(const char* name) const override { return FTest.Find<QAbstractButton>(name)->isChecked(); }
  void TurnPage(const char* name, int index) override { FTest.Find<QTabWidget>(name)->setCurrentIndex(index); }
  int CurrentPage(const char* name) const override { return FTest.Find<QTabWidget>(name)->currentIndex(); }
  void Pick(const char* name, int index) override {
    auto* combo = FTest.Find<QComboBox>(name);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is raised by hand. It also goes out when the index is the one already
    // set, as it does for a user.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  void Type(const char* name, const NativeString& text) override {
    // setText emits textChanged but not textEdited, which is kept for real typing.
    FTest.Find<QLineEdit>(name)->setText(ToQt(text));
  }
  void SelectEntry(const char* name, int index) override { FTest.Find<QListWidget>(name)->setCurrentRow(index); }
  std::vector<NativeString> Entries(const char* name) const override {
    const auto* list = FTest.Find<QListWidget>(name);
    std::vector<NativeString> entries;
    for (int row = 0; row < list->count(); ++row) entries.push_back(FromQt(list->item(row)->text()));
    return entries;
  }
  int RowCount() const override { return Lv()->topLevelItemCount(); }
  TQueueRow Row(int row) const override {
    const QTreeWidgetItem* item = Lv()->topLevelItem(row);
    TQueueRow cells;
    for (int column = 0; column < kQueueColumns; ++column) cells[column] = FromQt(item->text(column));
    return cells;
  }
  // A range of 0..0 is Qt's marquee.
  TProgressBarShowing ProgressBar() const override {
    const auto* bar = FTest.Find<QProgressBar>("ProgressBar1");
    // This comes first because an empty range can also have its value at the minimum, and would
    // then be taken for an empty bar.
    if (bar->maximum() == 0) return pbMarquee;
    return bar->value() == bar->minimum() ? pbEmpty : pbFilled;
  }

  bool Timer1Running() override { return Timer1()->isActive(); }
  int Timer1IntervalMs() const override { return Timer1()->interval(); }
  void StopTimer1() override { Timer1()->stop(); }
  // timeout is a private signal: only the meta-object system may raise it from outside.
  void Timer1Tick() override { QMetaObject::invokeMethod(Timer1(), "timeout"); }

  void ShowWindow() override { FTest.Form->show(); }
  void MoveWindow(int left, int top) override { FTest.Form->move(left, top); }
  TScreenRect WorkArea() const override { return ScreenRect(FTest.Form->screen()->availableGeometry()); }
  bool WindowVisible() const override { return FTest.Form->isVisible(); }
  bool WindowMinimised() const override { return FTest.Form->isMinimized(); }
  bool TrayIconVisible() const override { return FTest.Find<QSystemTrayIcon>("TrayIcon1")->isVisible(); }
  bool TakeAwayTheTray() override {
    // The tray goes away after the window was built, so the window has to look at its availability
    // when it needs it. Returning true tells the suite that this face can play the case.
    FTest.TrayAvailable = false;
    return true;
  }

  bool AboutShowing() const override { return About()->isVisible(); }
  TScreenRect AboutPlace() const override { return ScreenRect(About()->frameGeometry()); }
  void MoveAbout(int left, int top) override { About()->move(left, top); }
  void CloseAbout() override { About()->reject(); }

  bool SavePicture(const char* window, const NativeString& path) override {
    // The main window is compared by its own name, and any other name is looked up through the
    // form.
    QWidget* shown = FTest.Form->objectName() == QLatin1String(window) ? FTest.Form.get()
                                                                       : FTest.Find<QWidget>(window);
    // Pending layout and then the remaining events are dealt with first, so that the picture shows
    // the window in its settled state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // The file's ending chooses the picture format, and a failed save is returned as false.
    return shown->grab().save(ToQt(path));
  }

  bool LeadTheInstance() override {
    // The session has to be made first, because it gives the name under which the server then
    // listens.
    const QString name = MakeSessionIn(FTest.Tree);
    FInstance = std::make_unique<TInstanceServer>(
        [this](std::string_view message, const std::function<void(char)>& answer) {
          // The message goes to this window's core, so the server may live no longer than the
          // window.
          return Core().FoldersHandedOver(message, answer);
        });
    return FInstance->Listen(name);
  }
  std::optional<int> RunTheProgram(const std::vector<NativeString>& parameters) override {
    // Made in the same tree as in LeadTheInstance, so the started program shares the session of a
    // window that leads it. It is made here too because a suite may start the program with no
    // leader.
    MakeSessionIn(FTest.Tree);
    return TQuellixProcess(FTest.Tree, parameters).Exit();
  }

private:
  void Answer(QMessageBox& box, const NativeString& button, bool tick) {
    // The box is recorded before it is answered, since the answer closes it.
    TShownQuestion shown;
    shown.Texts = {FromQt(box.text()), FromQt(box.informativeText())};
    for (const QAbstractButton* each : box.buttons()) shown.Texts.push_back(FromQt(each->text()));
    if (QCheckBox* check = box.checkBox()) {
      shown.Texts.push_back(FromQt(check->text()));
      shown.HasCheckBox = true;
      // Recorded first and ticked afterwards; click() toggles, so the box is expected to start
      // without a tick.
      if (tick) check->click();
    }
    // A box without a default button leaves the recorded name empty.
    if (const QPushButton* byDefault = box.defaultButton()) shown.DefaultButton = FromQt(byDefault->text());
    FQuestions.push_back(shown);
    // No button name means pressing Return, which lets the box take its own default.
    if (button.empty()) {
      QTest::keyClick(&box, Qt::Key_Return);
      return;
    }
    // The text has to match exactly, with any "&" in it. A name that fits no button clicks
    // nothing, and the box stays open.
    for (QAbstractButton* each : box.buttons())
      if (FromQt(each->text()) == button) QTest::mouseClick(each, Qt::LeftButton);
  }

  TFrmAbout* About() const { return FTest.Form->findChild<TFrmAbout*>(); }
  QTreeWidget* Lv() const { return FTest.Find<QTreeWidget>("Lv"); }
  QTimer* Timer1() const { return FTest.Find<QTimer>("Timer1"); }

  TTestForm FTest;
  std::vector<TShownQuestion> FQuestions;
  // Answers posted but not yet given; while it is above zero, new actions go to FAfterAnswer in
  // the order they were asked for.
  int FAnswersDue = 0;
  std::vector<std::function<void()>> FAfterAnswer;
  std::unique_ptr<TInstanceServer> FInstance;  // goes before the window it hands folders to
};

}  // namespace

std::unique_ptr<TFaceDriver> MakeFaceDriver(const std::string& settings) {
  return std::make_unique<TQtFaceDriver>(settings);
}
