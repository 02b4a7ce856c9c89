/*
 * Builds a fixed-size dialog in code, at absolute pixel positions, and turns clicks on its labels
 * and pictures into signals. The pictures are registered before the controls that load them by
 * resource path, and the handlers are connected last because they need the label pointers. A click
 * passes from a link label to its handler, which emits either an address derived from the stored
 * web address or a request for the licence. The two show functions differ in how they place the
 * box before they run it modally.
 */
#include "about_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "pictures.h"
#include "product_texts.h"
#include "qt_text.h"
#include "window_sizes.h"

namespace {

constexpr int kTextLeft = 42;
constexpr int kBandHeight = 53;

// The parent owns the line. Its height of 2 is counted in the positions of what follows: the band
// starts at 2 and the second line at 2 + 53 = 55.
QFrame* BevelLine(QWidget* parent, int top) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(0, top, kAboutBoxClientWidth, 2);
  return line;
}

// Callers set the final font afterwards and then call adjustSize, as a size taken here would fit
// the wrong font.
QLabel* TextLabel(QWidget* parent, const QString& name, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(kTextLeft, top);
  return label;
}

// The font and palette are copied, changed and set back, because changing a copy does not reach
// the label. Bold text is wider, so callers call adjustSize after this.
void MakeLinkLook(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
  label->setPalette(palette);
}

}  // namespace

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

// A click counts on release. Qt sends the release to the widget that was pressed even when the
// pointer has left it, so the position is tested: dragging off the label before letting go cancels
// the click.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

// CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for again.
TFrmAbout::TFrmAbout(const NativeString& webAddress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FWebAddress(webAddress) {
  RegisterPictures();
  CreateControls();
  ConnectHandlers();
}

void TFrmAbout::CreateControls() {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kAboutBoxClientWidth, kAboutBoxClientHeight);
  // Closing the box while the main window sits in the tray must not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  QFont boxFont(QStringLiteral("Tahoma"));
  boxFont.setStyleHint(QFont::SansSerif);
  // A size in pixels, to match the pixel positions of the controls; a size in points would change
  // with the screen's resolution setting.
  boxFont.setPixelSize(11);
  setFont(boxFont);

  BevelLine(this, 0)->setObjectName(QStringLiteral("Bevel1"));
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("Panel1"));
  band->setGeometry(0, 2, kAboutBoxClientWidth, kBandHeight);
  // Without this a plain child widget does not paint its own Window colour, and the white set
  // below would not show.
  band->setAutoFillBackground(true);
  QPalette bandPalette = band->palette();
  bandPalette.setColor(QPalette::Window, Qt::white);
  band->setPalette(bandPalette);
  auto* logo = new QLabel(band);
  logo->setObjectName(QStringLiteral("Image1"));
  logo->setPixmap(QPixmap(QStringLiteral(":/quellix/logo-about.png")));
  // (53 - 44) / 2 is 4 in whole numbers, so the logo has 4 pixels above it and 5 below.
  logo->setGeometry(kTextLeft - 2, (kBandHeight - 44) / 2, 112, 44);
  BevelLine(this, 2 + kBandHeight)->setObjectName(QStringLiteral("Bevel2"));

  QLabel* title = TextLabel(this, QStringLiteral("Label1"), ToQt(AboutBoxProductName()), 86);
  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPixelSize(13);
  title->setFont(titleFont);
  title->adjustSize();
  QLabel* version = TextLabel(this, QStringLiteral("Label2"), ToQt(AboutBoxVersion()), 108);
  QFont boldFont = font();
  boldFont.setBold(true);
  version->setFont(boldFont);
  version->adjustSize();

  Label3 = new TLinkLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setText(ToQt(WebAddressText(FWebAddress)));
  Label3->move(kTextLeft, 146);
  MakeLinkLook(Label3);
  Label3->adjustSize();
  Label4 = new TLinkLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setText(QStringLiteral("End User License Agreement"));
  Label4->move(kTextLeft, 168);
  MakeLinkLook(Label4);
  Label4->adjustSize();

  imgFacebookLike = new TLinkLabel(this);
  imgFacebookLike->setObjectName(QStringLiteral("imgFacebookLike"));
  imgFacebookLike->setPixmap(QPixmap(QStringLiteral(":/quellix/like.png")));
  // The size given here is also the area that takes clicks, since the release is tested against
  // the label's rectangle.
  imgFacebookLike->setGeometry(kTextLeft, 212, 36, 33);
  imgFacebookLike->setToolTip(QStringLiteral("Like"));
  imgTweet = new TLinkLabel(this);
  imgTweet->setObjectName(QStringLiteral("imgTweet"));
  imgTweet->setPixmap(QPixmap(QStringLiteral(":/quellix/share.png")));
  // 42 + 36 + 8 puts the second picture at 86, 8 pixels right of the first.
  imgTweet->setGeometry(kTextLeft + 36 + 8, 212, 36, 33);
  imgTweet->setToolTip(QStringLiteral("Share"));
}

void TFrmAbout::ConnectHandlers() {
  connect(Label3, &TLinkLabel::clicked, this, &TFrmAbout::Label3Click);
  connect(Label4, &TLinkLabel::clicked, this, &TFrmAbout::Label4Click);
  connect(imgFacebookLike, &TLinkLabel::clicked, this, &TFrmAbout::imgFacebookLikeClick);
  connect(imgTweet, &TLinkLabel::clicked, this, &TFrmAbout::imgTweetClick);
}

QUrl TFrmAbout::HomepageUrl() const { return QUrl(ToQt(FWebAddress)); }
QUrl TFrmAbout::LikePageUrl() const { return QUrl(ToQt(LikePageAddress(FWebAddress))); }
QUrl TFrmAbout::SharePageUrl() const { return QUrl(ToQt(SharePageAddress(FWebAddress))); }

// Needs a parent, whose frame, title bar included, is the area to centre in. The call returns only
// when the box is closed.
void TFrmAbout::ShowCentredOnOwner() {
  MoveCentredIn(parentWidget()->frameGeometry());
  exec();
}

// Centres on the screen only while the box has never been shown. Later it opens where it last
// stood, even if that showing came through ShowCentredOnOwner.
void TFrmAbout::ShowInOwnPlace() {
  if (!FShownBefore) {
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    MoveCentredIn(screen->availableGeometry());
  }
  exec();
}

// Raising changes only the stacking order; activation is what asks for the keyboard focus.
void TFrmAbout::BringForward() {
  raise();
  activateWindow();
}

// Recorded here rather than in the show functions, so every way of showing the box counts.
void TFrmAbout::showEvent(QShowEvent* event) {
  FShownBefore = true;
  QDialog::showEvent(event);
}

// For an area centred at (500, 400) a box of 300 by 200 goes to (350, 300).
void TFrmAbout::MoveCentredIn(const QRect& area) {
  // An explicit move also stops QDialog from centring the box over its parent by itself.
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void TFrmAbout::Label3Click() { emit OpenUrlRequested(HomepageUrl()); }
void TFrmAbout::Label4Click() { emit EulaRequested(); }
void TFrmAbout::imgFacebookLikeClick() { emit OpenUrlRequested(LikePageUrl()); }
void TFrmAbout::imgTweetClick() { emit OpenUrlRequested(SharePageUrl()); }
