/*
 * Checks how a path becomes a systemd-tmpfiles removal line, and how deletion at reboot gathers
 * such lines in a schedule file. The table-driven tests compare the text of single lines, with no
 * file touched. The fixture tests then schedule real files in a temporary tree and read the
 * schedule back. Where systemd-tmpfiles is installed, others hand it the lines and look at which
 * files are left, so the quoting is judged by the program that reads it; elsewhere they are
 * skipped.
 */
#include "platform/posix/tmpfiles_schedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "delete_one_file.h"
#include "platform/posix/posix_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"

namespace {

struct TLineCase {
  const char* Label;
  std::string Path;
  // Holds nullopt when the path must be refused, which is different from an empty line.
  std::optional<std::string> Line;
};

class TmpfilesLineTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(TmpfilesLineTest, QuotesThePathOrRefusesIt) {
  EXPECT_EQ(TmpfilesRemovalLine(GetParam().Path), GetParam().Line);
}

// Accepted paths come out between double quotes with each percent sign doubled, since a single one
// starts a specifier: /a/100% becomes /a/100%%. Glob characters and an opening brace are refused
// even alone, while a lone closing brace is kept. The two long rows sit on either side of the
// limit: a slash and 4094 letters make 4095 bytes and pass, one more letter is refused. The
// Backslash row holds a real backslash followed by n; the Newline row holds a real line break,
// which would otherwise start a second removal line.
INSTANTIATE_TEST_SUITE_P(Paths, TmpfilesLineTest, ::testing::Values(
    TLineCase{"Plain", "/a/b.txt", "r! \"/a/b.txt\"\n"},
    TLineCase{"Blanks", "/a/ b c ", "r! \"/a/ b c \"\n"},
    TLineCase{"PercentDoubled", "/a/100%", "r! \"/a/100%%\"\n"},
    TLineCase{"SingleQuoteKept", "/a/it's", "r! \"/a/it's\"\n"},
    TLineCase{"Utf8Kept", "/a/\xc3\xa9t\xc3\xa9", "r! \"/a/\xc3\xa9t\xc3\xa9\"\n"},
    TLineCase{"Star", "/a/*", std::nullopt},
    TLineCase{"Question", "/a/?", std::nullopt},
    TLineCase{"Bracket", "/a/[x]", std::nullopt},
    TLineCase{"BraceAlternatives", "/a/{b,c}", std::nullopt},
    TLineCase{"BraceAlone", "/a/{", std::nullopt},
    TLineCase{"ClosingBraceKept", "/a/b}", "r! \"/a/b}\"\n"},
    TLineCase{"LongestTmpfilesReads", "/" + std::string(4094, 'a'),
              "r! \"/" + std::string(4094, 'a') + "\"\n"},
    TLineCase{"LongerThanTmpfilesReads", "/" + std::string(4095, 'a'), std::nullopt},
    TLineCase{"Quote", "/a/\"x", std::nullopt},
    TLineCase{"Backslash", "/a/x\\ny", std::nullopt},
    TLineCase{"Newline", "/a/x\nr! /", std::nullopt},
    TLineCase{"Tab", "/a/x\ty", std::nullopt},
    TLineCase{"Delete", "/a/x\x7fy", std::nullopt},
    TLineCase{"InvalidUtf8", "/a/\xff", std::nullopt},
    TLineCase{"TruncatedUtf8", "/a/\xc3", std::nullopt},
    TLineCase{"Relative", "a/b", std::nullopt},
    TLineCase{"Empty", "", std::nullopt}),
    TRowLabel());

bool HasSystemdTmpfiles() {
  return std::system("command -v systemd-tmpfiles >/dev/null 2>&1") == 0;
}

// Runs systemd-tmpfiles on `lines` as it would run at boot.
int RunBootRemoval(const TTempTree& tree, const std::string& lines) {
  // The file sits at the top of the tree, outside the folder whose names are compared afterwards.
  tree.WriteFile("removal.conf", lines);
  const std::string command =
      "systemd-tmpfiles --remove --boot '" + tree.Path("removal.conf") + "' >/dev/null 2>&1";
  return std::system(command.c_str());
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Every pair of the pieces that quoting, specifiers, globs or line breaks could misread, around
// one letter: a line read wrongly keeps its file, or removes another one.
std::vector<std::string> GeneratedNames() {
  const std::vector<std::string> pieces = {" ", "\t", "%", "%h", "'", "\"", "\\", "*", "?", "[",
                                           "]", "{", "}", ",", "#", "!", "~", "$", ";", "=",
                                           "\xc3\xa9", "\xff", "\x7f", "\n"};
  // The 24 pieces give 24 * 24 = 576 different names, since no piece contains the letter n.
  std::vector<std::string> names;
  for (const std::string& first : pieces)
    for (const std::string& last : pieces) names.push_back(first + "n" + last);
  // If braces were expanded, this name would remove the files a and b instead of itself.
  names.push_back("{a,b}");
  return names;
}

class TmpfilesScheduleTest : public ::testing::Test {
protected:
  // Takes the path relative to the tree. A result of drDeleted means here that the removal was
  // scheduled; the file itself stays until boot.
  TDeleteResult Schedule(TPlatform& os, const std::string& relative) {
    return DeleteOneFile(os, RefTo(Tree.Path(relative)), TDeleteWay{dmAtReboot});
  }
  TTempTree Tree;
};

TEST_F(TmpfilesScheduleTest, ScheduleFileRemovesItselfFirstThenEachFile) {
  const std::string folder = Tree.Path("tmpfiles.d");
  std::unique_ptr<TPlatform> os = MakePosixPlatform({folder, true});
  // The names matter, not the contents: the second has both a blank and a percent sign to be
  // escaped.
  Tree.WriteFile("data/a.txt");
  Tree.WriteFile("data/b 100%.txt");
  EXPECT_EQ(Schedule(*os, "data/a.txt"), drDeleted);
  EXPECT_EQ(Schedule(*os, "data/b 100%.txt"), drDeleted);
  EXPECT_TRUE(Tree.Exists("data/a.txt"));
  // The schedule's own line is written once, with the first file; the second call only appends.
  // Comparing the whole text also catches a repeated or reordered line.
  const std::string self = folder + "/" + kTmpfilesScheduleName;
  EXPECT_EQ(Tree.Read(std::string("tmpfiles.d/") + kTmpfilesScheduleName),
            "r! \"" + self + "\"\n" +
            "r! \"" + Tree.Path("data/a.txt") + "\"\n" +
            "r! \"" + Tree.Path("data/b 100%%.txt") + "\"\n");
}

TEST_F(TmpfilesScheduleTest, RefusedWithoutSystemdOrForAnUnsafeName) {
  Tree.WriteFile("data/a.txt");
  Tree.WriteFile("data/glob*.txt");
  // The second value says whether systemd is there; without it even a plain name is refused.
  std::unique_ptr<TPlatform> noSystemd = MakePosixPlatform({Tree.Path("t"), false});
  EXPECT_EQ(Schedule(*noSystemd, "data/a.txt"), drFailed);
  std::unique_ptr<TPlatform> os = MakePosixPlatform({Tree.Path("t"), true});
  EXPECT_EQ(Schedule(*os, "data/glob*.txt"), drFailed);
  // Both platforms share the folder t, so this shows that neither refusal left a schedule behind.
  EXPECT_FALSE(Tree.Exists("t/" + std::string(kTmpfilesScheduleName)));
}

TEST_F(TmpfilesScheduleTest, SystemdTmpfilesRemovesExactlyTheScheduledFilesAtBoot) {
  if (std::system("command -v systemd-tmpfiles >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "systemd-tmpfiles is not installed";
  const std::string folder = Tree.Path("tmpfiles.d");
  std::unique_ptr<TPlatform> os = MakePosixPlatform({folder, true});
  // The last two are never scheduled; go.txt.bak would disappear if go.txt were matched as a
  // prefix.
  for (const char* name : {"go.txt", " go blank ", "go 50%.txt", "stay.txt", "go.txt.bak"})
    Tree.WriteFile(std::string("data/") + name);
  for (const char* name : {"go.txt", " go blank ", "go 50%.txt"})
    ASSERT_EQ(Schedule(*os, std::string("data/") + name), drDeleted);
  const std::string command = "systemd-tmpfiles --remove --boot '" + folder + "/" +
                              kTmpfilesScheduleName + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_FALSE(Tree.Exists("data/go.txt"));
  EXPECT_FALSE(Tree.Exists("data/ go blank "));
  EXPECT_FALSE(Tree.Exists("data/go 50%.txt"));
  EXPECT_TRUE(Tree.Exists("data/stay.txt"));
  EXPECT_TRUE(Tree.Exists("data/go.txt.bak"));
  // The schedule's first line names the schedule itself, so it does not run again at the next
  // boot.
  EXPECT_FALSE(Tree.Exists(std::string("tmpfiles.d/") + kTmpfilesScheduleName));
}

TEST_F(TmpfilesScheduleTest, SystemdTmpfilesRemovesExactlyTheGeneratedNamesGivenIt) {
  if (!HasSystemdTmpfiles()) GTEST_SKIP() << "systemd-tmpfiles is not installed";
  std::set<std::string> kept = {"a", "b", "n"};  // what a misread line would hit
  for (const std::string& name : kept) Tree.WriteFile("gen/" + name);
  std::string lines;
  std::size_t scheduled = 0;
  for (const std::string& name : GeneratedNames()) {
    Tree.WriteFile("gen/" + name);
    const std::optional<std::string> line = TmpfilesRemovalLine(Tree.Path("gen/" + name));
    if (line) {
      lines += *line;
      ++scheduled;
    } else {
      // A refused name gets no line, so its file has to survive the run.
      kept.insert(name);
    }
  }
  // Without this, refusing every name would pass, as nothing would be removed and everything
  // expected to stay.
  ASSERT_GT(scheduled, 100u);
  ASSERT_EQ(RunBootRemoval(Tree, lines), 0);
  // Equality of the sets catches both a scheduled file that stayed and another that was removed.
  EXPECT_EQ(NamesIn(Tree.FsPath("gen")), kept);
}

TEST_F(TmpfilesScheduleTest, SystemdTmpfilesRemovesAFileAtTheLongestPathAccepted) {
  if (!HasSystemdTmpfiles()) GTEST_SKIP() << "systemd-tmpfiles is not installed";
  std::string relative = "deep";
  while (Tree.Path(relative).size() + 250 < 4095) relative += "/" + std::string(200, 'd');
  // The loop adds 201 bytes at a time and stops at 3845 to 4045 bytes. The last name then fills up
  // to exactly 4095 with 249 to 49 letters, after one byte for the slash, and so stays under the
  // 255-byte limit for a name.
  relative += "/" + std::string(4095 - Tree.Path(relative).size() - 1, 'f');
  Tree.WriteFile(relative);
  ASSERT_EQ(Tree.Path(relative).size(), 4095u);
  const std::optional<std::string> line = TmpfilesRemovalLine(Tree.Path(relative));
  ASSERT_TRUE(line);
  ASSERT_EQ(RunBootRemoval(Tree, *line), 0);
  EXPECT_FALSE(Tree.Exists(relative));
}

}  // namespace
