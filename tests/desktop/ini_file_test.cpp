// The INI file on real files: exact bytes after each kind of write, and what each read gives.
#include "ini_file.h"

#include <gtest/gtest.h>

#include "support/native_text.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

// For files the test has already put in place. Both flags are checked because a missing file also
// gives Read as true, with only Exists false. EXPECT does not stop the test, so after a failure
// the caller goes on with whatever File holds.
TIniFile Read(const TTempTree& tree, const std::string& name) {
  const TIniRead read = ReadIniFile(TestPlatform(), tree.Path(name));
  EXPECT_TRUE(read.Exists && read.Read) << name;
  return read.File;
}

// The blanks around one equals sign, the comment, the empty line and a second section whose name
// starts with the first one's name are all deliberate: an edit that tidies untouched lines or
// matches sections by prefix changes the expected bytes.
const std::string kHandWritten =
    "; kept as written\n"
    "[Settings]\n"
    "cbExit=0\n"
    "Other = keep me\n"
    "\n"
    "[Settings2]\n"
    "RadioButton1=-1\n";

// Before goes to disk as it stands, while After is written with LF and passes through
// WithPlatformBreaks before it is compared, so one table serves each platform.
struct TWriteCase {
  const char* Name;
  std::string Before;
  const char* Section;
  const char* Key;
  const char* Value;
  std::string After;
};

class IniFileWriteTest : public ::testing::TestWithParam<TWriteCase> {
protected:
  // GoogleTest builds a new fixture for each case, so the tree starts without files from other
  // cases and an entry count of 1 can only mean Settings.ini.
  TTempTree FTree;
};

TEST_P(IniFileWriteTest, LeavesExactlyTheseBytes) {
  FTree.WriteFile("Settings.ini", GetParam().Before);
  TIniFile file = Read(FTree, "Settings.ini");
  file.WriteString(GetParam().Section, GetParam().Key, GetParam().Value);
  // ASSERT, because after a failed write the byte comparison below would only be looking at the
  // old file.
  ASSERT_TRUE(WriteIniFile(TestPlatform(), FTree.Path("Settings.ini"), file));
  EXPECT_EQ(FTree.Read("Settings.ini"), WithPlatformBreaks(GetParam().After));
  EXPECT_EQ(FTree.CountEntries(), 1u) << "no temporary file left beside it";
}

