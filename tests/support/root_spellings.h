// Ways to name the root of the file system that the programs must refuse to empty: POSIX "/" in
// several spellings and through a link made inside `tree`; the Windows system drive's root.
// Tests only ask whether these are refused: none may ever walk one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ascii_text.h"
#include "support/native_text.h"
#include "support/temp_tree.h"

inline std::vector<NativeString> MakeRootSpellings(const TTempTree& tree) {
#if defined(_WIN32)
  (void)tree;
  const wchar_t* drive = ::_wgetenv(L"SystemDrive");  // "C:"
  const NativeString d = drive != nullptr ? drive : L"C:";
  return {d + L"\\", d + L"/", AsciiLowerText(d) + L"\\", d + L"\\.", d + L"\\Windows\\..",
          d + L"\\\\", L"\\\\?\\" + d + L"\\"};
#else
  std::filesystem::create_directory_symlink("/", tree.FsPath("up"));
  return {"/", "//", "///", "/.", "/./", "/tmp/..", tree.Root() + "../../../../../../../..",
          tree.Path("up"), tree.Path("up") + "/"};
#endif
}

// Folders whose identity cannot be read, which the root check must never call "not the root":
// one that is missing, and on Windows the system drive's volume device ("\\?\C:", no backslash).
inline std::vector<NativeString> UnopenableFolderSpellings(const TTempTree& tree) {
#if defined(_WIN32)
  const wchar_t* drive = ::_wgetenv(L"SystemDrive");
  return {tree.Path("missing"), L"\\\\?\\" + NativeString(drive != nullptr ? drive : L"C:")};
#else
  return {tree.Path("missing")};
#endif
}
