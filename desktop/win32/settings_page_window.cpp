#include "settings_page_window.h"

#include <commctrl.h>

#include <cassert>
#include <initializer_list>
#include <optional>

#include "control_names.h"
#include "settings_page.h"
#include "settings_table.h"

namespace {

// These two ids lie below kFirstControlId, from which TBuilder only counts upwards, so they never
// meet the id of a control it makes.
constexpr int kPageControl1Id = 990;
constexpr int kPageControl2Id = 991;
constexpr int kFirstControlId = 1000;
constexpr int kTabHeight = 24;
constexpr int kBorderWidth = 6;
constexpr int kRowWidth = 520;
constexpr int kBoxHeight = 17;
constexpr int kEditHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kListWidth = 330;
constexpr int kDropDownHeight = 200;  // a closed drop-down list takes its height from its font
constexpr COLORREF kSilver = RGB(192, 192, 192);

const wchar_t* const kPatternHint = L"Example: *\\file.txt or *.pdf";
const wchar_t* const kPatternInstruction = L"Enter wildcard to match full filename (allowed ? and * chars):";

bool IsOfClass(HWND window, const wchar_t* className) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return lstrcmpiW(name, className) == 0;
}

RECT Inset(HWND window, int border) {
  RECT area;
  GetClientRect(window, &area);
  InflateRect(&area, -Scaled(border), -Scaled(border));
  return area;
}

}  // namespace

// Makes the controls of one sheet after the other, each with the next id, and keeps the named
// ones in the page's table.
class TSettingsPageWindow::TBuilder {
public:
  TBuilder(TSettingsPageWindow& page, const TSettingsPageFonts& fonts, HWND hints)
      : FPage(page), FFonts(fonts), FHints(hints) {}

  // Has to be called before the first control is made, since FSheet starts null; controls go to
  // the sheet named last.
  void On(HWND sheet) { FSheet = sheet; }

  HWND Label(const wchar_t* text, const TPlace& place, HFONT font = nullptr) {
    return Make(L"STATIC", text, SS_LEFT | SS_NOPREFIX, place, font ? font : FFonts.Text);
  }
  HWND Heading(const wchar_t* text, const TPlace& place) { return Label(text, place, FFonts.Underlined); }
  HWND BoldLabel(const wchar_t* text, const TPlace& place) { return Label(text, place, FFonts.Bold); }
  HWND Note(const wchar_t* text, const TPlace& place) {
    const HWND note = Label(text, place);
    SetTextColour(note, kSilver);
    return note;
  }
  HWND GroupBox(const wchar_t* caption, const TPlace& place) {
    return Make(L"BUTTON", caption, BS_GROUPBOX | WS_GROUP, place, FFonts.Text);
  }
  HWND CheckBox(std::string_view name, const wchar_t* caption, const TPlace& place) {
    return Named(name, Make(L"BUTTON", caption, BS_AUTOCHECKBOX | WS_TABSTOP, place, FFonts.Text));
  }
  // The first button of a group starts it; a click on one unchecks the others of its group.
  HWND RadioButton(std::string_view name, const wchar_t* caption, const TPlace& place, bool first = false) {
    const DWORD style = BS_AUTORADIOBUTTON | WS_TABSTOP | (first ? WS_GROUP : 0);
    return Named(name, Make(L"BUTTON", caption, style, place, FFonts.Text));
  }
  HWND ComboBox(std::string_view name, std::initializer_list<const wchar_t*> items, const TPlace& place) {
    const HWND combo = Named(name, Make(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                        TPlace{place.Left, place.Top, place.Width, kDropDownHeight},
                                        FFonts.Text));
    for (const wchar_t* item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return combo;
  }
  // An edit box with an up-down control at its right edge.
  HWND SpinEdit(std::string_view name, const TPlace& place) {
    const TStoredControl& stored = StoredControl(name);
    const HWND edit = Named(name, Make(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, place, FFonts.Text,
                                       WS_EX_CLIENTEDGE));
    constexpr DWORD kUpDownStyle =
        UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_HOTTRACK;
    const HWND upDown = Make(UPDOWN_CLASSW, L"", kUpDownStyle, TPlace{0, 0, 0, 0}, nullptr);
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(stored.Minimum), stored.Maximum);
    FPage.FUpDowns.emplace(name, upDown);
    return edit;
  }
  HWND ListBox(std::string_view name, const TPlace& place) {
    return Named(name, Make(WC_LISTBOXW, L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                            place, FFonts.Text, WS_EX_CLIENTEDGE));
  }
  HWND PatternEdit(std::string_view name, const TPlace& place) {
    const HWND edit = Named(name, Make(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, place, FFonts.Text,
                                       WS_EX_CLIENTEDGE));
    AddHint(FHints, edit, kPatternHint);
    return edit;
  }
  HWND Button(std::string_view name, const wchar_t* caption, const TPlace& place) {
    return Named(name, Make(L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP, place, FFonts.Text));
  }
  HWND Named(std::string_view name, HWND control) {
    FPage.FControls.emplace(name, control);
    return control;
  }

private:
  HWND Make(const wchar_t* className, const wchar_t* text, DWORD style, const TPlace& place, HFONT font,
            DWORD exStyle = 0) {
    // One builder makes all the sheets, so ids run on from 1000 without repeating. A control
    // inserted earlier shifts the ids after it, which does not disturb lookups here, as they go by
    // handle or name.
    return NewControl(FSheet, className, text, style, place, FNextId++, font, exStyle);
  }