// A replaced line keeps the key's spelling from the file but loses its blanks: writing "other" as
// "new" turns "Other = keep me" into "Other=new". A new key goes behind the last filled line of
// its section, so cbBeep lands before the empty line and not after it. A last line without a break
// gains one: "x=1" at the end of the file becomes "x=2" with a line break.
INSTANTIATE_TEST_SUITE_P(
    Edits, IniFileWriteTest,
    ::testing::Values(
        TWriteCase{"ReplacesAKeyWhereItStands", kHandWritten, "Settings", "cbExit", "-1",
                   "; kept as written\n[Settings]\ncbExit=-1\nOther = keep me\n\n[Settings2]\nRadioButton1=-1\n"},
        TWriteCase{"NamesIgnoreCaseAndKeepTheirSpelling", kHandWritten, "SETTINGS", "CBEXIT", "-1",
                   "; kept as written\n[Settings]\ncbExit=-1\nOther = keep me\n\n[Settings2]\nRadioButton1=-1\n"},
        TWriteCase{"ReplacesAKeyWrittenWithBlanks", kHandWritten, "Settings", "other", "new",
                   "; kept as written\n[Settings]\ncbExit=0\nOther=new\n\n[Settings2]\nRadioButton1=-1\n"},
        TWriteCase{"AppendsANewKeyToItsSectionBeforeTheBlankLine", kHandWritten, "Settings", "cbBeep", "0",
                   "; kept as written\n[Settings]\ncbExit=0\nOther = keep me\ncbBeep=0\n\n[Settings2]\n"
                   "RadioButton1=-1\n"},
        TWriteCase{"AppendsANewKeyToTheLastSection", kHandWritten, "Settings2", "RadioButton2", "0",
                   kHandWritten + "RadioButton2=0\n"},
        TWriteCase{"AppendsANewSectionToTheFile", kHandWritten, "Wildcards", "Lb2", "|*.txt|a b ",
                   kHandWritten + "[Wildcards]\nLb2=|*.txt|a b \n"},
        TWriteCase{"ReadsCrLfAndWritesTheLineBreakOfThePlatform",
                   "[Settings]\r\ncbExit=0\r\n; note\r\n[Settings2]\r\nx=1", "Settings2", "x", "2",
                   "[Settings]\ncbExit=0\n; note\n[Settings2]\nx=2\n"},
        // A stray CR stayed in the value, so a file the program wrote on POSIX read back otherwise.
        TWriteCase{"TakesEveryCrBeforeTheLfAsTheLineBreak", "[S]\r\nk=v\r\r\nj=1\r", "S", "j", "2",
                   "[S]\nk=v\nj=2\n"},
        TWriteCase{"KeepsAByteOrderMark", "\xEF\xBB\xBF[Settings]\ncbExit=0\n", "Settings", "cbExit", "-1",
                   "\xEF\xBB\xBF[Settings]\ncbExit=-1\n"},
        TWriteCase{"ChangesOnlyTheFirstOfTwinKeys", "[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\nk=2\n"},
        TWriteCase{"AddsToAnEmptySectionAfterItsHeader", "[S]\n\n[T]\n", "S", "k", "v", "[S]\nk=v\n\n[T]\n"},
        TWriteCase{"FillsAnEmptyFile", "", "Settings", "cbExit", "0", "[Settings]\ncbExit=0\n"},
        TWriteCase{"WritesUtf8", "", "Wildcards", "Lb2", "|*\xC3\xA9t\xC3\xA9*", "[Wildcards]\nLb2=|*\xC3\xA9t\xC3\xA9*\n"}),
    [](const auto& row) { return std::string(row.param.Name); });

// A missing file is a valid starting point: Exists is false but Read is true, and File is an empty
// one ready to be filled and written.
TEST(IniFileTest, CreatesAMissingFile) {
  TTempTree tree;
  const TIniRead read = ReadIniFile(TestPlatform(), tree.Path("Settings.ini"));
  EXPECT_FALSE(read.Exists);
  ASSERT_TRUE(read.Read);
  TIniFile file = read.File;
  file.WriteString("Settings", "cbExit", "0");
  ASSERT_TRUE(WriteIniFile(TestPlatform(), tree.Path("Settings.ini"), file));
  EXPECT_EQ(tree.Read("Settings.ini"), WithPlatformBreaks("[Settings]\ncbExit=0\n"));
}

// A folder at the path gives false for both Exists and Read, unlike a missing file, where Read
// stays true. Read is thus the flag that tells a caller whether it may start from an empty file.
TEST(IniFileTest, NeitherReadsNorWritesWhereNoFileCanStand) {
  TTempTree tree;
  tree.MakeFolder("Settings.ini");
  const TIniRead read = ReadIniFile(TestPlatform(), tree.Path("Settings.ini"));
  EXPECT_FALSE(read.Exists);
  EXPECT_FALSE(read.Read) << "a folder of that name can never be replaced";
  TIniFile file;
  file.WriteString("S", "k", "v");
  EXPECT_FALSE(WriteIniFile(TestPlatform(), tree.Path("Settings.ini"), file));
  // The parent folder does not exist here. The write has to fail without creating it, which the
  // next check confirms.
  EXPECT_FALSE(WriteIniFile(TestPlatform(), tree.Path("missing/Settings.ini"), file));
  EXPECT_FALSE(tree.Exists("missing"));
  // The one entry is the Settings.ini folder itself, so anything left over from the two failed
  // writes would raise the count.
  EXPECT_EQ(tree.CountEntries(), 1u) << "no temporary file left behind";
}

