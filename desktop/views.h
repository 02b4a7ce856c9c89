// All the desktop program's behaviour knows of its window: small views, in the window's own
// words, that each face (Qt on Linux, Win32 on Windows) implements over its real controls.
// A view only draws and reports; the state that decides anything lives in the core.
#pragma once

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

enum TQueueColumn { qcFolder, qcStatus, qcFilesDeleted, qcElapsedTime, kQueueColumns };
using TQueueRow = std::array<NativeString, kQueueColumns>;

// The list view `Lv`: one row of four cells per queued folder.
class TQueueView {
public:
  virtual ~TQueueView() = default;
  // Appends a row with the folder picture.
  virtual void AppendRow(const TQueueRow& cells) = 0;
  virtual void SetCell(int row, TQueueColumn column, const NativeString& text) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void DeleteAllRows() = 0;
  // The row the user selected; -1 when none.
  virtual int SelectedRow() const = 0;
};

// The commands whose enabled state the core decides.
enum TCommand { cmDelete, cmStop, cmAddFolder, cmClearSelected, cmClearAll, kCommands };

// A question the core puts to the user in a modal dialog over the main window. Its default
// button, which Enter and Escape answer, is the one that changes nothing.
struct TQuestion {
  NativeString Instruction;      // the question itself, the dialog's main text
  NativeString Details;          // lines under it
  NativeString ConfirmCaption;   // the button that goes ahead
  NativeString CancelCaption;    // the default button
  NativeString CheckBoxCaption;  // empty: the dialog has no check box
};
struct TAnswer {
  bool Confirmed = false;  // the confirm button, not the default one, was pressed
  bool Checked = false;    // the check box was ticked when the dialog closed
};

// How the main window shows: normally, minimised on the task bar, or hidden from the screen and
// the task bar (minimised too, so that it comes back as it went).
enum TWindowShowing { wsNormal, wsMinimised, wsHidden };

// The main window apart from its list.
class TMainView {
public:
  virtual ~TMainView() = default;
  // `Delete`, `btnStop` with the tray menu's `Stop1`, `opnFld`, and the list menu's
  // `ClearSelected1` and `ClearAll1`.
  virtual void SetCommandEnabled(TCommand command, bool enabled) = 0;
  // `ProgressBar1`: moving while a batch runs, empty otherwise.
  virtual void ShowMarquee(bool moving) = 0;
  // Show/Hide Window, in its two halves; where the desktop has no tray the window is minimised
  // instead, so the task bar can always bring it back. The steps are the core's
  // (hide_to_tray.cpp), over the window's showing and the tray icon below.
  void HideToTray();
  void BringBackFromTray();
  bool HiddenToTray() const;
  // Turns `PC1` to "  Main  ".
  virtual void ShowMainPage() = 0;
  // Serves every pending window message (clicks, the timer, repaints) and returns.
  virtual void PumpMessages() = 0;

  virtual TWindowShowing WindowShowing() const = 0;
  // wsNormal also brings the window to the front.
  virtual void ShowWindowAs(TWindowShowing showing) = 0;
  // `TrayIcon1`. Showing it fails, and shows nothing, where the desktop has no notification area.
  virtual bool ShowTrayIcon() = 0;
  virtual void HideTrayIcon() = 0;
  virtual bool TrayIconVisible() const = 0;
  // The tray icon's hint, shown or not.
  virtual void SetTrayHint(const NativeString& hint) = 0;

  // Shows `question` modally and returns the user's answer once the dialog is closed.
  virtual TAnswer Ask(const TQuestion& question) = 0;
};

// The About box `FrmAbout`, made once with the window and shown modally, each time in a message
// loop of its own.
class TAboutView {
public:
  virtual ~TAboutView() = default;
  virtual bool Showing() const = 0;
  // Shows the box centred on its owner, the main window, and returns once it is closed.
  virtual void ShowCentredOnOwner() = 0;
  // Shows the box centred on the screen the first time, afterwards where it was last, and
  // returns once it is closed.
  virtual void ShowInOwnPlace() = 0;
  // Brings the showing box to the front.
  virtual void BringForward() = 0;
};

// What a control of the settings page now holds, as a face reports a user's change: a check
// box's or radio button's check; a combo box's item, a spin edit's value or a list box's selected
// entry (-1: none); an edit box's text.
using TControlValue = std::variant<bool, int, NativeString>;

// The settings page, control by control, by the controls' names (control_names.h). It only shows
// what the core keeps (page_state.h): nothing is ever read back from it. Setting a control from
// here raises no event in the face.
class TSettingsView {
public:
  virtual ~TSettingsView() = default;
  // Check boxes and radio buttons. Setting a radio button touches no other button.
  virtual void SetChecked(std::string_view name, bool checked) = 0;
  // Combo boxes: the selected item, -1 for none.
  virtual void SetItemIndex(std::string_view name, int index) = 0;
  // Spin edits; the core keeps values within the control's range.
  virtual void SetValue(std::string_view name, int value) = 0;
  // List boxes: an entry inserted at or deleted from `index` (0: the top), and no entry selected.
  virtual void InsertItem(std::string_view name, int index, const NativeString& text) = 0;
  virtual void DeleteItem(std::string_view name, int index) = 0;
  virtual void ClearSelection(std::string_view name) = 0;
  // Edit boxes.
  virtual void SetText(std::string_view name, const NativeString& text) = 0;
  // Any control, the wildcard editor's two labels included.
  virtual void SetEnabled(std::string_view name, bool enabled) = 0;
  virtual void SetVisible(std::string_view name, bool visible) = 0;
  // Turns `PageControl1` to its first page, "  General  ".
  virtual void ShowGeneralPage() = 0;
};
