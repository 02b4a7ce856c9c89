// The About box, and the clickable label that it shares with the main window's header.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include "platform/platform.h"
#include "views.h"

class QDialogButtonBox;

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

class TFrmAbout : public QDialog, public TAboutView {
  Q_OBJECT

public:
  // `webAddress` is the maker's web page; the two social pages lie under it. `parent` is the
  // main window, the box's owner.
  explicit TFrmAbout(const NativeString& webAddress, QWidget* parent = nullptr);

  // TAboutView
  bool Showing() const override { return isVisible(); }
  void ShowCentredOnOwner() override;
  void ShowInOwnPlace() override;
  void BringForward() override;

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
  QDialogButtonBox* Buttons = nullptr;
};
