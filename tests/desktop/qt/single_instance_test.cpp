// One window in the session, with real `quellix` processes: a second start keeps the first one's
// window, and an instance that crashed leaves a socket that the next start takes over. Each test
// has a runtime folder of its own ($XDG_RUNTIME_DIR), so its instance is its own whatever else
// runs at the same time.
#include "single_instance.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "quellix_process.h"
#include "support/temp_tree.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
  // The instance answers a later start that names nothing.
  bool InstanceAnswers() const { return HandOverToInstance(FName, FolderHandOverMessage({})) == hoQueued; }

  TTempTree FTree;
  QString FName = MakeSessionIn(FTree);
};

TEST_F(SingleInstanceTest, TwoRealStartsKeepOneWindowAndACrashedOnesSocketIsTakenOver) {
  for (const char* folder : {"a", "b", "c"}) FTree.MakeFolder(folder);
  TQuellixProcess first(FTree, {FTree.Path("a")});
  ASSERT_TRUE(WaitFor([this] { return InstanceAnswers(); }));
  TQuellixProcess second(FTree, {FTree.Path("b"), FTree.Path("c")});
  EXPECT_EQ(second.Exit(), 0);
  EXPECT_TRUE(first.Running());

  first.Crash();
  ASSERT_TRUE(QFileInfo::exists(FName));  // the socket a crash leaves
  EXPECT_FALSE(InstanceAnswers());
  TQuellixProcess next(FTree, {"a", "b"});
  ASSERT_TRUE(WaitFor([this] { return InstanceAnswers(); }));
  EXPECT_TRUE(next.Running());
}

}  // namespace
