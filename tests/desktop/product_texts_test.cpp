// The product's texts as both faces show them: the caption, the About box's lines, and the web
// address as a link shows it and the pages under it.
#include "product_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/native_text.h"

namespace {

TEST(ProductTextsTest, NameTheMakerTheProductAndTheVersion) {
  EXPECT_EQ(MainWindowCaption(), N("Brontavo Quellix v3.8"));
  EXPECT_EQ(AboutBoxProductName(), N("Brontavo Quellix"));
  EXPECT_EQ(AboutBoxVersion(), N("Version 3.8.0.0"));
}

// This text is for display only. An address that has neither scheme nor final slash comes back
// unchanged.
TEST(WebAddressTextTest, DropsTheSchemeAndTheFinalSlash) {
  EXPECT_EQ(WebAddressText(N("https://quellix.example.org/")), N("quellix.example.org"));
  EXPECT_EQ(WebAddressText(N("https://example.org/quellix/")), N("example.org/quellix"));
  EXPECT_EQ(WebAddressText(N("example.org")), N("example.org"));
}

struct TPageCase {
  std::string Label;
  std::string WebAddress;
  std::string LikePage;
  std::string SharePage;
};

class PagesUnderTheWebAddressTest : public ::testing::TestWithParam<TPageCase> {};

// The page name takes the place of whatever follows the last slash of the path, as with a relative
// link.
TEST_P(PagesUnderTheWebAddressTest, LieBesideItsLastPart) {
  EXPECT_EQ(LikePageAddress(N(GetParam().WebAddress)), N(GetParam().LikePage));
  EXPECT_EQ(SharePageAddress(N(GetParam().WebAddress)), N(GetParam().SharePage));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PagesUnderTheWebAddressTest,
    ::testing::Values(TPageCase{"Host", "https://quellix.example.org/", "https://quellix.example.org/like",
                                "https://quellix.example.org/share"},
                      TPageCase{"HostWithoutSlash", "https://example.org", "https://example.org/like",
                                "https://example.org/share"},
                      TPageCase{"Folder", "https://example.org/quellix/", "https://example.org/quellix/like",
                                "https://example.org/quellix/share"},
                      TPageCase{"Page", "https://example.org/quellix", "https://example.org/like",
                                "https://example.org/share"}),
    [](const auto& row) { return row.param.Label; });

}  // namespace
