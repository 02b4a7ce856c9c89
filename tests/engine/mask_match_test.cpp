#include "mask_match.h"

#include <gtest/gtest.h>

#include "support/native_text.h"
#include "support/row_name.h"

namespace {

// The string type has to be named at the call, since a literal would otherwise be deduced as a
// character array. A count of 0 gives an empty string.
template <typename TString>
TString Repeat(const TString& piece, int times) {
  TString result;
  for (int i = 0; i < times; ++i) result += piece;
  return result;
}

struct TMatchCase {
  const char* Label;
  NativeString Mask;
  NativeString Path;
  bool Matches;
};

class MatchesMaskTest : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MatchesMaskTest, MatchesTheWholePath) {
  EXPECT_EQ(MatchesMask(GetParam().Mask, GetParam().Path), GetParam().Matches);
}

INSTANTIATE_TEST_SUITE_P(Masks, MatchesMaskTest, ::testing::Values(
    TMatchCase{"ExactWithoutStar", NTEXT("a.txt"), NTEXT("a.txt"), true},
    TMatchCase{"NoPrefixMatch", NTEXT("a.txt"), NTEXT("a.txtx"), false},
    TMatchCase{"NoSuffixMatch", NTEXT("file.txt"), NTEXT("/x/file.txt"), false},
    TMatchCase{"EmptyMaskEmptyPath", NTEXT(""), NTEXT(""), true},
    TMatchCase{"EmptyMaskOtherPath", NTEXT(""), NTEXT("a"), false},
    TMatchCase{"StarMatchesNothing", NTEXT("a*b"), NTEXT("ab"), true},
    TMatchCase{"StarAloneMatchesEmpty", NTEXT("*"), NTEXT(""), true},
    TMatchCase{"StarCrossesSlashes", NTEXT("*/file.txt"), NTEXT("/x/y/file.txt"), true},
    TMatchCase{"StarCrossesBackslashes", NTEXT("*\\file.txt"), NTEXT("C:\\x\\y\\file.txt"), true},
    TMatchCase{"StarSuffix", NTEXT("*.pdf"), NTEXT("/a/b.pdf"), true},
    TMatchCase{"StarSuffixMustEnd", NTEXT("*.pdf"), NTEXT("/a/b.pdf.bak"), false},
    TMatchCase{"StarsBacktrack", NTEXT("*a*b"), NTEXT("xaxxab"), true},
    TMatchCase{"StarsBacktrackTwice", NTEXT("a*b*c"), NTEXT("abxbxbc"), true},
    TMatchCase{"StarRetriesOverlap", NTEXT("*ab"), NTEXT("aab"), true},
    TMatchCase{"StarsInARowAreOne", NTEXT("a**c"), NTEXT("abc"), true},
    TMatchCase{"QuestionTakesOne", NTEXT("a?c"), NTEXT("abc"), true},
    TMatchCase{"QuestionNeedsOne", NTEXT("a?c"), NTEXT("ac"), false},
    TMatchCase{"QuestionTakesOnlyOne", NTEXT("a?c"), NTEXT("abbc"), false},
    TMatchCase{"QuestionAfterStarAddsNothing", NTEXT("*?.txt"), NTEXT(".txt"), true},
    TMatchCase{"QuestionAfterStarAtEnd", NTEXT("a*?"), NTEXT("a"), true},
    TMatchCase{"SecondQuestionAfterStarCounts", NTEXT("*??"), NTEXT(""), false},
    TMatchCase{"SecondQuestionAfterStarTakesOne", NTEXT("*??"), NTEXT("x"), true},
    TMatchCase{"SetMember", NTEXT("[abc]x"), NTEXT("bx"), true},
    TMatchCase{"SetNonMember", NTEXT("[abc]x"), NTEXT("dx"), false},
    TMatchCase{"SetTakesOneCharacter", NTEXT("[abc]"), NTEXT("ab"), false},
    TMatchCase{"RangeInside", NTEXT("[a-c]"), NTEXT("b"), true},
    TMatchCase{"RangeOutside", NTEXT("[a-c]"), NTEXT("d"), false},
    TMatchCase{"RangeAndMembers", NTEXT("[0-9_x]"), NTEXT("x"), true},
    TMatchCase{"BackwardRangeIsEmpty", NTEXT("[z-a]"), NTEXT("m"), false},
    TMatchCase{"NegatedSetOutside", NTEXT("[!a-c]"), NTEXT("d"), true},
    TMatchCase{"NegatedSetInside", NTEXT("[!a-c]"), NTEXT("b"), false},
    TMatchCase{"BangAfterNegationIsMember", NTEXT("[!!]"), NTEXT("!"), false},
    TMatchCase{"BangOutsideSetIsLiteral", NTEXT("!a"), NTEXT("!a"), true},
    TMatchCase{"HyphenLastIsItself", NTEXT("[a-]"), NTEXT("-"), true},
    TMatchCase{"HyphenLastIsNoRange", NTEXT("[a-]"), NTEXT("b"), false},
    TMatchCase{"StarInSetIsLiteral", NTEXT("[*]"), NTEXT("a"), false},
    TMatchCase{"OpenBracketInSet", NTEXT("[[]x"), NTEXT("[x"), true},
    TMatchCase{"CapitalsMatchSmall", NTEXT("*\\FILE.TXT"), NTEXT("c:\\a\\file.txt"), true},
    TMatchCase{"SmallMatchCapitals", NTEXT("abc"), NTEXT("ABC"), true},
    TMatchCase{"RangeFoldsCase", NTEXT("[a-c]"), NTEXT("B"), true},
    TMatchCase{"CapitalRangeFoldsCase", NTEXT("[A-C]"), NTEXT("b"), true},
    TMatchCase{"NegationFoldsCase", NTEXT("[!a]"), NTEXT("A"), false},
    TMatchCase{"QuestionTakesAnAccentedLetter", NTEXT("r?sum?"), NTEXT("r\u00e9sum\u00e9"), true},
    TMatchCase{"QuestionTakesAnEmoji", NTEXT("a?b"), NTEXT("a\U0001F600b"), true},
    TMatchCase{"RangeOfAccentedLetters", NTEXT("[\u00e0-\u00ff]"), NTEXT("\u00e9"), true},
    TMatchCase{"ThirtyStarRunsAreAllowed", Repeat<NativeString>(NTEXT("*a"), 30),
               NativeString(31, NTEXT('a')), true},
    TMatchCase{"ALongRunIsOneRun", NativeString(100, NTEXT('*')) + NTEXT("x"), NTEXT("yx"), true}),
    TRowLabel());