  TSettingsPageWindow& FPage;
  TSettingsPageFonts FFonts;
  HWND FHints;
  HWND FSheet = nullptr;
  int FNextId = kFirstControlId;
};

TSettingsPageWindow::TSettingsPageWindow(HWND sheet, const TSettingsPageFonts& fonts, HWND hints)
    : FSheet(sheet) {
  TBuilder builder(*this, fonts, hints);
  PageControl1 = std::make_unique<TPageControl>(sheet, kPageControl1Id, kTabHeight, fonts.Text);
  CreatePages(builder, fonts.Text);
  builder.Named("PageControl1", PageControl1->Handle());
  builder.Named("PageControl2", PageControl2->Handle());
}

TSettingsPageWindow::~TSettingsPageWindow() = default;

void TSettingsPageWindow::CreatePages(TBuilder& builder, HFONT font) {
  // Tabs count from 0 in the order they are added: General 0, Deletion 1, Testing 2, Reports 3.
  // Layout asks for page 1 and ShowGeneralPage for page 0, so a tab put in front of either means
  // changing those numbers too.
  builder.On(PageControl1->AddPage(L"  General  ", 0));
  CreateGeneralPage(builder);
  const HWND deletion = PageControl1->AddPage(L"  Deletion  ", 0);
  PageControl2 = std::make_unique<TPageControl>(deletion, kPageControl2Id, kTabHeight, font);
  builder.On(PageControl2->AddPage(L" Deletion ", 0));
  CreateDeletionMethodPage(builder);
  builder.On(PageControl2->AddPage(L" File Match ", 0));
  CreateFileMatchPage(builder);
  builder.On(PageControl2->AddPage(L" Additional Filters ", 0));
  CreateAdditionalFiltersPage(builder);
  builder.On(PageControl2->AddPage(L" Exclusions ", 0));
  CreateExclusionsPage(builder);
  builder.On(PageControl1->AddPage(L" Testing ", 0));
  CreateLogsPage(builder, kSimulateBox, L"Log files to delete without deleting them",
                 L"Useful to test file deletion options without deleting files", "btnOpenSimulationFolder",
                 kOpenSimulationFolderBox);
  builder.On(PageControl1->AddPage(L"  Reports  ", 0));
  CreateLogsPage(builder, kSaveFailureReportBox, L"Save reports of unsuccessful file deletions",
                 L"Useful to find out files that could not be deleted", "btnOpenFailedDeletionsFolder",
                 kOpenFailureFolderBox);
}

