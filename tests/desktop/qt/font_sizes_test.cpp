// The Qt face in the desktop's font: its windows take the application's font, and at a large one
// every text keeps the room it needs, the windows growing to give it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "about_box.h"
#include "product_texts.h"
#include "test_form.h"

namespace {

// The application's font for as long as it lives, as a desktop sets it before any window.
class TApplicationFont {
public:
  // FBefore is set in the initialiser list, before the body replaces the font, so it holds the old
  // one. The font is shared by the whole process, and without the destructor's restore later tests
  // would run with this one.
  explicit TApplicationFont(const QFont& font) : FBefore(QApplication::font()) { QApplication::setFont(font); }
  ~TApplicationFont() { QApplication::setFont(FBefore); }

private:
  QFont FBefore;
};

// Only the size differs from the current font, so the family stays the desktop's own.
QFont LargeFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(20);
  return font;
}

std::string Where(const QWidget& widget, const QString& page) {
  // The text is read as a property because QWidget has no text(), while buttons and labels both
  // carry one under that name.
  return (widget.objectName() + QStringLiteral(" \"") + widget.property("text").toString() +
          QStringLiteral("\" on ") + page)
      .toStdString();
}

// No text in sight is cut: buttons and labels have at least the size they ask for, every tab and
// column heading the width of its text.
void ExpectNoTextCut(const QWidget& window, const QString& page) {
  // Widgets on a page that is not in front are not visible and are passed over, so the caller has
  // to show the window and bring up each page it wants checked.
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_GE(button->width(), button->sizeHint().width()) << Where(*button, page);
    EXPECT_GE(button->height(), button->sizeHint().height()) << Where(*button, page);
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << Where(*label, page);
    EXPECT_GE(label->height(), label->sizeHint().height()) << Where(*label, page);
  }
  for (const QTabBar* tabs : window.findChildren<QTabBar*>()) {
    if (!tabs->isVisible()) continue;
    for (int tab = 0; tab < tabs->count(); ++tab) {
      // A tab has to be at least as wide as its caption drawn in the tab bar's own font, with the
      // spaces around the caption counted in.
      EXPECT_GE(tabs->tabRect(tab).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)))
          << tabs->tabText(tab).toStdString() << " on " << page.toStdString();
      EXPECT_GE(tabs->tabRect(tab).height(), tabs->fontMetrics().height()) << tabs->tabText(tab).toStdString();
    }
  }
  for (const QTreeWidget* list : window.findChildren<QTreeWidget*>()) {
    if (!list->isVisible()) continue;
    // The header's size hint stands for the room its heading needs, measured against the width the
    // column has now.
    for (int column = 0; column < list->columnCount(); ++column)
      EXPECT_GE(list->header()->sectionSize(column), list->header()->sectionSizeHint(column))
          << list->headerItem()->text(column).toStdString();
  }
}

TEST(DesktopFontTest, TheWindowsTakeTheApplicationsFont) {
  QFont desktop(QStringLiteral("DejaVu Serif"));
  desktop.setPointSizeF(13);
  // Declared before the windows, so they are built under this font and destroyed before the old
  // one returns.
  TApplicationFont font(desktop);
  TTestForm test;
  TFrmAbout about(WebAddress());
  const QList<const QWidget*> widgets{test.Form.get(), test.Find<QWidget>("opnFld"), test.Find<QWidget>("Lv"),
                                      test.Find<QWidget>("cbRecurse"), &about};
  for (const QWidget* widget : widgets) {
    EXPECT_EQ(widget->font().family(), desktop.family()) << widget->objectName().toStdString();
    EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 13) << widget->objectName().toStdString();
  }
  // Delete has a bold font of its own. Bold must be added to the desktop's font, since a font
  // built afresh would lose the family and the 13 points.
  const QFont bold = test.Find<QPushButton>("Delete")->font();
  EXPECT_EQ(bold.family(), desktop.family());
  EXPECT_DOUBLE_EQ(bold.pointSizeF(), 13);
  EXPECT_TRUE(bold.bold());
}

TEST(DesktopFontTest, TheWindowsGrowWithTheFont) {
  TTestForm normal;
  TFrmAbout normalAbout(WebAddress());
  TApplicationFont font(LargeFont());
  TTestForm large;
  TFrmAbout largeAbout(WebAddress());
  // The hint is what the layout asks for and the width is what the window really has. Both are
  // compared, because a window could ask for more room and still open at its old size.
  EXPECT_GT(large.Form->minimumSizeHint().width(), normal.Form->minimumSizeHint().width());
  EXPECT_GT(large.Form->minimumSizeHint().height(), normal.Form->minimumSizeHint().height());
  EXPECT_GT(large.Form->width(), normal.Form->width());
  EXPECT_GT(largeAbout.width(), normalAbout.width());
  EXPECT_GT(largeAbout.height(), normalAbout.height());
}

TEST(DesktopFontTest, NoTextOfTheMainWindowIsCutAtALargeFont) {
  TApplicationFont font(LargeFont());
  TTestForm test;
  // The check skips what is out of sight, so it runs once for each page, while that page shows.
  test.ForEveryPage([&](const QString& page) { ExpectNoTextCut(*test.Form, page); });
}

TEST(DesktopFontTest, NoTextOfTheAboutBoxIsCutAtALargeFont) {
  TApplicationFont font(LargeFont());
  TFrmAbout about(WebAddress());
  about.show();
  // Showing the box can leave layout requests waiting in the queue. Delivering them for all
  // receivers gives the widgets their final sizes before they are measured.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  ExpectNoTextCut(about, QStringLiteral("About"));
}

}  // namespace
