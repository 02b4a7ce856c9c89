// The face suites' driver over the Win32 window: controls by their names, clicks and ticks as
// window messages, and the batch's next pump served through the messages it dispatches.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <string>

#include "about_box.h"
#include "desktop/face/face_driver.h"
#include "quellix_process.h"
#include "single_instance.h"
#include "test_form.h"
#include "win32_test_support.h"
#include "window_picture.h"

namespace {

std::wstring ClassName(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

struct TQuestionSearch {
  HWND Owner;
  HWND Found;
};

BOOL CALLBACK FindQuestion(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<TQuestionSearch*>(search);
  if (!IsWindowVisible(window) || ClassName(window) != L"#32770" || GetWindow(window, GW_OWNER) != wanted->Owner)
    return TRUE;
  wanted->Found = window;
  return FALSE;
}

// The task dialog that shows over `owner`; none when no question is asked.
HWND ShowingQuestion(HWND owner) {
  TQuestionSearch search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

BOOL CALLBACK AddChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

TScreenRect FrameOf(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

void MoveFrame(HWND window, int left, int top) {
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsCheckBox(HWND control) {
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return ClassName(control) == L"Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
}

class TWin32FaceDriver : public TFaceDriver {
public:
  explicit TWin32FaceDriver(const std::string& settings)
      : FTest([&settings](const TTempTree& tree) {
          if (!settings.empty()) tree.WriteFile("program/Settings.ini", settings);
        }) {}

  TTempTree& Tree() override { return FTest.Tree; }
  TDesktopTestPlatform& Os() override { return FTest.Os; }
  const std::vector<std::string>& Events() const override { return FTest.Events; }
  std::string DataFolder() const override { return "program"; }
  std::string SettingsFile() const override { return "program/Settings.ini"; }

  TMainForm& Core() override { return FTest.Form->Core(); }
  const std::vector<NativeString>& Opened() const override { return FTest.Opened; }
  int FolderDialogs() const override { return static_cast<int>(FTest.DialogTitles.size()); }

  void AnswerFolderDialog(const NativeString& folder) override { FTest.ChosenFolder = folder; }
  void ClickMenuItem(const char* name) override { ClickMenuItem(FTest.Form->Menu("MainMenu1"), name); }
  void ClickLink(const char* name) override {
    RightClickLabel(FTest.Control(name));
    ClickLabel(FTest.Control(name));
  }
  void Click(const char* name) override { ::Click(FTest.Control(name)); }
  void InNextPump(std::function<void()> action) override { FActions.InNextPump(std::move(action)); }

  void AnswerNextQuestion(const NativeString& button, bool tick) override {
    AnswerWhenShown(button, tick, std::chrono::steady_clock::now() + std::chrono::seconds(10));
  }
  const std::vector<TShownQuestion>& Questions() const override { return FQuestions; }
  void CloseWindow() override { SendMessageW(Handle(), WM_CLOSE, 0, 0); }
  void ClickTrayItem(const char* name) override { ClickMenuItem(FTest.Form->Menu("PopupMenu1"), name); }
  bool TrayItemEnabled(const char* name) const override {
    return MenuItemEnabled(FTest.Form->Menu("PopupMenu1"), name);
  }
  NativeString TrayHint() const override { return FTest.Form->TrayHint(); }

  void ClickTrayIcon() override { SendMessageW(Handle(), TForm1::kTrayIconMessage, 1, WM_LBUTTONUP); }

  bool Enabled(const char* name) const override { return ::Enabled(FTest.Control(name)); }
  bool Checked(const char* name) const override { return ::Checked(FTest.Control(name)); }
  // The tab control tells its window of the change, as after a click on a tab.
  void TurnPage(const char* name, int index) override {
    const HWND tabs = FTest.Control(name);
    TabCtrl_SetCurSel(tabs, index);
    NMHDR header{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(GetParent(tabs), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }
  int CurrentPage(const char* name) const override { return TabCtrl_GetCurSel(FTest.Control(name)); }
  void Pick(const char* name, int index) override { ::Pick(FTest.Control(name), index); }
  void Type(const char* name, const NativeString& text) override { ::Type(FTest.Control(name), text); }
  void SelectEntry(const char* name, int index) override { ::SelectEntry(FTest.Control(name), index); }
  std::vector<NativeString> Entries(const char* name) const override { return ListItems(FTest.Control(name)); }
  int RowCount() const override { return ::RowCount(FTest.Control("Lv")); }
  TQueueRow Row(int row) const override {
    const HWND lv = FTest.Control("Lv");
    TQueueRow cells;
    for (int column = 0; column < kQueueColumns; ++column) cells[column] = Cell(lv, row, column);
    return cells;
  }
  TProgressBarShowing ProgressBar() const override {
    const HWND bar = FTest.Control("ProgressBar1");
    if ((GetWindowLongPtrW(bar, GWL_STYLE) & PBS_MARQUEE) != 0) return pbMarquee;
    return SendMessageW(bar, PBM_GETPOS, 0, 0) == SendMessageW(bar, PBM_GETRANGE, TRUE, 0) ? pbEmpty : pbFilled;
  }

  // Windows tells whether a timer runs only by killing it, so it is set again as the window set it.
  bool Timer1Running() override {
    if (!KillTimer(Handle(), TForm1::kTimer1)) return false;
    SetTimer(Handle(), TForm1::kTimer1, TForm1::kTimer1IntervalMs, nullptr);
    return true;
  }
  // Windows gives no timer's interval back; this is the one the window sets.
  int Timer1IntervalMs() const override { return static_cast<int>(TForm1::kTimer1IntervalMs); }
  void StopTimer1() override { KillTimer(Handle(), TForm1::kTimer1); }
  void Timer1Tick() override { SendMessageW(Handle(), WM_TIMER, TForm1::kTimer1, 0); }

  void ShowWindow() override { ::ShowWindow(Handle(), SW_SHOWNORMAL); }
  void MoveWindow(int left, int top) override { MoveFrame(Handle(), left, top); }
  TScreenRect WorkArea() const override {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
  }
  bool WindowVisible() const override { return IsWindowVisible(Handle()) != FALSE; }
  bool WindowMinimised() const override { return IsIconic(Handle()) != FALSE; }
  bool TrayIconVisible() const override { return FTest.Form->TrayIconVisible(); }
  // Shell_NotifyIconW answers for the real desktop only.
  bool TakeAwayTheTray() override { return false; }

  bool AboutShowing() const override { return FTest.Form->FrmAbout().Showing(); }
  TScreenRect AboutPlace() const override { return FrameOf(About()); }
  void MoveAbout(int left, int top) override { MoveFrame(About(), left, top); }
  // The box's loop ends once the message that closed it is served.
  void CloseAbout() override { SendMessageW(About(), WM_CLOSE, 0, 0); }

  bool SavePicture(const char* window, const NativeString& path) override {
    return SaveWindowPicture(std::string_view(window) == "FrmAbout" ? About() : Handle(), path);
  }

  bool LeadTheInstance() override {
    FInstance = std::make_unique<TInstanceMutex>(InstanceName(Program()));
    if (!FInstance->First()) return false;
    FInstance->Lead(Handle());
    return true;
  }
  std::optional<int> RunTheProgram(const std::vector<NativeString>& parameters) override {
    const std::optional<DWORD> code = TQuellixProcess(FTest.Tree, Program(), parameters).Exit(FTest.Form.get());
    if (!code) return std::nullopt;
    return static_cast<int>(*code);
  }

private:
  // The command of a menu item reaches the window only while the item is enabled, as with a click.
  void ClickMenuItem(HMENU menu, const char* name) {
    if (!MenuItemEnabled(menu, name)) return;
    SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(*MenuCommandNamed(name), 0), 0);
  }

  // The dialog's own loop may serve a pump before the dialog shows: the answer then waits for
  // a later pump, for a while.
  void AnswerWhenShown(const NativeString& button, bool tick,
                       std::chrono::steady_clock::time_point until) {
    FActions.InNextPump([this, button, tick, until] {
      if (const HWND dialog = ShowingQuestion(Handle())) return Answer(dialog, button, tick);
      if (std::chrono::steady_clock::now() >= until) return;
      Sleep(1);
      AnswerWhenShown(button, tick, until);
    });
  }

  // Through the task dialog's own messages, which answer as its controls do.
  void Answer(HWND dialog, const NativeString& button, bool tick) {
    TShownQuestion shown;
    const LRESULT byDefault = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    int pressed = -1;
    for (const HWND child : Children(dialog)) {
      const std::wstring text = WindowText(child);
      if (text.empty()) continue;
      shown.Texts.push_back(text);
      shown.HasCheckBox = shown.HasCheckBox || IsCheckBox(child);
      if (HIWORD(byDefault) == DC_HASDEFID && GetDlgCtrlID(child) == LOWORD(byDefault)) shown.DefaultButton = text;
      if (text == button) pressed = GetDlgCtrlID(child);
    }
    FQuestions.push_back(shown);
    if (tick) SendMessageW(dialog, TDM_CLICK_VERIFICATION, TRUE, FALSE);
    if (button.empty()) {
      // To the control that has the focus, as a key goes; to the dialog while none of its own has
      // it (no window manager gives it one), whose dialog loop then presses the default button.
      HWND target = GetFocus();
      if (target == nullptr || (target != dialog && !IsChild(dialog, target))) target = dialog;
      PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0);
      PostMessageW(target, WM_KEYUP, VK_RETURN, 0);
    } else if (pressed != -1) {
      SendMessageW(dialog, TDM_CLICK_BUTTON, static_cast<WPARAM>(pressed), 0);
    }
  }

  HWND Handle() const { return FTest.Form->Handle(); }
  HWND About() const { return FTest.Form->FrmAbout().Handle(); }
  // A copy of the program of this window's own, whose path names an instance of its own.
  const std::wstring& Program() {
    if (FProgram.empty()) FProgram = CopyTheProgramInto(FTest.Tree, FTest.Os);
    return FProgram;
  }

  TTestForm FTest;
  TPumpedActions FActions;
  std::vector<TShownQuestion> FQuestions;
  std::wstring FProgram;
  std::unique_ptr<TInstanceMutex> FInstance;
};

}  // namespace

std::unique_ptr<TFaceDriver> MakeFaceDriver(const std::string& settings) {
  return std::make_unique<TWin32FaceDriver>(settings);
}