// Letters beyond ASCII: on Windows one name when the file system's upper-case table takes them for
// one (NTFS keeps a single file of the two), on POSIX always two.
struct TNameCaseCase {
  const char* Label;
  const char8_t* Mask;
  const char8_t* Path;
  bool OnPosix;
  bool OnWindows;
};

class MaskNameCaseTest : public ::testing::TestWithParam<TNameCaseCase> {};

TEST_P(MaskNameCaseTest, FoldsAsTheFileSystemComparesNames) {
  const TNameCaseCase& c = GetParam();
  EXPECT_EQ(MatchesMask(U(c.Mask), U(c.Path)), kCaseSensitiveNames ? c.OnPosix : c.OnWindows);
}

INSTANTIATE_TEST_SUITE_P(Letters, MaskNameCaseTest, ::testing::Values(
    TNameCaseCase{"CapitalUmlautKeepsSmall", u8"*\u00c4RGER.TXT", u8"/x/\u00e4rger.txt", false, true},
    TNameCaseCase{"SmallAccentMatchesCapital", u8"\u00e9", u8"\u00c9", false, true},
    TNameCaseCase{"CyrillicCapitalMatchesSmall", u8"\u0416*", u8"\u0436.doc", false, true},
    TNameCaseCase{"SetOfSmallTakesCapital", u8"[\u00e4]", u8"\u00c4", false, true},
    TNameCaseCase{"RangeOfSmallTakesCapital", u8"[\u00e0-\u00fe]", u8"\u00c9", false, true},
    TNameCaseCase{"RangeOfCapitalsTakesSmall", u8"[\u00c0-\u00de]", u8"\u00e9", false, true},
    TNameCaseCase{"NegatedSetFoldsToo", u8"[!\u00e4]", u8"\u00c4", true, false},
    // The multiplication sign lies among the capitals, and no small letter folds to it.
    TNameCaseCase{"SignAmongCapitalsIsNoSmallLetter", u8"[\u00e0-\u00fe]", u8"\u00d7", false,
                  false},
    // The table leaves the sharp s as it is; the capital sharp s is a name of its own.
    TNameCaseCase{"SharpSIsNotItsCapital", u8"\u00df", u8"\u1e9e", false, false},
    TNameCaseCase{"KelvinSignIsNoK", u8"\u212a", u8"k", false, false},
    TNameCaseCase{"LetterBeforeAnEmojiFolds", u8"A\U0001F600", u8"a\U0001F600", true, true},
    TNameCaseCase{"EmojiIsNoOtherEmoji", u8"\U0001F600", u8"\U0001F601", false, false}),
    TRowLabel());

