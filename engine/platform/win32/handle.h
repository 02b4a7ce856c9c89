// Move-only owners of a Windows file handle and of a find handle.
#pragma once

#include <windows.h>

#include <utility>

// Closes the handle it holds when destroyed, closed or assigned another; the closer type picks the
// Windows call, keeping file and find handles distinct types.
template <typename TCloser>
class TOwnedHandle {
public:
  explicit TOwnedHandle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : FHandle(handle) {}
  TOwnedHandle(TOwnedHandle&& other) noexcept  // copies are thereby deleted
      : FHandle(std::exchange(other.FHandle, INVALID_HANDLE_VALUE)) {}
  TOwnedHandle& operator=(TOwnedHandle&& other) noexcept {
    // Without this test a self-move would close the handle and leave the owner empty.
    if (this != &other) {
      Close();
      FHandle = std::exchange(other.FHandle, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  ~TOwnedHandle() { Close(); }

  HANDLE Get() const noexcept { return FHandle; }
  // Some Windows calls fail with INVALID_HANDLE_VALUE, others with null; neither reaches the
  // closer.
  bool IsOpen() const noexcept { return FHandle != INVALID_HANDLE_VALUE && FHandle != nullptr; }
  void Close() noexcept {
    if (IsOpen()) TCloser::Close(FHandle);
    // Makes a second Close, or the destructor after it, do nothing.
    FHandle = INVALID_HANDLE_VALUE;
  }

private:
  HANDLE FHandle;
};

struct TFileCloser {
  static void Close(HANDLE handle) noexcept { ::CloseHandle(handle); }
};

// A search handle must end with FindClose, not CloseHandle.
struct TFindCloser {
  static void Close(HANDLE handle) noexcept { ::FindClose(handle); }
};

using THandle = TOwnedHandle<TFileCloser>;      // CreateFileW
using TFindHandle = TOwnedHandle<TFindCloser>;  // FindFirstFileW
