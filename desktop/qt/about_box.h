// The About box, and the clickable label that it shares with the main window's header.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include "platform/platform.h"

// A label (text or picture) that acts on a left click, with a hand cursor.
class TLinkLabel : public QLabel {
  Q_OBJECT

public:
  explicit TLinkLabel(QWidget* parent = nullptr);

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFrmAbout : public QDialog {
  Q_OBJECT

public:
  // `webAddress` is the maker's web page; the two social pages lie under it.
  explicit TFrmAbout(const NativeString& webAddress, QWidget* parent = nullptr);

  // Main menu: modal, centred on `owner`.
  void ShowCentredOn(const QWidget& owner);
  // Tray menu: modal, centred on the screen the first time, afterwards where it was last shown.
  void ShowInOwnPlace();

  QUrl HomepageUrl() const;
  QUrl LikePageUrl() const;
  QUrl SharePageUrl() const;

signals:
  // The box opens nothing itself; the main window opens addresses and documents.
  void OpenUrlRequested(const QUrl& url);
  void EulaRequested();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void CreateControls();
  void ConnectHandlers();
  void MoveCentredIn(const QRect& area);

  void Label3Click();
  void Label4Click();
  void imgFacebookLikeClick();
  void imgTweetClick();

  NativeString FWebAddress;
  bool FShownBefore = false;

  TLinkLabel* Label3 = nullptr;
  TLinkLabel* Label4 = nullptr;
  TLinkLabel* imgFacebookLike = nullptr;
  TLinkLabel* imgTweet = nullptr;
};
