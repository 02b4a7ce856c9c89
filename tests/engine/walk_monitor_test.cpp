#include "walk_monitor.h"

#include <gtest/gtest.h>

#include "support/native_text.h"

namespace {

TEST(WalkMonitorTest, AddsTheCountsOfEveryWorker) {
  TWalkMonitor monitor(3);
  TDeleteCounters first;
  first.FilesDeleted = 5;
  first.FailedDeletions = 1;
  TDeleteCounters third;
  third.FilesDeleted = 7;
  monitor.PublishCounts(0, first);
  monitor.PublishCounts(2, third);
  third.FilesDeleted = 9;  // a later count replaces the earlier one
  monitor.PublishCounts(2, third);
  const TWalkMonitor::TSnapshot snapshot = monitor.Read();
  EXPECT_EQ(snapshot.FilesDeleted, 14u);
  EXPECT_EQ(snapshot.FailedDeletions, 1u);
}

// A deep path is kept by its end only, and never from the middle of a character.
TEST(WalkMonitorTest, KeepsTheEndOfADeepFolderWholeCharactersOnly) {
  TWalkMonitor monitor(1);
  const NativeString letter = U(u8"\u0434");  // two UTF-8 bytes, one UTF-16 unit
  NativeString path;
  for (int i = 0; i < 300; ++i) path += letter;
  path += N("/");
  monitor.PublishFolder(path);
  const NativeString kept = monitor.Read().Folder;
  EXPECT_LE(kept.size(), 256u);
  EXPECT_GE(kept.size(), 200u);
  EXPECT_EQ(kept.back(), N("/")[0]);
  EXPECT_EQ(kept.substr(0, letter.size()), letter);
}

}  // namespace
