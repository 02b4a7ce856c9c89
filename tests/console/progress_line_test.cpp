// The progress line: what it says in how many columns, that it erases what it drew, and that it
// is drawn only on a terminal and never in quiet mode.
#include "progress_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console_run.h"
#include "support/console_platform.h"
#include "support/native_text.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

struct TTextCase {
  const char* Label;
  std::uint64_t Deleted;
  std::uint64_t Failed;
  std::uint32_t ElapsedMs;
  NativeString Folder;
  unsigned Columns;
  NativeString Text;
};

class ProgressTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ProgressTextTest, FitsTheTerminal) {
  const TTextCase& row = GetParam();
  const TWalkMonitor::TSnapshot snapshot{row.Deleted, row.Failed, row.Folder};
  EXPECT_EQ(ProgressText(snapshot, row.ElapsedMs, row.Columns), row.Text);
}

// The text fills at most one column less than given: at 50 columns the counts and their gap take
// 36, leaving 13 for three dots and ten characters of the folder. Zero time counts as one
// millisecond, so 7 files read 7000 files/s.
const TTextCase kTextCases[] = {
    {"CountsRateAndFolder", 1234, 5, 2000, N("/data/T/3/"), 80,
     N("Deleted: 1234  Failed: 5  617 files/s  /data/T/3/")},
    {"NoTimeYet", 7, 0, 0, N("/t/"), 80, N("Deleted: 7  Failed: 0  7000 files/s  /t/")},
    {"FolderCutAtTheFront", 10, 0, 1000, N("/home/user/projects/build/objects/"), 50,
     N("Deleted: 10  Failed: 0  10 files/s  ...d/objects/")},
    {"NoRoomForTheFolder", 10, 0, 1000, N("/home/user/"), 40, N("Deleted: 10  Failed: 0  10 files/s")},
    {"NarrowTerminalCutsTheCounts", 123456, 0, 1000, N("/x/"), 20, N("Deleted: 123456  Fa")},
    {"ControlCharactersShowAsQuestionMarks", 1, 0, 1000, N("/a\x1b]0;title\x07/b\n/"), 80,
     N("Deleted: 1  Failed: 0  1 files/s  /a?]0;title?/b?/")},
    {"OtherScriptsCountTwoColumnsAtMost", 1, 0, 1000, U(u8"/Документы/"), 46,
     N("Deleted: 1  Failed: 0  1 files/s  ...") + U(u8"нты/")},
#if !defined(_WIN32)
    {"ByteThatIsNoCharacter", 1, 0, 1000, N("/a\xff/\xc2\x9b/"), 80,
     N("Deleted: 1  Failed: 0  1 files/s  /a?/?/")},
#endif
};

INSTANTIATE_TEST_SUITE_P(Lines, ProgressTextTest, ::testing::ValuesIn(kTextCases), TRowLabel());

TEST(ProgressLineTest, ErasesWhatItDrewAndWritesNoLineBreak) {
  TTempTree tree;
  TConsolePlatform os(tree.Root());
  TWalkMonitor monitor(2);
  TDeleteCounters counters;
  counters.FilesDeleted = 40;
  monitor.PublishCounts(1, counters);
  monitor.PublishFolder(N("/some/folder/"));
  TStandardStreams streams(os);
  TProgressLine line(os, streams, monitor, 80);
  line.Draw();
  line.Stop();
  ASSERT_GT(os.Err.size(), 2u);
  EXPECT_EQ(os.Err.rfind("\rDeleted: 40  Failed: 0  ", 0), 0u) << os.Err;
  EXPECT_NE(os.Err.find("/some/folder/"), std::string::npos);
  const std::size_t drawn = os.Err.find('\r', 1);  // the timer may have drawn again meanwhile
  std::string erase = "\r";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on `+`
  erase.append(drawn - 1, ' ').append("\r");
  EXPECT_EQ(os.Err.substr(os.Err.size() - erase.size()), erase);
  EXPECT_EQ(os.Err.find('\n'), std::string::npos);
  EXPECT_EQ(os.Out, "");
}

class ConsoleProgressTest : public ::testing::Test {
protected:
  void SetUp() override {
    FOldDirectory = std::filesystem::current_path();
    Tree.MakeFolder("cwd");
    std::filesystem::current_path(Tree.FsPath("cwd"));
    // Ten files in each of five folders; i = 7 gives root/d2/f7.
    for (int i = 0; i < 50; ++i) Tree.WriteFile("root/d" + std::to_string(i % 5) + "/f" + std::to_string(i));
    Os.Columns = 80;
  }
  void TearDown() override { std::filesystem::current_path(FOldDirectory); }

  TTempTree Tree;
  // Must be declared after Tree, because its initialiser uses Tree's path.
  TConsolePlatform Os{Tree.Path("data") + kPathSeparator};

private:
  std::filesystem::path FOldDirectory;
};

TEST_F(ConsoleProgressTest, QuietRunOnATerminalDrawsNothing) {
  EXPECT_EQ(RunConsole(Os, {N("/path"), Tree.Path("root"), N("/r"), N("/q")}), ecSuccess);
  EXPECT_EQ(Os.Err, "");
  EXPECT_EQ(Os.Out, "");
}

// However often the timer drew, the line is gone before the summary, which is unchanged.
TEST_F(ConsoleProgressTest, LineOnATerminalIsGoneBeforeTheSummary) {
  EXPECT_EQ(RunConsole(Os, {N("/path"), Tree.Path("root"), N("/r")}), ecSuccess);
  EXPECT_FALSE(Tree.Exists("root"));
  EXPECT_NE(Os.Out.find("Files Deleted: (50)"), std::string::npos);
  EXPECT_EQ(Os.Err.find('\n'), std::string::npos);
  // A short run can end before the timer has drawn, so an empty stream passes too.
  EXPECT_TRUE(Os.Err.empty() || Os.Err.back() == '\r') << Os.Err;
}

}  // namespace
