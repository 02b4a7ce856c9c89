#include "desktop_visitor.h"

#include <gtest/gtest.h>

#include "support/native_text.h"

namespace {

// Two workers' records added up as the walk adds them, then to the batch's lists: a path that
// failed on both keeps the place where it first failed and takes the time it last failed, as
// one list kept across the workers would.
TEST(DesktopRecordsTest, FailedListKeepsOneEntryPerPathAcrossWorkers) {
  TWalkRecords first{TDeleteCounters{.FoldersProcessed = 0}};
  first.Failures = {{N("/t/a"), 5, N("t1")}, {N("/t/b"), 5, N("t2")}};
  first.Simulated = {N("/t/s"), N("/t/u")};
  TWalkRecords second{TDeleteCounters{.FoldersProcessed = 0}};
  second.Failures = {{N("/t/c"), 5, N("t3")}, {N("/t/a"), 13, N("t4")}};
  second.Simulated = {N("/t/s")};
  TWalkRecords walked;
  walked += std::move(first);
  walked += std::move(second);

  TDesktopRecords lists;
  lists.Failed.Set(N("/t/b"), N("t0"));  // from an earlier folder of the batch
  lists.Add(walked);
  ASSERT_EQ(lists.Failed.Count(), 3u);
  EXPECT_EQ(lists.Failed.Entries()[0].Path, N("/t/b"));
  EXPECT_EQ(lists.Failed.Entries()[0].TimeText, N("t2"));
  EXPECT_EQ(lists.Failed.Entries()[1].Path, N("/t/a"));
  EXPECT_EQ(lists.Failed.Entries()[1].TimeText, N("t4"));
  EXPECT_EQ(lists.Failed.Entries()[2].Path, N("/t/c"));
  EXPECT_EQ(lists.Simulated.Paths(), (std::vector<NativeString>{N("/t/s"), N("/t/u")}));
}

}  // namespace
