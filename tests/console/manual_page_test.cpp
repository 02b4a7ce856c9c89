// The manual page and the parser agree: every switch the parser reads has an entry of its own in
// the page, and the page has no entry for a switch the parser does not know.
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// roff's minus sign "\-" as the "-" it prints.
std::string WithPlainMinus(const std::string& word) {
  std::string plain;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (word[i] != '\\' || i + 1 == word.size() || word[i + 1] != '-') plain.push_back(word[i]);
  return plain;
}

// The switches the page lists: the tag of each ".TP" paragraph written ".B /name" or
// ".BI /name argument", or ".B \-name" for the GNU spellings (roff's minus sign read as "-").
std::vector<std::string> PageEntries() {
  std::ifstream page(QUELLIX_MANUAL_PAGE);
  EXPECT_TRUE(page.is_open()) << QUELLIX_MANUAL_PAGE;
  std::vector<std::string> entries;
  bool tagFollows = false;
  for (std::string line; std::getline(page, line);) {
    std::istringstream words(line);
    std::string macro;
    std::string first;
    words >> macro >> first;
    first = WithPlainMinus(first);
    if (tagFollows && (macro == ".B" || macro == ".BI") &&
        (first.starts_with('/') || first.starts_with('-')))
      entries.push_back(first);
    tagFollows = macro == ".TP";
  }
  return entries;
}

bool Holds(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Every switch the parser reads: "/path", the answering ones and its table's.
std::vector<std::string> KnownSwitchNames() {
  std::vector<std::string> names = AnsweringSwitches();
  names.emplace_back("/path");
  for (const TSwitchInfo& option : KnownSwitches()) names.push_back(option.Name);
  return names;
}

TEST(ManualPageTest, ListsEverySwitchTheParserKnows) {
  const std::vector<std::string> entries = PageEntries();
  for (const NativeString& name : KnownSwitchNames())
    EXPECT_TRUE(Holds(entries, name)) << name << " has no entry in " << QUELLIX_MANUAL_PAGE;
}

TEST(ManualPageTest, ListsNoSwitchTheParserDoesNotKnow) {
  const std::vector<std::string> known = KnownSwitchNames();
  const std::vector<std::string> entries = PageEntries();
  EXPECT_FALSE(entries.empty());
  for (const std::string& entry : entries)
    EXPECT_TRUE(Holds(known, entry)) << entry << " is no switch of the parser";
}

}  // namespace
