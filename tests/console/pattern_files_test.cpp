/*
 * Checks how DecodeLines turns the raw bytes of a pattern file into native strings, one per line,
 * or refuses them with nullopt. The bytes are passed from memory, so encoding marks, line breaks
 * and NULs are exactly those in the rows.
 */
#include "pattern_files.h"

#include <gtest/gtest.h>

#include "support/native_text.h"
#include "support/row_name.h"
#include "support/test_platform.h"

namespace {

struct TDecodeCase {
  const char* Label;
  std::string Bytes;
  std::vector<std::string> Lines;  // ASCII
};

class DecodeLinesTest : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeLinesTest, EveryLineIsOneEntryAsWritten) {
  std::vector<NativeString> expected;
  for (const std::string& line : GetParam().Lines) expected.push_back(N(line));
  EXPECT_EQ(DecodeLines(TestPlatform(), GetParam().Bytes), std::optional(expected));
}

// A final break ends the last line and opens no further one. In "a\r\n\nb\r\r\n" CR LF ends "a",
// LF ends an empty line, CR ends "b" and CR LF ends another empty line. UTF-16 rows give their
// length because a plain literal would stop at its first NUL.
INSTANTIATE_TEST_SUITE_P(Files, DecodeLinesTest, ::testing::Values(
    TDecodeCase{"Empty", "", {}},
    TDecodeCase{"OneEmptyLine", "\n", {""}},
    TDecodeCase{"NoFinalBreak", "a\nb", {"a", "b"}},
    TDecodeCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
    TDecodeCase{"CrAlone", "a\rb\r", {"a", "b"}},
    TDecodeCase{"MixedWithEmpty", "a\r\n\nb\r\r\n", {"a", "", "b", ""}},
    TDecodeCase{"Untrimmed", "  .pdf \t\n", {"  .pdf \t"}},
    TDecodeCase{"Utf8Bom", "\xEF\xBB\xBF*.tmp\n", {"*.tmp"}},
    TDecodeCase{"Utf16LeBom", std::string("\xFF\xFE*\0.\0a\0\n\0b\0", 12), {"*.a", "b"}},
    TDecodeCase{"Utf16BeBom", std::string("\xFE\xFF\0*\0.\0a\0\r\0\n\0b", 14), {"*.a", "b"}}),
    TRowLabel());

TEST(DecodeLinesTest, Utf16IsDecodedToNativeText) {
  // After the mark come E9 00, one unit, and 3D D8 00 DE, a surrogate pair: three 16-bit units, or
  // 2 + 4 bytes in UTF-8.
  const std::optional<std::vector<NativeString>> lines =
      DecodeLines(TestPlatform(), std::string("\xFF\xFE\xE9\0\x3D\xD8\x00\xDE", 8));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 1u);
  if constexpr (sizeof(NativeChar) == 1)
    EXPECT_EQ(lines->front(), N("\xC3\xA9\xF0\x9F\x98\x80"));  // é and an emoji in UTF-8
  else
    EXPECT_EQ(lines->front().size(), 3u);
}

// Read as 8-bit text, each of these gave masks holding NULs that matched nothing.
struct TNotTextCase {
  const char* Label;
  std::string Bytes;
};

class DecodeNotTextTest : public ::testing::TestWithParam<TNotTextCase> {};

TEST_P(DecodeNotTextTest, IsRefused) {
  EXPECT_EQ(DecodeLines(TestPlatform(), GetParam().Bytes), std::nullopt);
}

// The UTF-32 little-endian mark begins with the UTF-16 one, FF FE, so the NULs after it have to
// decide. The last row has five bytes after its mark: two units and half of a third.
INSTANTIATE_TEST_SUITE_P(Files, DecodeNotTextTest, ::testing::Values(
    TNotTextCase{"Utf32LeMark", std::string("\xFF\xFE\0\0*\0\0\0.\0\0\0a\0\0\0", 16)},
    TNotTextCase{"Utf32BeMark", std::string("\0\0\xFE\xFF\0\0\0*\0\0\0.\0\0\0a", 16)},
    TNotTextCase{"Utf32LeWithoutMark", std::string(".\0\0\0a\0\0\0", 8)},
    TNotTextCase{"Utf16LeWithoutMark", std::string("*\0.\0a\0\r\0\n\0", 10)},
    TNotTextCase{"Utf16BeWithoutMark", std::string("\0*\0.\0a\0\n", 8)},
    TNotTextCase{"NulIn8BitText", std::string("*.a\n.b\0c\n", 9)},
    TNotTextCase{"NulInUtf8WithMark", std::string("\xEF\xBB\xBF.a\0", 6)},
    TNotTextCase{"NulInUtf16WithMark", std::string("\xFF\xFE.\0\0\0", 6)},
    TNotTextCase{"Utf16WithAByteLeftOver", std::string("\xFF\xFE.\0a\0b", 7)}),
    TRowLabel());

}  // namespace
