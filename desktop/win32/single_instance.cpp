#include "single_instance.h"

#include <sddl.h>

#include <cstdint>
#include <vector>

#include "ascii_text.h"
#include "main_window.h"

namespace {

// Generous: the running window answers from its message loop, also from a batch's pump, and
// under wine a window's start-up may take seconds.
constexpr DWORD kStartWaitMs = 30000;
constexpr UINT kAnswerWaitMs = 30000;

// The user's SID as text; empty when the token cannot be read (the session still separates).
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  std::wstring text;
  wchar_t* sid = nullptr;
  if (size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
    text = sid;
    LocalFree(sid);
  }
  CloseHandle(token);
  return text;
}

// FNV-1a over the path's code units, ASCII letter case folded as Windows names compare.
std::uint64_t PathHash(const std::wstring& path) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (wchar_t unit : path) {
    hash ^= static_cast<std::uint16_t>(AsciiUpper(unit));
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

// A TForm1 of another program, or of another copy of this one, lacks the mark.
HWND InstanceWindow(const std::wstring& name) {
  for (HWND window = FindWindowExW(nullptr, nullptr, TForm1::kClassName, nullptr); window;
       window = FindWindowExW(nullptr, window, TForm1::kClassName, nullptr))
    if (GetPropW(window, name.c_str())) return window;
  return nullptr;
}

std::wstring InstanceName(const std::wstring& programPath) {
  wchar_t hash[17];
  swprintf(hash, 17, L"%016llx", static_cast<unsigned long long>(PathHash(programPath)));
  return L"Local\\Quellix-" + UserSid() + L"-" + hash;
}

TInstanceMutex::TInstanceMutex(const std::wstring& name) : FName(name) {
  FMutex = CreateMutexW(nullptr, TRUE, name.c_str());
  if (!FMutex) return;
  if (GetLastError() != ERROR_ALREADY_EXISTS) {
    FOwned = true;
    return;
  }
  switch (WaitForSingleObject(FMutex, kStartWaitMs)) {
    case WAIT_OBJECT_0:
      FOwned = true;
      FFirst = false;
      break;
    case WAIT_ABANDONED:  // the instance ended before its window was up
      FOwned = true;
      break;
    default:
      FFirst = false;
  }
}

TInstanceMutex::~TInstanceMutex() {
  Release();
  if (FMutex) CloseHandle(FMutex);
}

THandOverResult TInstanceMutex::HandOver(const std::string& message) {
  const HWND window = InstanceWindow(FName);
  Release();
  if (!window) return hoNoInstance;
  // The user started this process, so it may give the window the right to come to the front.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  COPYDATASTRUCT data{kHandOverCopyData, static_cast<DWORD>(message.size()),
                      const_cast<char*>(message.data())};
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                           kAnswerWaitMs, &answer))
    return hoNoInstance;
  if (answer == static_cast<DWORD_PTR>(kHandOverQueued)) return hoQueued;
  return answer == static_cast<DWORD_PTR>(kHandOverRefused) ? hoRefused : hoNoInstance;
}

void TInstanceMutex::Lead(HWND window) {
  SetPropW(window, FName.c_str(), reinterpret_cast<HANDLE>(1));
  Release();
}

void TInstanceMutex::Release() {
  if (FOwned) ReleaseMutex(FMutex);
  FOwned = false;
}
