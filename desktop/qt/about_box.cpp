#include "about_box.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "font_sizes.h"
#include "pictures.h"
#include "product_texts.h"
#include "qt_text.h"
#include "window_sizes.h"

namespace {

constexpr int kTextLeft = 42;
constexpr int kBandHeight = 53;  // the logo's, 44 high

QFrame* BevelLine(QWidget* parent, const QString& name) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setFixedHeight(2);
  return line;
}

QLabel* TextLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

void MakeLinkLook(QLabel* label) {
  QFont font = BoldFont();
  font.setUnderline(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
  label->setPalette(palette);
}

TLinkLabel* PictureLink(QWidget* parent, const QString& name, const QString& picture, const QString& hint) {
  auto* link = new TLinkLabel(parent);
  link->setObjectName(name);
  link->setPixmap(QPixmap(picture));
  link->setFixedSize(36, 33);
  link->setToolTip(hint);
  return link;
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

// Top to bottom as the design draws it, the gaps in the box's font; then the Close button that a
// desktop's About box has. Esc closes it as any dialog.
void TFrmAbout::CreateControls() {
  setObjectName(QStringLiteral("FrmAbout"));
  setWindowTitle(QStringLiteral("About"));
  // Closing the box while the main window sits in the tray must not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BevelLine(this, QStringLiteral("Bevel1")));
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("Panel1"));
  band->setFixedHeight(kBandHeight);
  band->setAutoFillBackground(true);
  QPalette bandPalette = band->palette();
  bandPalette.setColor(QPalette::Window, Qt::white);
  band->setPalette(bandPalette);
  auto* logo = new QLabel(band);
  logo->setObjectName(QStringLiteral("Image1"));
  logo->setPixmap(QPixmap(QStringLiteral(":/quellix/logo-about.png")));
  logo->setFixedSize(112, 44);
  auto* bandLayout = new QHBoxLayout(band);
  bandLayout->setContentsMargins(FontScaled(kTextLeft, *this) - 2, 0, 0, 0);
  bandLayout->addWidget(logo, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(band);
  layout->addWidget(BevelLine(this, QStringLiteral("Bevel2")));

  auto* text = new QVBoxLayout;
  const int left = FontScaled(kTextLeft, *this);
  text->setContentsMargins(left, FontScaled(27, *this), left, FontScaled(12, *this));
  text->setSpacing(0);
  QLabel* title = TextLabel(this, QStringLiteral("Label1"), ToQt(AboutBoxProductName()));
  QFont titleFont = ScaledFont(font(), 13.0 / 11.0);  // the design's 13 pixels beside its 11
  titleFont.setBold(true);
  title->setFont(titleFont);
  text->addWidget(title);
  text->addSpacing(FontScaled(6, *this));
  QLabel* version = TextLabel(this, QStringLiteral("Label2"), ToQt(AboutBoxVersion()));
  version->setFont(BoldFont());
  text->addWidget(version);
  text->addSpacing(FontScaled(25, *this));

  Label3 = new TLinkLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setText(ToQt(WebAddressText(FWebAddress)));
  MakeLinkLook(Label3);
  text->addWidget(Label3, 0, Qt::AlignLeft);
  text->addSpacing(FontScaled(9, *this));
  Label4 = new TLinkLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setText(QStringLiteral("End User License Agreement"));
  MakeLinkLook(Label4);
  text->addWidget(Label4, 0, Qt::AlignLeft);
  text->addSpacing(FontScaled(31, *this));

  imgFacebookLike = PictureLink(this, QStringLiteral("imgFacebookLike"), QStringLiteral(":/quellix/like.png"),
                                QStringLiteral("Like"));
  imgTweet = PictureLink(this, QStringLiteral("imgTweet"), QStringLiteral(":/quellix/share.png"),
                         QStringLiteral("Share"));
  auto* pictures = new QHBoxLayout;
  pictures->setSpacing(8);
  pictures->addWidget(imgFacebookLike);
  pictures->addWidget(imgTweet);
  pictures->addStretch(1);
  text->addLayout(pictures);
  text->addStretch(1);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  Buttons->setObjectName(QStringLiteral("Buttons"));
  text->addWidget(Buttons);
  layout->addLayout(text, 1);

  setFixedSize(FontScaled(QSize(kAboutBoxClientWidth, kAboutBoxClientHeight), *this).expandedTo(sizeHint()));
}

void TFrmAbout::ConnectHandlers() {
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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

void TFrmAbout::MoveCentredIn(const QRect& area) {
  // An explicit move also stops QDialog from centring the box over its parent by itself. The
  // frame counts where the platform knows it once the box's window exists.
  create();
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  move(frame.topLeft());
}

void TFrmAbout::Label3Click() { emit OpenUrlRequested(HomepageUrl()); }
void TFrmAbout::Label4Click() { emit EulaRequested(); }
void TFrmAbout::imgFacebookLikeClick() { emit OpenUrlRequested(LikePageUrl()); }
void TFrmAbout::imgTweetClick() { emit OpenUrlRequested(SharePageUrl()); }