// Each read passes "default" as its fallback, so that word in Expected means the key was not
// found, while an empty Expected means it was found with nothing after the equals sign.
struct TReadCase {
  const char* Name;
  const char* Section;
  const char* Key;
  std::string Expected;
};

class IniFileReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(IniFileReadTest, GivesTheValueOrTheDefault) {
  TTempTree tree;
  // One file holds every read case, so it mixes CRLF and LF lines and carries both a twin key
  // (cbExit) and a twin section ([Settings]).
  tree.WriteFile("Settings.ini",
                 "orphan=before any section\r\n"
                 "[Settings]\r\n"
                 "cbExit=-1\r\n"
                 "  Spaced  =   value with end blanks  \r\n"
                 "Equation=a=b\n"
                 ";Comment=no key\n"
                 "Empty=\n"
                 "cbExit=second\n"
                 "[ Wildcards ]\n"
                 "Lb2=|*.txt||  |a b\n"
                 "Long=" + std::string(100000, 'x') + "\n"
                 "[Settings]\n"
                 "Later=twin section\n");
  EXPECT_EQ(Read(tree, "Settings.ini").ReadString(GetParam().Section, GetParam().Key, "default"),
            GetParam().Expected);
}

// The first equals sign splits the line, so "Equation=a=b" gives "a=b". Blanks go from around the
// key and from before the value, but those after the value stay, as "Spaced" shows. With twins the
// first wins: cbExit gives -1 and not "second", and Later, which stands only in the second
// [Settings], is not found at all. The 100000 characters of Long would show up any fixed limit on
// line length.
INSTANTIATE_TEST_SUITE_P(
    Reads, IniFileReadTest,
    ::testing::Values(TReadCase{"Value", "Settings", "cbExit", "-1"},
                      TReadCase{"NamesIgnoreCase", "settings", "CBEXIT", "-1"},
                      TReadCase{"BlanksAroundTheKeyAndBeforeTheValueGo", "Settings", "Spaced",
                                "value with end blanks  "},
                      TReadCase{"EqualsSignInTheValue", "Settings", "Equation", "a=b"},
                      TReadCase{"CommentIsNoKey", "Settings", ";Comment", "default"},
                      TReadCase{"EmptyValue", "Settings", "Empty", ""},
                      TReadCase{"MissingKey", "Settings", "cbBeep", "default"},
                      TReadCase{"MissingSection", "Settings3", "cbExit", "default"},
                      TReadCase{"KeyBeforeAnySectionIsNone", "", "orphan", "default"},
                      TReadCase{"SectionNameTrimmed", "Wildcards", "Lb2", "|*.txt||  |a b"},
                      TReadCase{"LongValueWhole", "Wildcards", "Long", std::string(100000, 'x')},
                      TReadCase{"FirstTwinSectionOnly", "Settings", "Later", "default"}),
    [](const auto& row) { return std::string(row.param.Name); });

// Reading needs no check of Exists first: the File of a missing INI file simply answers with the
// default.
TEST(IniFileTest, ReadsTheDefaultWithoutAFile) {
  TTempTree tree;
  EXPECT_EQ(ReadIniFile(TestPlatform(), tree.Path("Settings.ini")).File.ReadString("S", "k", "d"), "d");
}

// The order of the writes is mixed on purpose. "c" must join [Settings] although [Settings2] was
// added in between, and the last write finds "a" through "settings" and "A", so it changes the
// value to 4 and keeps the first spelling.
TEST(IniFileTest, WritesManyKeysInOneReplaceAsOneByOneWritesWould) {
  TTempTree tree;
  TIniFile file;
  file.WriteString("Settings", "a", "1");
  file.WriteString("Settings2", "b", "2");
  file.WriteString("Settings", "c", "3");
  file.WriteString("settings", "A", "4");
  ASSERT_TRUE(WriteIniFile(TestPlatform(), tree.Path("Settings.ini"), file));
  EXPECT_EQ(tree.Read("Settings.ini"), WithPlatformBreaks("[Settings]\na=4\nc=3\n[Settings2]\nb=2\n"));
}

}  // namespace
