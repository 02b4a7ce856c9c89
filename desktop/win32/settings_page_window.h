// The "  Settings  " page in Win32 controls: its nested page controls and every control, each
// known by its name. What the controls mean, and what a change of one does to another, is the
// core's (settings_page.h); this page reports each change a user makes to it.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_control.h"
#include "views.h"

class TSettingsPage;

struct TSettingsPageFonts {
  HFONT Text;
  HFONT Bold;
  HFONT Underlined;
};

// The controls by their names (control_names.h), the wildcard editor's two labels too. A spin
// edit is its edit box and up-down control under one name.
class TSettingsPageWindow : public TSettingsView {
public:
  // Builds every control on `sheet` (TabSheet2) in creation order, each with its caption; the
  // core shows their state. The page's hints go to `hints`.
  TSettingsPageWindow(HWND sheet, const TSettingsPageFonts& fonts, HWND hints);
  ~TSettingsPageWindow() override;

  // From now on what a control holds after a user's change reaches `page`.
  void ConnectTo(TSettingsPage& page);
  // The window's WM_COMMAND and WM_NOTIFY for the page's controls; false for other controls.
  bool Command(HWND control, int code);
  bool Notify(const NMHDR& header);
  // Enter in an edit box or on its Add button presses that Add button; false for other keys.
  bool EnterKey(HWND target);
  // Fits the page controls to TabSheet2 after it moved.
  void Layout();

  // The control of that name; a spin edit's edit box.
  HWND Control(std::string_view name) const;

  void SetChecked(std::string_view name, bool checked) override;
  void SetItemIndex(std::string_view name, int index) override;
  void SetValue(std::string_view name, int value) override;
  void InsertItem(std::string_view name, int index, const NativeString& text) override;
  void DeleteItem(std::string_view name, int index) override;
  void ClearSelection(std::string_view name) override;
  void SetText(std::string_view name, const NativeString& text) override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void SetVisible(std::string_view name, bool visible) override;
  void ShowGeneralPage() override;

private:
  class TBuilder;

  void CreatePages(TBuilder& builder, HFONT font);
  void CreateGeneralPage(TBuilder& builder);
  void CreateDeletionMethodPage(TBuilder& builder);
  void CreateFileMatchPage(TBuilder& builder);
  void CreateAdditionalFiltersPage(TBuilder& builder);
  void CreateExclusionsPage(TBuilder& builder);
  void CreateLogsPage(TBuilder& builder, std::string_view logName, const wchar_t* logCaption,
                      const wchar_t* logNote, std::string_view openName, std::string_view autoOpenName);
  std::string NameOf(HWND control) const;
  std::optional<TControlValue> UserChange(const std::string& name, HWND control, int code) const;
  // A spin edit's text as its value: an integer, brought into the range; else the lower bound.
  int SpinValueOf(std::string_view name) const;
  void SpinEditLeft(std::string_view name);

  HWND FSheet;
  std::unique_ptr<TPageControl> PageControl1;
  std::unique_ptr<TPageControl> PageControl2;
  std::map<std::string, HWND, std::less<>> FControls;
  std::map<std::string, HWND, std::less<>> FUpDowns;  // the spin edits' up-down controls
  TSettingsPage* FPage = nullptr;
  bool FSettingFromCode = false;  // an edit box's EN_CHANGE then is no user's
};