void TSettingsPageWindow::CreateGeneralPage(TBuilder& builder) {
  builder.Heading(L"General Options", {12, 12, kRowWidth, 16});
  builder.CheckBox(kWorkInBackgroundBox, L"Work in background from system tray (faster)",
                   {24, 34, kRowWidth, kBoxHeight});
  builder.CheckBox(kReduceMemoryBox, L"Reduce memory usage (slower)", {24, 57, kRowWidth, kBoxHeight});
  builder.Heading(L"On-Completion Events", {12, 92, kRowWidth, 16});
  builder.CheckBox(kPowerOffBox, L"Shutdown computer when finished", {24, 114, kRowWidth, kBoxHeight});
  builder.Note(L"The above option will be unchecked at the next application start", {44, 134, kRowWidth, 16});
  builder.CheckBox(kExitWhenFinishedBox, L"Exit application when finished", {24, 156, kRowWidth, kBoxHeight});
  builder.CheckBox(kBeepWhenFinishedBox, L"Play beep sound when finished", {24, 179, kRowWidth, kBoxHeight});
}

void TSettingsPageWindow::CreateDeletionMethodPage(TBuilder& builder) {
  builder.GroupBox(L" Deletion Method ", {8, 8, 400, 124});
  builder.RadioButton(kStandardDeletionButton, L"Standard file deletion", {20, 30, 370, kBoxHeight}, true);
  builder.RadioButton(kSecureDeletionButton, L"Secure file deletion (overwrite file)",
                      {20, 53, 370, kBoxHeight});
  // The combo box stands between two radio buttons but brings no WS_GROUP, so "Delete files after
  // reboot" still belongs to the group begun by the first button. The next group box has WS_GROUP
  // and ends it.
  builder.ComboBox(kWipeLevelCombo,
                   {L"One (1 Pass)", L"DoD (3 Passes)", L"NSA (7 Passes)", L"Gutmann (35 Passes)"},
                   {40, 75, 180, kEditHeight});
  builder.RadioButton(kDeleteAtRebootButton, L"Delete files after reboot", {20, 104, 370, kBoxHeight});
  builder.GroupBox(L" Additional Options ", {8, 142, 400, 74});
  builder.CheckBox(kRecurseBox, L"Recurse child directories", {20, 164, 370, kBoxHeight});
  builder.CheckBox(kSkipMainFolderBox, L"Skip files in main directory", {40, 187, 350, kBoxHeight});
}

void TSettingsPageWindow::CreateFileMatchPage(TBuilder& builder) {
  builder.Label(L"Select what type of files to delete:", {12, 12, kRowWidth, 16});
  builder.ComboBox(kFileMatchCombo,
                   {L"Delete all files", L"Delete only specific files which match wildcards"},
                   {12, 30, kListWidth, kEditHeight});
  builder.Named(kWildcardTitleLabel, builder.BoldLabel(L"Manage Wildcards:", {12, 64, kRowWidth, 16}));
  builder.ListBox(kWildcardList, {12, 82, kListWidth, 120});
  builder.Named(kWildcardHintLabel, builder.Label(kPatternInstruction, {12, 208, kRowWidth, 16}));
  builder.PatternEdit(kWildcardEdit, {12, 226, kListWidth, kEditHeight});
  builder.Button(kAddWildcardButton, L"Add", {12, 254, kButtonWidth, kButtonHeight});
  builder.Button(kRemoveWildcardButton, L"Remove",
                 {12 + kButtonWidth + 6, 254, kButtonWidth, kButtonHeight});
}

