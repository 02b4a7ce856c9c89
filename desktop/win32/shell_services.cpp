/*
 * Supplies the program's desktop services from the Windows shell: DefaultDesktopServices fills a
 * TDesktopServices with these functions, and web addresses and paths alike go to ShellOpen, which
 * leaves the choice of program to the shell.
 */
#include "shell_services.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include "product.h"
#include "utf8_text.h"

bool BrowseForFolder(const NativeString& title, NativeString& folder) {
  wchar_t displayName[MAX_PATH + 1] = {};
  BROWSEINFOW browse{};
  browse.hwndOwner = GetActiveWindow();
  browse.pszDisplayName = displayName;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  const HRESULT ole = OleInitialize(nullptr);
  bool chosen = false;
  if (LPITEMIDLIST item = SHBrowseForFolderW(&browse)) {
    wchar_t path[MAX_PATH + 1] = {};
    chosen = SHGetPathFromIDListW(item, path) != FALSE;
    // `folder` is written only on success, so a cancelled dialog leaves the caller's value
    // unchanged.
    if (chosen) folder = path;
    CoTaskMemFree(item);
  }
  // Each successful OleInitialize, S_FALSE included, needs its own OleUninitialize; a failed one
  // must not be paired.
  if (SUCCEEDED(ole)) OleUninitialize();
  return chosen;
}

void ShellOpen(const NativeString& what) {
  ShellExecuteW(nullptr, L"open", what.c_str(), nullptr, nullptr, SW_SHOW);
}

TDesktopServices DefaultDesktopServices(TPlatform& os) {
  TDesktopServices services;
  services.Paths = DefaultDesktopPaths(os);
  services.BrowseForFolder = BrowseForFolder;
  services.OpenWebAddress = ShellOpen;
  services.OpenPath = ShellOpen;
  services.Beep = [] { MessageBeep(0); };
  services.ShowMessage = [](const NativeString& text) {
    const NativeString product = NativeFromUtf8(kProductName);
    MessageBoxW(GetActiveWindow(), text.c_str(), product.c_str(), MB_OK | MB_ICONWARNING);
  };
  return services;
}
