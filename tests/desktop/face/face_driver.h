// The main window of either face as the face suites drive it: what a user does to it and what
// is read back from its real controls, by the controls' names. Each face's test program defines
// MakeFaceDriver over its own window, so a suite written once runs on both.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/desktop_test_platform.h"
#include "main_form.h"
#include "support/temp_tree.h"
#include "views.h"

// How `ProgressBar1` shows.
enum TProgressBarShowing { pbEmpty, pbMarquee, pbFilled };

inline void PrintTo(TProgressBarShowing showing, std::ostream* out) {
  static const char* const kNames[] = {"pbEmpty", "pbMarquee", "pbFilled"};
  *out << kNames[showing];
}

// What the dialog of a question showed.
struct TShownQuestion {
  std::vector<NativeString> Texts;  // every text in it, buttons and check box included, none empty
  NativeString DefaultButton;       // the caption of the button Enter presses
  bool HasCheckBox = false;
};

// A window's frame or the screen's work area, in the screen's pixels.
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int CentreX() const { return Left + Width / 2; }
  int CentreY() const { return Top + Height / 2; }
};

class TFaceDriver {
public:
  virtual ~TFaceDriver() = default;

  // The window's files lie in Tree; the stand-ins (end of the program, beep, power-off) write to
  // Events; Os's clock is the window's.
  virtual TTempTree& Tree() = 0;
  virtual TDesktopTestPlatform& Os() = 0;
  virtual const std::vector<std::string>& Events() const = 0;
  // The tree-relative folder the window keeps its reports under, and its Settings.ini.
  virtual std::string DataFolder() const = 0;
  virtual std::string SettingsFile() const = 0;

  // The core behind the window, for what no control shows (the settings page's values) and for
  // the state a running batch leaves.
  virtual TMainForm& Core() = 0;
  // The addresses and paths the window asked to open, in order; the folder dialog's showings.
  virtual const std::vector<NativeString>& Opened() const = 0;
  virtual int FolderDialogs() const = 0;

  // What the folder dialog answers from now on, when it shows.
  virtual void AnswerFolderDialog(const NativeString& folder) = 0;
  // Add Folder..., the folder dialog answering `folder`.
  void AddFolder(const NativeString& folder) {
    AnswerFolderDialog(folder);
    Click("opnFld");
  }
  // An item of the main menu `MainMenu1` ("SelectDirectory1", "Homepage1").
  virtual void ClickMenuItem(const char* name) = 0;
  // A left click on the link label `name`, after a right click, which a link ignores.
  virtual void ClickLink(const char* name) = 0;
  // A click on the button or check box `name`; nothing happens while it is disabled.
  virtual void Click(const char* name) = 0;
  // Runs `action` on the window's thread the next time its messages are served: in the next pump
  // of a running batch, or in the loop of a box that shows modally.
  virtual void InNextPump(std::function<void()> action) = 0;

  // The question the window asks next, before the next pump, is answered from inside its dialog:
  // its check box ticked if `tick`, then the button captioned `button` pressed, or Enter when
  // `button` is empty. What the dialog showed is added to Questions(); nothing when none showed.
  virtual void AnswerNextQuestion(const NativeString& button, bool tick = false) = 0;
  virtual const std::vector<TShownQuestion>& Questions() const = 0;
  // The window's close button.
  virtual void CloseWindow() = 0;
  // An item of the tray menu `PopupMenu1` ("Stop1", "Exit2"); nothing happens while it is disabled.
  virtual void ClickTrayItem(const char* name) = 0;
  virtual bool TrayItemEnabled(const char* name) const = 0;
  virtual NativeString TrayHint() const = 0;

  // A single left click on the tray icon.
  virtual void ClickTrayIcon() = 0;

  virtual bool Enabled(const char* name) const = 0;
  virtual bool Checked(const char* name) const = 0;
  // The user turns the page control `name` ("PC1", "PageControl1") to its page `index`.
  virtual void TurnPage(const char* name, int index) = 0;
  virtual int CurrentPage(const char* name) const = 0;
  // On the settings page: the user picks item `index` of a combo box, types `text` into an edit
  // box, selects entry `index` of a list box; and a list box's entries, top first.
  virtual void Pick(const char* name, int index) = 0;
  virtual void Type(const char* name, const NativeString& text) = 0;
  virtual void SelectEntry(const char* name, int index) = 0;
  virtual std::vector<NativeString> Entries(const char* name) const = 0;
  // The list view `Lv`.
  virtual int RowCount() const = 0;
  virtual TQueueRow Row(int row) const = 0;
  virtual TProgressBarShowing ProgressBar() const = 0;

  // `Timer1`. A test that stops it serves its ticks itself.
  virtual bool Timer1Running() = 0;
  virtual int Timer1IntervalMs() const = 0;
  virtual void StopTimer1() = 0;
  virtual void Timer1Tick() = 0;

  // Windows start hidden in tests.
  virtual void ShowWindow() = 0;
  // The user drags the main window's frame to `left`, `top`.
  virtual void MoveWindow(int left, int top) = 0;
  // The work area of the screen the window is on: the screen without the desktop's panels.
  virtual TScreenRect WorkArea() const = 0;
  virtual bool WindowVisible() const = 0;
  virtual bool WindowMinimised() const = 0;
  virtual bool TrayIconVisible() const = 0;
  // From now on the desktop offers no tray; false where the face has no stand-in for that.
  virtual bool TakeAwayTheTray() = 0;

  // The About box `FrmAbout` (About1 in the main menu, About2 in the tray's open it): whether it
  // shows, its frame on the screen, the user dragging it to `left`, `top`, and its close box.
  virtual bool AboutShowing() const = 0;
  virtual TScreenRect AboutPlace() const = 0;
  virtual void MoveAbout(int left, int top) = 0;
  virtual void CloseAbout() = 0;

  // Writes a PNG picture of the window `window` ("Form1", "FrmAbout") as the face shows it into
  // the file `path`, after serving the window's messages so that it is laid out and painted.
  // False when the picture could not be made or written.
  virtual bool SavePicture(const char* window, const NativeString& path) = 0;

  // The window leads the program's one instance in the session, as the first start's window
  // does, so that a later start of the real program hands its folders to it. False when it
  // cannot.
  virtual bool LeadTheInstance() = 0;
  // Starts the real program in the tree's folder "work" with `parameters` exactly as given, and
  // waits for it to end, the window serving its messages meanwhile: its exit code, none when it
  // still runs after a wait that no healthy start comes near.
  virtual std::optional<int> RunTheProgram(const std::vector<NativeString>& parameters) = 0;
};

// A fresh window in a temporary tree of its own, which finds `settings` in its Settings.ini when
// it is made (none: no file).
std::unique_ptr<TFaceDriver> MakeFaceDriver(const std::string& settings = {});