void TSettingsPageWindow::CreateAdditionalFiltersPage(TBuilder& builder) {
  builder.Label(L"Apply the following filters before deleting a file:", {12, 12, kRowWidth, 16});
  builder.GroupBox(L"", {12, 32, 420, 312});
  struct TFilterRow {
    std::string_view Filter;
    const wchar_t* Caption;
    std::string_view Spin;
    const wchar_t* Unit;
  };
  const TFilterRow rows[] = {
      {kNoFilterButton, L"Do not apply any filter", {}, nullptr},
      {kOlderThanDaysButton, L"Delete only files which are N day(s) old", kOlderThanDaysSpin, L"Day(s)"},
      {kUnmodifiedDaysButton, L"Delete only files which are unmodified in N day(s)", kUnmodifiedDaysSpin,
       L"Day(s)"},
      {kOlderThanHoursButton, L"Delete only files which are N hour(s) old", kOlderThanHoursSpin, L"Hour(s)"},
      {kLargerThanButton, L"Delete only files larger than N bytes", kLargerThanSpin, L"Byte(s)"},
      {kSmallerThanButton, L"Delete only files smaller than N bytes", kSmallerThanSpin, L"Byte(s)"},
  };
  // `top` grows by 23 after a radio button and by 29 more after a spin edit. The buttons land at
  // 46, 69, 121, 173, 225 and 277, and the last spin edit ends at 321, inside the group box's end
  // at 344. A further row would start at 329 and need a taller box.
  int top = 46;
  for (const TFilterRow& row : rows) {
    // Only the first row's button gets WS_GROUP, so all six form one group in spite of the spin
    // edits and labels between them.
    builder.RadioButton(row.Filter, row.Caption, {24, top, 390, kBoxHeight}, row.Filter == rows[0].Filter);
    top += 23;
    if (row.Spin.empty()) continue;
    builder.SpinEdit(row.Spin, {44, top, 120, kEditHeight});
    builder.Label(row.Unit, {172, top + 3, 80, 16});
    top += 29;
  }
}

void TSettingsPageWindow::CreateExclusionsPage(TBuilder& builder) {
  builder.CheckBox(kExclusionsBox, L"Exclude files that match the following wildcards:",
                   {12, 12, kRowWidth, kBoxHeight});
  builder.ListBox(kExclusionList, {12, 34, kListWidth, 150});
  builder.Label(kPatternInstruction, {12, 190, kRowWidth, 16});
  builder.PatternEdit(kExclusionEdit, {12, 208, kListWidth, kEditHeight});
  builder.Button(kAddExclusionButton, L"Add", {12, 236, kButtonWidth, kButtonHeight});
  builder.Button(kRemoveExclusionButton, L"Remove",
                 {12 + kButtonWidth + 6, 236, kButtonWidth, kButtonHeight});
}

// The Testing and Reports pages are alike: their log's box and note, the logs folder's open button,
// and its auto-open box and note.
void TSettingsPageWindow::CreateLogsPage(TBuilder& builder, std::string_view logName,
                                         const wchar_t* logCaption, const wchar_t* logNote,
                                         std::string_view openName, std::string_view autoOpenName) {
  // Runs once for each of the two sheets, so the three names must differ between the calls;
  // otherwise Named would keep only the first sheet's control.
  builder.CheckBox(logName, logCaption, {12, 12, kRowWidth, kBoxHeight});
  builder.Note(logNote, {32, 32, kRowWidth, 16});
  builder.Button(openName, L"Open Logs Folder...", {12, 60, 130, kButtonHeight});
  builder.CheckBox(autoOpenName, L"Automatically open the logs folder on completion",
                   {12, 94, kRowWidth, kBoxHeight});
  builder.Note(L"Only if the active log file is not empty", {32, 114, kRowWidth, 16});
}

// Only the address is kept, so `page` must stay alive as long as messages can reach Command.
void TSettingsPageWindow::ConnectTo(TSettingsPage& page) { FPage = &page; }

