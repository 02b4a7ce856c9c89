// The folders a start of the program names, and the message in which a later start hands them to
// the window already running. The faces carry the message's bytes (a local socket on Linux,
// WM_COPYDATA on Windows); only this file reads or writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// The parameters after the program's path, each as the running window must be told it: its
// current folders are not this process's (TPlatform::AbsolutePath). An empty parameter, or one
// that cannot be made absolute, names nothing and is left out.
std::vector<NativeString> StartFolders(TPlatform& os, const std::vector<NativeString>& parameters);

// "QXHO", the length of what follows (4 bytes, little-endian), then for each folder its length
// in code units (4 bytes) and its code units as stored (POSIX one byte each, Windows two,
// little-endian): every name comes over exactly, line feeds, blanks and invalid text included.
std::string FolderHandOverMessage(const std::vector<NativeString>& folders);

enum THandOverRead { hrIncomplete, hrInvalid, hrComplete };

struct TFolderHandOver {
  THandOverRead Read = hrIncomplete;
  std::vector<NativeString> Folders;  // when complete
};

// The message at the start of `bytes`: complete, still arriving (a stream gives it in pieces), or
// invalid (another format, lengths that do not add up, bytes after it, more than
// kMaxHandOverBytes), and then it never becomes valid.
TFolderHandOver ReadFolderHandOver(std::string_view bytes);

// Far beyond any command line (Windows allows 32,767 characters), so a reader keeps no more.
inline constexpr std::size_t kMaxHandOverBytes = std::size_t{1} << 20;

// The running window's one-byte answer.
inline constexpr char kHandOverQueued = 'Q';   // queued as a drop would be (maybe nothing)
inline constexpr char kHandOverRefused = 'R';  // a batch runs: nothing was queued

// What became of a later start's hand-over. hoNoInstance: none runs, or it gave no answer; the
// start then shows a window of its own.
enum THandOverResult { hoNoInstance, hoQueued, hoRefused };

// What the later start tells the user when the running window refused its folders.
NativeString HandOverRefusal();
