// The About box TFrmAbout: the product's name, version and links, made once and shown modally
// again and again.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "controls.h"
#include "platform/platform.h"
#include "views.h"

class TFrmAbout : public TAboutView {
public:
  struct TActions {
    std::function<void(const NativeString& address)> OpenWebAddress;
    std::function<void()> OpenEula;
  };

  // `webAddress` is the maker's web page; the two social pages lie under it. The box opens
  // nothing itself: `actions` do.
  TFrmAbout(HWND owner, const NativeString& webAddress, TActions actions);
  ~TFrmAbout() override;
  TFrmAbout(const TFrmAbout&) = delete;
  TFrmAbout& operator=(const TFrmAbout&) = delete;

  HWND Handle() const { return FHandle; }
  // Label1 to Label4, Image1, imgFacebookLike and imgTweet.
  HWND Control(std::string_view name) const;

  // TAboutView
  bool Showing() const override { return FShowing; }
  void ShowCentredOnOwner() override;
  void ShowInOwnPlace() override;
  void BringForward() override;

  NativeString HomepageUrl() const { return FWebAddress; }
  NativeString LikePageUrl() const;
  NativeString SharePageUrl() const;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  HWND NewLabel(const char* name, const std::wstring& text, int top, HFONT font);
  void Clicked(HWND control);
  void MoveCentredIn(const RECT& area);
  void ShowModal();

  NativeString FWebAddress;
  TActions FActions;
  HWND FHandle = nullptr;
  TFont FTextFont;
  TFont FBoldFont;
  TFont FTitleFont;
  TFont FLinkFont;
  HWND FHints = nullptr;
  std::map<std::string, HWND, std::less<>> FControls;
  bool FShownBefore = false;
  bool FShowing = false;
};
