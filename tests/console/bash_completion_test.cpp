// The bash completion offers what the parser reads: "/path" and the answering spellings first,
// the table's and the answering ones after the folder, nothing where a number is due, and only
// folders after /path.
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_tree.h"

namespace {

class BashCompletionTest : public ::testing::Test {
protected:
  // What bash offers for the last of `words` (the command line so far, the program first), in
  // the tree's root as the current folder. The words reach bash as data, never as script text.
  std::vector<std::string> Complete(const std::vector<std::string>& words) {
    const std::string wordsFile = Tree.FsPath("words").string();
    std::ofstream(wordsFile, std::ios::binary) << Joined(words);
    const std::string script =
        "source '" QUELLIX_BASH_COMPLETION "' && cd '" + Tree.FsPath("tree").string() +
        "' && mapfile -d '' COMP_WORDS < '" + wordsFile +
        "' && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _quellixcmd &&"
        " for offered in \"${COMPREPLY[@]}\"; do printf '%s\\0' \"$offered\"; done";
    const std::string command = "bash '" + ScriptFile(script) + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      ADD_FAILURE() << "bash cannot be started";
      return {};
    }
    std::string output;
    for (int c; (c = std::fgetc(pipe)) != EOF;) output.push_back(static_cast<char>(c));
    EXPECT_EQ(::pclose(pipe), 0) << script;
    std::vector<std::string> offered;
    for (std::size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
      offered.push_back(output.substr(start, end - start));
    std::sort(offered.begin(), offered.end());
    return offered;
  }

  static std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined.append(word).push_back('\0');
    return joined;
  }

  std::string ScriptFile(const std::string& script) {
    const std::string path = Tree.FsPath("script").string();
    std::ofstream(path, std::ios::binary) << script;
    return path;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every switch that may stand after the folder.
  static std::vector<std::string> AfterTheFolder() {
    std::vector<std::string> names = AnsweringSwitches();
    for (const TSwitchInfo& option : KnownSwitches()) names.push_back(option.Name);
    return Sorted(names);
  }

  TTempTree Tree;
};

TEST_F(BashCompletionTest, OffersThePathSwitchFirstAndTheTableAfterTheFolder) {
  Tree.MakeFolder("tree");
  std::vector<std::string> first = AnsweringSwitches();
  first.emplace_back("/path");
  EXPECT_EQ(Complete({"quellixcmd", ""}), Sorted(first));
  EXPECT_EQ(Complete({"quellixcmd", "/path", "x", ""}), AfterTheFolder());
  EXPECT_EQ(Complete({"quellixcmd", "/path", "x", "/R", "/TH"}), std::vector<std::string>{"/threads"});
  EXPECT_EQ(Complete({"quellixcmd", "/path", "x", "/sizebig", "5", "--h"}),
            std::vector<std::string>{"--help"});
}

// As the parser reads the line: the folder and a number's value are never switches.
TEST_F(BashCompletionTest, ReadsTheFolderAndAValueAsNoSwitch) {
  Tree.MakeFolder("tree");
  EXPECT_EQ(Complete({"quellixcmd", "/path", "/secdel", ""}), AfterTheFolder());
  EXPECT_EQ(Complete({"quellixcmd", "/path", "x", "/agehour", "/threads", ""}), AfterTheFolder());
  EXPECT_EQ(Complete({"quellixcmd", "/path", "x", "/agehour", "/threads", "/sizebig", ""}),
            std::vector<std::string>{});
}

TEST_F(BashCompletionTest, OffersNothingWhereANumberIsDue) {
  Tree.MakeFolder("tree/5");
  for (const TSwitchInfo& option : KnownSwitches()) {
    if (option.Largest == 0) continue;
    EXPECT_EQ(Complete({"quellixcmd", "/path", "x", option.Name, ""}), std::vector<std::string>{})
        << option.Name;
  }
}

// Names in other scripts, with blanks at their ends, with a glob character or a line's quote
// come back whole; files and links to files are never offered.
TEST_F(BashCompletionTest, OffersOnlyFoldersAfterThePath) {
  const std::vector<std::string> folders = {"a b", " lead", "trail ", "\xCE\xB4\xCF\x80", "q'uote",
                                            "star*", "$HOME"};
  for (const std::string& folder : folders) Tree.MakeFolder("tree/" + folder);
  Tree.WriteFile("tree/file");
  Tree.WriteFile("tree/afile");
  EXPECT_EQ(Complete({"quellixcmd", "/path", ""}), Sorted(folders));
  EXPECT_EQ(Complete({"quellixcmd", "/PATH", "a"}), std::vector<std::string>{"a b"});
  EXPECT_EQ(Complete({"quellixcmd", "/path", "\xCE\xB4"}), std::vector<std::string>{"\xCE\xB4\xCF\x80"});
}

}  // namespace
