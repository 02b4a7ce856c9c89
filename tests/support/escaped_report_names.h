// Names that hold control characters, and a fixture for the tests that every report writes such
// a path on one line, as the printed list writes it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/native_text.h"
#include "support/report_platform.h"
#include "support/temp_tree.h"

struct TEscapedNameCase {
  const char* Label;
  std::string Path;     // '|' for the separator
  std::string Posix;    // the line of the path as the printed list writes it
  std::string Windows;
};

inline const TEscapedNameCase kEscapedNameCases[] = {
    {"LineFeed", "|x|a\n0x00000005\nforged.txt", "/x/a\\n0x00000005\\nforged.txt",
     "\\x\\a<U+000A>0x00000005<U+000A>forged.txt"},
    {"CarriageReturn", "|x|a\rb.txt", "/x/a\\rb.txt", "\\x\\a<U+000D>b.txt"},
    {"TerminalEscape", "|x|\x1B[2Jb.txt", "/x/\\x1B[2Jb.txt", "\\x\\<U+001B>[2Jb.txt"},
};

// A report written at kNow into Tree's root, of the case's path.
class TReportEscapingTest : public ::testing::TestWithParam<TEscapedNameCase> {
protected:
  static NativeString Path() { return Native(GetParam().Path); }
  // The case's path as this platform's reports write it.
  static std::string Line() {
    return kPathSeparator == '/' ? GetParam().Posix : GetParam().Windows;
  }
  // The one report written, named "<kStamp><extension>".
  std::string OnlyReport(const std::string& extension) const {
    EXPECT_EQ(Tree.CountEntries(), 1u);
    return Tree.Read(kStamp + extension);
  }

  TTempTree Tree;
  TReportPlatform Os{TestPlatform()};
};