struct TInvalidCase {
  const char* Label;
  NativeString Mask;
  // Counts from 1 and in characters, not in storage units.
  int Position;
  std::string Message;
};

class InvalidMaskTest : public ::testing::TestWithParam<TInvalidCase> {};

TEST_P(InvalidMaskTest, IsRejectedWithItsPosition) {
  const TInvalidCase& c = GetParam();
  EXPECT_EQ(InvalidMaskError(c.Mask), std::optional<std::string>(c.Message));
  try {
    // The mask doubles as the path because the path does not matter: an invalid mask raises before
    // a match can be reported.
    MatchesMask(c.Mask, c.Mask);
    ADD_FAILURE() << "no error raised";
  } catch (const EInvalidMask& error) {
    EXPECT_EQ(std::string(error.what()), c.Message);
    EXPECT_EQ(error.Position(), c.Position);
  }
}

INSTANTIATE_TEST_SUITE_P(Masks, InvalidMaskTest, ::testing::Values(
    TInvalidCase{"SetNeverClosed", NTEXT("*.[ch"), 6, "'*.[ch' is an invalid mask at (6)"},
    TInvalidCase{"BracketAlone", NTEXT("["), 2, "'[' is an invalid mask at (2)"},
    TInvalidCase{"HyphenAtTheEnd", NTEXT("[a-"), 4, "'[a-' is an invalid mask at (4)"},
    TInvalidCase{"EmptySet", NTEXT("a[]"), 3, "'a[]' is an invalid mask at (3)"},
    TInvalidCase{"EmptyNegatedSet", NTEXT("[!]"), 3, "'[!]' is an invalid mask at (3)"},
    TInvalidCase{"RangeWithoutStart", NTEXT("[-a]"), 2, "'[-a]' is an invalid mask at (2)"},
    TInvalidCase{"NegatedRangeWithoutStart", NTEXT("[!-a]"), 3,
                 "'[!-a]' is an invalid mask at (3)"},
    TInvalidCase{"HyphenAlone", NTEXT("[-]"), 2, "'[-]' is an invalid mask at (2)"},
    TInvalidCase{"RangeAfterRange", NTEXT("[a-c-e]"), 5, "'[a-c-e]' is an invalid mask at (5)"},
    TInvalidCase{"ThirtyOneStarRuns", Repeat<NativeString>(NTEXT("*a"), 31), 61,
                 "'" + Repeat<std::string>("*a", 31) + "' is an invalid mask at (61)"},
    TInvalidCase{"PositionCountsCharacters", NTEXT("\u00e9\U0001F600["), 4,
                 "'\u00e9\U0001F600[' is an invalid mask at (4)"},
    // A mask from a pattern file reaches the terminal escaped, as printed paths do.
    TInvalidCase{"ControlCharactersAreEscaped", NTEXT("\x1b]0;x\a["), 8,
                 kCaseSensitiveNames ? "'\\x1B]0;x\\x07[' is an invalid mask at (8)"
                                     : "'<U+001B>]0;x<U+0007>[' is an invalid mask at (8)"}),
    TRowLabel());

TEST(InvalidMaskErrorTest, AcceptsValidMasks) {
  EXPECT_EQ(InvalidMaskError(NTEXT("*\\[a-z]?[!0-9]*.txt")), std::nullopt);
  // Stars inside sets are members, not runs.
  EXPECT_EQ(InvalidMaskError(Repeat<NativeString>(NTEXT("[*]"), 40)), std::nullopt);
}

// Code that catches std::runtime_error also gets this error, and an empty path does not prevent
// it.
TEST(InvalidMaskErrorTest, IsAStandardRuntimeError) {
  EXPECT_THROW(MatchesMask(NTEXT("[]"), NTEXT("")), std::runtime_error);
}

// A matcher that retried every split between stars would not finish these in any test's lifetime.
TEST(MatchesMaskCostTest, ManyStarsOnALongPathFinish) {
  // 29 runs and one more make 30, the most a mask may have.
  const NativeString mask = Repeat<NativeString>(NTEXT("*a"), 29) + NTEXT("*b");
  const NativeString path(200000, NTEXT('a'));
  // The path has no b, so the matcher must give up after trying; with a b appended the same mask
  // matches.
  EXPECT_FALSE(MatchesMask(mask, path));
  EXPECT_TRUE(MatchesMask(mask, path + NTEXT("b")));
  // Each ? follows a star directly and takes nothing, so this comes down to ten stars and a c that
  // the path lacks.
  EXPECT_FALSE(MatchesMask(NTEXT("*?*?*?*?*?*?*?*?*?*?c"), path));
}

}  // namespace
