#include "ascii_text.h"

#include <gtest/gtest.h>

#include "console_filters.h"
#include "mask_match.h"
#include "support/native_text.h"
#include "support/row_name.h"

namespace {

// Built by count, so 0x00 becomes a real unit of the string and doesn't end it.
NativeString Unit(unsigned unit) { return NativeString(1, static_cast<NativeChar>(unit)); }

// The code units on either side of the letters' ranges, and the first and last above ASCII.
struct TFoldCase {
  const char* Label;
  unsigned Unit;
  unsigned Lower;
  unsigned Upper;
};

class AsciiFoldTest : public ::testing::TestWithParam<TFoldCase> {};

TEST_P(AsciiFoldTest, FoldsTheLettersAToZOnly) {
  const TFoldCase& c = GetParam();
  EXPECT_EQ(AsciiLower(static_cast<NativeChar>(c.Unit)), static_cast<NativeChar>(c.Lower));
  EXPECT_EQ(AsciiUpper(static_cast<NativeChar>(c.Unit)), static_cast<NativeChar>(c.Upper));
  EXPECT_EQ(AsciiLower(static_cast<char32_t>(c.Unit)), static_cast<char32_t>(c.Lower));
  EXPECT_EQ(AsciiUpper(static_cast<char32_t>(c.Unit)), static_cast<char32_t>(c.Upper));
}

TEST_P(AsciiFoldTest, EveryCallerFoldsTheSameWay) {
  const TFoldCase& c = GetParam();
  const NativeString unit = Unit(c.Unit);
  // For the row Z this compares Z with both z and Z, matches the mask [Z] and excludes /d/f.z by
  // .Z.
  for (const unsigned other : {c.Lower, c.Upper}) {
    EXPECT_TRUE(SameTextAscii(unit, Unit(other)));
    EXPECT_EQ(AsciiLowerText(N("x") + unit), N("x") + Unit(c.Lower));
    EXPECT_TRUE(MatchesMask(N("[") + unit + N("]"), Unit(other)));
    TConsoleFilters filters;
    filters.Exclusions = {N(".") + unit};
    EXPECT_TRUE(IsExcluded(filters, N("/d/f.") + Unit(other)));
  }
  // Flipping the lowest bit crosses the edge of the letters: A (0x41) meets @ (0x40), Z (0x5A)
  // meets [ (0x5B).
  EXPECT_FALSE(SameTextAscii(unit, Unit(c.Unit ^ 0x01)));  // a neighbour stays a neighbour
}

// Setting bit 0x20 without a range check would turn @ into a backtick and [ into {, which these
// rows catch.
INSTANTIATE_TEST_SUITE_P(Edges, AsciiFoldTest, ::testing::Values(
    TFoldCase{"CapitalA", 'A', 'a', 'A'},
    TFoldCase{"CapitalZ", 'Z', 'z', 'Z'},
    TFoldCase{"SmallA", 'a', 'a', 'A'},
    TFoldCase{"SmallZ", 'z', 'z', 'Z'},
    TFoldCase{"AtSignBeforeA", '@', '@', '@'},
    TFoldCase{"BracketAfterZ", '[', '[', '['},
    TFoldCase{"BacktickBeforeSmallA", '`', '`', '`'},
    TFoldCase{"BraceAfterSmallZ", '{', '{', '{'},
    TFoldCase{"Delete", 0x7F, 0x7F, 0x7F},
    TFoldCase{"FirstAboveAscii", 0x80, 0x80, 0x80},
    TFoldCase{"LastByte", 0xFF, 0xFF, 0xFF}),
    TRowLabel());

struct TTrimCase {
  const char* Label;
  NativeString Text;
  NativeString Trimmed;
};

class TrimBlanksAndControlsTest : public ::testing::TestWithParam<TTrimCase> {};

TEST_P(TrimBlanksAndControlsTest, DropsOnlyTheUnitsUpToBlank) {
  EXPECT_EQ(TrimBlanksAndControls(GetParam().Text), GetParam().Trimmed);
}

// The blank is 0x20, so ! (0x21) is the first unit to stay. The 0x80 and 0xFF rows would fail if
// units were compared as signed bytes, since both would then be negative and count as below the
// blank.
INSTANTIATE_TEST_SUITE_P(Texts, TrimBlanksAndControlsTest, ::testing::Values(
    TTrimCase{"Empty", N(""), N("")},
    TTrimCase{"AllBlank", Unit(0x00) + N(" \t") + Unit(0x1F), N("")},
    TTrimCase{"BothEnds", N(" \t\r\nX \x01"), N("X")},
    TTrimCase{"InnerBlanksStay", N(" a b "), N("a b")},
    TTrimCase{"ExclamationStays", N("!x!"), N("!x!")},
    TTrimCase{"DeleteStays", Unit(0x7F) + N("x") + Unit(0x7F), Unit(0x7F) + N("x") + Unit(0x7F)},
    TTrimCase{"FirstAboveAsciiStays", Unit(0x80) + N("x") + Unit(0x80),
              Unit(0x80) + N("x") + Unit(0x80)},
    TTrimCase{"NoBreakSpaceStays", Unit(0xA0) + N("x ") + Unit(0xA0), Unit(0xA0) + N("x ") + Unit(0xA0)},
    TTrimCase{"LastByteStays", N(" ") + Unit(0xFF), Unit(0xFF)},
    TTrimCase{"Cyrillic", U(u8" /home/u/Документы "), U(u8"/home/u/Документы")},
    TTrimCase{"Accented", U(u8"/srv/café\t"), U(u8"/srv/café")}),
    TRowLabel());

}  // namespace
