// The About box on real widgets: its size, texts, looks, what its links ask for, and closing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "about_box.h"
#include "font_sizes.h"
#include "qt_test_support.h"
#include "qt_text.h"

namespace {

// The final slash matters: the tests below form the expected page addresses by plain appending, as
// in kAddress + "like".
const NativeString kAddress = "https://quellix.example.org/";

class AboutBoxTest : public ::testing::Test {
protected:
  QLabel* Label(const char* name) { return FindNamed<QLabel>(FBox, name); }
  // Clicks a label of the shown box and gives the address it asked to open, if any.
  QList<QUrl> ClickForUrls(const char* name) {
    // The spy has to be connected before the click, as it records only signals emitted after that.
    // A new one for each call keeps the addresses of earlier clicks out of the result.
    QSignalSpy opened(&FBox, &TFrmAbout::OpenUrlRequested);
    QTest::mouseClick(Label(name), Qt::LeftButton);
    // Every emission is collected, so comparing with a list of one address fails both when nothing
    // was asked for and when it was asked twice.
    QList<QUrl> urls;
    for (const QList<QVariant>& call : opened) urls.append(call.at(0).toUrl());
    return urls;
  }
  // The box is shown before each test so that its labels are laid out and visible when their
  // positions are read and clicks are sent to them.
  void SetUp() override { FBox.show(); }
  TFrmAbout FBox{kAddress};
};

TEST_F(AboutBoxTest, IsAFixedBoxOfTheDesignsSizeInItsFontWithOnlyACloseBox) {
  EXPECT_EQ(FBox.windowTitle(), QStringLiteral("About"));
  EXPECT_GE(FBox.width(), FontScaled(464, FBox));
  EXPECT_GE(FBox.height(), FontScaled(298, FBox));
  EXPECT_EQ(FBox.minimumSize(), FBox.maximumSize());
  const Qt::WindowFlags flags = FBox.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(AboutBoxTest, NamesTheProductAndItsVersionInBoldInTheDesktopsFont) {
  EXPECT_EQ(FBox.font(), QApplication::font());
  QLabel* title = Label("Label1");
  EXPECT_EQ(title->text(), QStringLiteral("Brontavo Quellix"));
  EXPECT_TRUE(title->font().bold());
  EXPECT_DOUBLE_EQ(title->font().pointSizeF(), FBox.font().pointSizeF() * 13 / 11);
  QLabel* version = Label("Label2");
  EXPECT_EQ(version->text(), QStringLiteral("Version 3.8.0.0"));
  EXPECT_TRUE(version->font().bold());
}

TEST_F(AboutBoxTest, LinksAreNavyBoldUnderlinedWithAHandCursor) {
  EXPECT_EQ(Label("Label3")->text(), QStringLiteral("quellix.example.org"));
  EXPECT_EQ(Label("Label4")->text(), QStringLiteral("End User License Agreement"));
  for (const char* name : {"Label3", "Label4"}) {
    QLabel* link = Label(name);
    EXPECT_TRUE(link->font().bold()) << name;
    EXPECT_TRUE(link->font().underline()) << name;
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << name;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << name;
  }
}

TEST_F(AboutBoxTest, ShowsTheLogoAndTwoButtonPicturesSideBySide) {
  EXPECT_FALSE(Label("Image1")->pixmap().isNull());
  QLabel* like = Label("imgFacebookLike");
  QLabel* share = Label("imgTweet");
  for (QLabel* picture : {like, share}) {
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->size(), QSize(36, 33));
    EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(like->y(), share->y());
  EXPECT_GE(share->x(), like->x() + like->width());
  EXPECT_EQ(like->x(), FontScaled(42, FBox));
  EXPECT_EQ(Label("Label1")->x(), FontScaled(42, FBox));
}

TEST_F(AboutBoxTest, TheWebAddressLinkAsksForTheMakersPage) {
  EXPECT_EQ(ClickForUrls("Label3"), QList<QUrl>{QUrl(ToQt(kAddress))});
}

TEST_F(AboutBoxTest, TheButtonPicturesAskForPagesUnderTheWebAddress) {
  EXPECT_EQ(ClickForUrls("imgFacebookLike"), QList<QUrl>{QUrl(ToQt(kAddress + "like"))});
  EXPECT_EQ(ClickForUrls("imgTweet"), QList<QUrl>{QUrl(ToQt(kAddress + "share"))});
}

// The licence has a signal of its own that carries no address: the box only reports the wish, and
// whoever is connected decides which document to open.
TEST_F(AboutBoxTest, TheLicenceLinkAsksForTheLicence) {
  QSignalSpy eula(&FBox, &TFrmAbout::EulaRequested);
  QTest::mouseClick(Label("Label4"), Qt::LeftButton);
  EXPECT_EQ(eula.count(), 1);
}

// Uses the label that answers a left click in the web address test, so a count of 0 can only be
// due to the mouse button.
TEST_F(AboutBoxTest, ARightClickOpensNothing) {
  QSignalSpy opened(&FBox, &TFrmAbout::OpenUrlRequested);
  QTest::mouseClick(Label("Label3"), Qt::RightButton);
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(AboutBoxTest, EscapeClosesIt) {
  QTest::keyClick(&FBox, Qt::Key_Escape);
  EXPECT_FALSE(FBox.isVisible());
}

TEST_F(AboutBoxTest, ItsCloseButtonClosesIt) {
  auto* buttons = FindNamed<QDialogButtonBox>(FBox, "Buttons");
  ASSERT_EQ(buttons->buttons().size(), 1);
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(FBox.isVisible());
}

}  // namespace