void TSettingsPageWindow::Layout() {
  // The outer page control moves first, because the inner one is fitted to the client area of the
  // Deletion sheet, which lies inside it.
  PageControl1->Move(Inset(FSheet, kBorderWidth));
  const HWND deletion = PageControl1->Page(1);
  PageControl2->Move(Inset(deletion, kBorderWidth));
}

HWND TSettingsPageWindow::Control(std::string_view name) const {
  const auto found = FControls.find(name);
  // The name has to be one that the builder entered; there is no return value for an unknown one.
  assert(found != FControls.end());
  return found->second;
}

std::string TSettingsPageWindow::NameOf(HWND control) const {
  // The map is keyed by name, so a handle takes a search through the entries. Up-down controls,
  // group boxes and unnamed labels are not in it and give the empty string, which Command takes as
  // "not handled here".
  for (const auto& [name, window] : FControls)
    if (window == control) return name;
  return std::string();
}

bool TSettingsPageWindow::Command(HWND control, int code) {
  const std::string name = NameOf(control);
  if (name.empty()) return false;
  if (!FPage) return true;
  if (name == kAddWildcardButton && code == BN_CLICKED) FPage->Button4Click();
  else if (name == kRemoveWildcardButton && code == BN_CLICKED) FPage->Button5Click();
  else if (name == kAddExclusionButton && code == BN_CLICKED) FPage->Button8Click();
  else if (name == kRemoveExclusionButton && code == BN_CLICKED) FPage->Button9Click();
  else if (FUpDowns.count(name) != 0 && code == EN_KILLFOCUS) SpinEditLeft(name);
  else if (const std::optional<TControlValue> value = UserChange(name, control, code))
    FPage->ControlChanged(name, *value);
  return true;
}

// What a control holds after the user changed it: a box clicked, an item picked, a number typed
// into a spin edit or stepped by its arrows, a text typed into an edit box, an entry selected.
// None for any other notification, or for a change the core itself made.
std::optional<TControlValue> TSettingsPageWindow::UserChange(const std::string& name, HWND control,
                                                            int code) const {
  // The codes of the kinds overlap (CBN_SELCHANGE and LBN_SELCHANGE are both 1): the class tells.
  if (code == BN_CLICKED && IsOfClass(control, WC_BUTTONW))
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (code == CBN_SELCHANGE && IsOfClass(control, WC_COMBOBOXW))
    return static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  if (code == LBN_SELCHANGE && IsOfClass(control, WC_LISTBOXW))
    return static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
  if (code != EN_CHANGE || FSettingFromCode || !IsOfClass(control, WC_EDITW)) return std::nullopt;
  if (FUpDowns.count(name) != 0) return SpinValueOf(name);
  return WindowText(control);
}

bool TSettingsPageWindow::Notify(const NMHDR& header) {
  if (header.code != TCN_SELCHANGE) return false;
  if (header.hwndFrom == PageControl1->Handle()) PageControl1->ShowCurrentPage();
  else if (header.hwndFrom == PageControl2->Handle()) PageControl2->ShowCurrentPage();
  else return false;
  return true;
}

bool TSettingsPageWindow::EnterKey(HWND target) {
  std::string_view add;
  if (target == Control(kWildcardEdit) || target == Control(kAddWildcardButton)) add = kAddWildcardButton;
  if (target == Control(kExclusionEdit) || target == Control(kAddExclusionButton)) add = kAddExclusionButton;
  if (add.empty()) return false;
  // BM_CLICK makes the button send BN_CLICKED to its parent, so Enter takes the same way as a
  // mouse click.
  SendMessageW(Control(add), BM_CLICK, 0, 0);
  return true;
}

// A value out of its range, or a text that is no number, is set right when the box loses the focus.
void TSettingsPageWindow::SpinEditLeft(std::string_view name) { SetValue(name, SpinValueOf(name)); }

void TSettingsPageWindow::ShowGeneralPage() { PageControl1->Select(0); }
