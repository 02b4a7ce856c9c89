/*
 * Checks that a path is printed as a single line without control characters and without ambiguity.
 * A table for each platform pins the exact escapes, since the two store names in different units
 * and escape them differently. A sweep over the single code units then checks the general rules
 * that the tables can only sample.
 */
#include "printable_path.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "support/row_name.h"

namespace {

// Paths and their printed lines, as stored: bytes on POSIX, UTF-16 on Windows.
struct TPrintableCase {
  const char* Label;
  NativeString Path;
  NativeString Printed;
};

class PrintablePathTest : public ::testing::TestWithParam<TPrintableCase> {};

TEST_P(PrintablePathTest, WritesOneLineThePathCanBeReadBackFrom) {
  EXPECT_EQ(PrintablePath(GetParam().Path), GetParam().Printed);
}

#if defined(_WIN32)
// Backslashes stay as they are, since the escapes have the form `<U+000A>` and Windows names
// cannot hold "<" or ">". A surrogate is escaped only when it stands alone: D800 before "z" is,
// the pair D83D DE00 is not. The "z" also ends the hex escape in the literal, which would swallow
// a following hex digit.
const TPrintableCase kPrintableCases[] = {
    {"PlainPath", L"C:\\a\\b c.txt", L"C:\\a\\b c.txt"},
    {"SeparatorBeforeLettersOfEscapes", L"C:\\notes\\table\\x41", L"C:\\notes\\table\\x41"},
    {"LineFeed", L"C:\\a\nb", L"C:\\a<U+000A>b"},
    {"TabAndCarriageReturn", L"C:\\a\tb\r", L"C:\\a<U+0009>b<U+000D>"},
    {"Delete", L"C:\\a\x7F", L"C:\\a<U+007F>"},
    {"NextLineOfC1", L"C:\\a\x85z", L"C:\\a<U+0085>z"},
    {"LineAndParagraphSeparators", L"C:\\a\x2028\x2029", L"C:\\a<U+2028><U+2029>"},
    {"HalfASurrogatePair", L"C:\\a\xD800z\xDC00", L"C:\\a<U+D800>z<U+DC00>"},
    {"SurrogatePair", L"C:\\\xD83D\xDE00.txt", L"C:\\\xD83D\xDE00.txt"},
    {"OtherScripts", L"C:\\\x0414\x043E\x043A\\\x6587\x4EF6",
     L"C:\\\x0414\x043E\x043A\\\x6587\x4EF6"},
    {"NoBreakSpaceAboveC1", L"C:\\a\xA0", L"C:\\a\xA0"},
    {"BlanksAtTheEnds", L"C:\\ lead \\trail ", L"C:\\ lead \\trail "},
};
#else
// The backslash starts an escape here, so a real one is doubled: a line feed prints as `\n`, a
// backslash followed by "n" as `\\n`. Bytes that form no valid UTF-8 are escaped one by one,
// including the overlong C0 8A and the encoded surrogate ED A0 80. C2 85 is valid but a control
// character, so it is escaped too, while C2 A0 just above that range is kept.
const TPrintableCase kPrintableCases[] = {
    {"PlainPath", "/a/b c.txt", "/a/b c.txt"},
    {"Backslash", "/a/b\\c", "/a/b\\\\c"},
    {"BackslashAndLetterIsNoEscape", "/a/\\n", "/a/\\\\n"},
    {"LineFeed", "/a/x\ny", "/a/x\\ny"},
    {"TabAndCarriageReturn", "/a/x\ty\r", "/a/x\\ty\\r"},
    {"OtherControls", "/a/\x01\x1B[31m", "/a/\\x01\\x1B[31m"},
    {"Delete", "/a/\x7F", "/a/\\x7F"},
    {"NextLineOfC1", "/a/\xC2\x85z", "/a/\\xC2\\x85z"},
    {"ControlSequenceIntroducerOfC1", "/a/\xC2\x9B", "/a/\\xC2\\x9B"},
    {"LineAndParagraphSeparators", "/a/\xE2\x80\xA8\xE2\x80\xA9",
     "/a/\\xE2\\x80\\xA8\\xE2\\x80\\xA9"},
    {"ByteOfNoUtf8", "/a/caf\xE9.txt", "/a/caf\\xE9.txt"},
    {"CutSequenceAtTheEnd", "/a/\xD0", "/a/\\xD0"},
    {"OverlongLineFeed", "/a/\xC0\x8A", "/a/\\xC0\\x8A"},
    {"EncodedSurrogate", "/a/\xED\xA0\x80", "/a/\\xED\\xA0\\x80"},
    {"OtherScripts", "/\xD0\x94\xD0\xBE\xD0\xBA/\xE6\x96\x87\xE4\xBB\xB6",
     "/\xD0\x94\xD0\xBE\xD0\xBA/\xE6\x96\x87\xE4\xBB\xB6"},
    {"FourByteCharacter", "/a/\xF0\x9F\x98\x80", "/a/\xF0\x9F\x98\x80"},
    {"NoBreakSpaceAboveC1", "/a/\xC2\xA0", "/a/\xC2\xA0"},
    {"BlanksAtTheEnds", "/ lead /trail ", "/ lead /trail "},
};
#endif

INSTANTIATE_TEST_SUITE_P(Paths, PrintablePathTest, ::testing::ValuesIn(kPrintableCases),
                         TRowLabel());

// Every code unit the platform stores, alone between two letters: no printed line holds a line
// break or another control character (a lone POSIX byte above 0x7F is no UTF-8, so it is escaped
// too), and no two names print alike.
TEST(PrintablePathTest, EveryCodeUnitPrintsWithoutControlsAndApartFromTheOthers) {
  constexpr unsigned kLastUnit = sizeof(NativeChar) == 1 ? 0xFF : 0xFFFF;
  std::set<NativeString> printed;
  // Starts at 1 because a path cannot hold a null. The counter is wider than a code unit, as one
  // of that width would wrap to 0 after the last value and never end the loop.
  for (unsigned unit = 1; unit <= kLastUnit; ++unit) {
    const NativeString path =
        NTEXT("a") + NativeString(1, static_cast<NativeChar>(unit)) + NTEXT("z");
    const NativeString line = PrintablePath(path);
    for (const NativeChar c : line) {
      // Where char is signed, byte 0x85 would be negative and slip past the range test for 0x7F to
      // 0x9F.
      const auto value = static_cast<std::make_unsigned_t<NativeChar>>(c);
      const bool control = value < 0x20 || (value >= 0x7F && value <= 0x9F);
      // The two separators can match only in 16-bit units; in bytes, the table above covers them
      // as sequences.
      ASSERT_FALSE(control || value == 0x2028 || value == 0x2029) << "unit " << unit;
    }
    // A failed insert means that an earlier unit gave the same line.
    EXPECT_TRUE(printed.insert(line).second) << "unit " << unit;
  }
}

}  // namespace
