// Standard output and standard error as the console writes them: every write checked, and the
// first failure of each stream kept for the end of the run, as careful command-line tools report
// a write error once, at the end.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

class TStandardStreams {
public:
  explicit TStandardStreams(TPlatform& os) : FOs(os) {}

  // Once a stream has failed nothing more is written to it: a list cut short by a full disk
  // ends where the disk filled, and no later line that happens to fit hides the gap. Any thread
  // may write.
  void WriteOutput(const NativeString& text) { Write(text, &TPlatform::WriteStandardOutput, FOutput); }
  void WriteError(const NativeString& text) { Write(text, &TPlatform::WriteStandardError, FError); }

  // Ok, or the code of the stream's first failed write.
  TStatus OutputStatus() const { return StatusOf(FOutput); }
  TStatus ErrorStatus() const { return StatusOf(FError); }

private:
  using TWrite = TStatus (TPlatform::*)(const NativeString&);
  void Write(const NativeString& text, TWrite write, std::atomic<std::uint32_t>& failure);
  static TStatus StatusOf(const std::atomic<std::uint32_t>& failure);

  TPlatform& FOs;
  std::atomic<std::uint32_t> FOutput{0};  // 0 while every write went out
  std::atomic<std::uint32_t> FError{0};
};
