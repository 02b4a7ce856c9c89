// Stand-ins for a face: the window's state as plain values that a test sets and reads, and user
// actions (a click, a typed value, an item picked) that go to the core as a face would send them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control_names.h"
#include "page_rules.h"
#include "settings_page.h"
#include "settings_table.h"
#include "views.h"

class TFakeQueueView : public TQueueView {
public:
  void AppendRow(const TQueueRow& cells) override { Rows.push_back(cells); }
  void SetCell(int row, TQueueColumn column, const NativeString& text) override {
    ++CellWrites;
    Rows.at(static_cast<std::size_t>(row))[column] = text;
  }
  void DeleteRow(int row) override { Rows.erase(Rows.begin() + row); }
  void DeleteAllRows() override { Rows.clear(); }
  int SelectedRow() const override { return Selected; }

  std::vector<TQueueRow> Rows;
  int Selected = -1;
  int CellWrites = 0;
};

class TFakeMainView : public TMainView {
public:
  void SetCommandEnabled(TCommand command, bool enabled) override { Enabled[command] = enabled; }
  void ShowMarquee(bool moving) override { Marquee = moving; }
  void ShowMainPage() override { Events.push_back("MainPage"); }
  // A pump serves what the test queued for it: the first action waiting, if any.
  void PumpMessages() override {
    ++Pumps;
    if (OnPump) OnPump();
  }
  TWindowShowing WindowShowing() const override {
    if (Hidden) return wsHidden;
    return Minimised ? wsMinimised : wsNormal;
  }
  void ShowWindowAs(TWindowShowing showing) override {
    Hidden = showing == wsHidden;
    Minimised = showing == wsMinimised;
    Events.push_back(showing == wsNormal ? "Show" : Hidden ? "Hide" : "Minimise");
  }
  bool ShowTrayIcon() override {
    TrayIcon = TrayAvailable;
    return TrayIcon;
  }
  void HideTrayIcon() override { TrayIcon = false; }
  bool TrayIconVisible() const override { return TrayIcon; }
  void SetTrayHint(const NativeString& hint) override { TrayHint = hint; }
  // The user answers each question with `Answer` unless OnAsk answers it.
  TAnswer Ask(const TQuestion& question) override {
    Questions.push_back(question);
    return OnAsk ? OnAsk(question) : Answer;
  }

  bool Enabled[kCommands] = {};
  bool Marquee = false;
  bool Hidden = false;
  bool Minimised = false;
  bool TrayAvailable = true;  // the desktop has a notification area
  bool TrayIcon = false;
  NativeString TrayHint;
  int Pumps = 0;
  std::function<void()> OnPump;
  std::vector<TQuestion> Questions;  // every question asked, in order
  TAnswer Answer{true, false};       // a user who goes ahead
  std::function<TAnswer(const TQuestion&)> OnAsk;
  std::vector<std::string> Events;
};

// The About box: whether it shows, and each way it was asked to show itself.
class TFakeAboutView : public TAboutView {
public:
  bool Showing() const override { return Shown; }
  void ShowCentredOnOwner() override { Events.push_back("CentredOnOwner"); }
  void ShowInOwnPlace() override { Events.push_back("InOwnPlace"); }
  void BringForward() override { Events.push_back("Forward"); }

  bool Shown = false;
  std::vector<std::string> Events;
};

// The settings page as a face shows it: what the core last set on each control, and what the
// user changed there since.
class TFakeSettingsView : public TSettingsView {
public:
  struct TControl {
    bool Checked = false;
    int Index = 0;
    int Value = 0;
    std::vector<NativeString> Items;
    int Selected = -1;
    NativeString Text;
    bool Enabled = true;
    bool Visible = true;
  };

  TControl& operator[](std::string_view name) { return FControls[std::string(name)]; }
  const TControl& operator[](std::string_view name) const {
    return const_cast<TFakeSettingsView&>(*this)[name];
  }

  void SetChecked(std::string_view name, bool checked) override { (*this)[name].Checked = checked; }
  void SetItemIndex(std::string_view name, int index) override { (*this)[name].Index = index; }
  void SetValue(std::string_view name, int value) override { (*this)[name].Value = value; }
  void InsertItem(std::string_view name, int index, const NativeString& text) override {
    auto& items = (*this)[name].Items;
    items.insert(items.begin() + index, text);
  }
  void DeleteItem(std::string_view name, int index) override {
    auto& items = (*this)[name].Items;
    items.erase(items.begin() + index);
  }
  void ClearSelection(std::string_view name) override { (*this)[name].Selected = -1; }
  void SetText(std::string_view name, const NativeString& text) override { (*this)[name].Text = text; }
  void SetEnabled(std::string_view name, bool enabled) override { (*this)[name].Enabled = enabled; }
  void SetVisible(std::string_view name, bool visible) override { (*this)[name].Visible = visible; }
  void ShowGeneralPage() override { ++GeneralPageShown; }

  int GeneralPageShown = 0;

private:
  std::map<std::string, TControl, std::less<>> FControls;
};

// The page's state over a stand-in view, in the starting state a page begins in, for the
// functions that work on the state alone.
struct TFakePage {
  TFakePage() { SetStartingState(State); }
  TFakeSettingsView View;
  TPageState State{View};
};

// What a user does on the settings page: the face shows the change on the control, then reports
// what the control now holds to the core.
class TUser {
public:
  TUser(TFakeSettingsView& view, TSettingsPage& page) : FView(view), FPage(page) {}

  // A click on a check box toggles it; on a radio button checks it and unchecks its group.
  void Click(std::string_view name) {
    ASSERT_TRUE(FView[name].Enabled) << name << " is disabled";
    const bool radio = StoredControl(name).Kind == ckRadioButton;
    const bool checked = radio || !FView[name].Checked;
    if (radio)
      for (std::string_view other : RadioGroupOf(name)) FView[other].Checked = false;
    FView[name].Checked = checked;
    FPage.ControlChanged(name, checked);
  }
  void Pick(std::string_view combo, int index) {
    FView[combo].Index = index;
    FPage.ControlChanged(combo, index);
  }
  void Type(std::string_view spin, int value) {
    FView[spin].Value = value;
    FPage.ControlChanged(spin, value);
  }
  void Select(std::string_view list, int entry) {
    FView[list].Selected = entry;
    FPage.ControlChanged(list, entry);
  }
  // Types `text` into the editor's box and presses its Add button.
  void AddPattern(std::string_view edit, const NativeString& text) {
    FView[edit].Text = text;
    FPage.ControlChanged(edit, text);
    if (edit == "Edit3") FPage.Button4Click();
    else FPage.Button8Click();
  }

private:
  TFakeSettingsView& FView;
  TSettingsPage& FPage;
};
