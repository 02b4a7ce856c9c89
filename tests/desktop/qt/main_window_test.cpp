// The main window on real widgets: its layout, the folder queue fed by the dialog and by drops,
// the list's context menu, the menus, the tray, the About box, and saving on the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "about_box.h"
#include "font_sizes.h"
#include "product_texts.h"
#include "queue.h"
#include "settings_page_widget.h"
#include "support/native_text.h"
#include "support/root_spellings.h"
#include "test_form.h"

namespace {

// A separator becomes "-", so comparing one list checks the texts, their order and the places of
// the dividers.
QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* item : menu->actions()) {
    texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  return texts;
}

// Separators are left out here, so the result lines up with the commands alone.
QStringList MenuNames(const QMenu* menu) {
  QStringList names;
  for (const QAction* item : menu->actions()) {
    if (!item->isSeparator()) names.append(item->objectName());
  }
  return names;
}

QUrl LocalUrl(const QString& path) { return QUrl::fromLocalFile(path); }

// The test form records what was opened as native strings, so expected paths are converted before
// they are compared.
std::vector<NativeString> Natives(const QStringList& texts) {
  std::vector<NativeString> natives;
  for (const QString& text : texts) natives.push_back(FromQt(text));
  return natives;
}

// Each caption has one mnemonic (a letter after a single "&"), and no two share it.
void ExpectOwnMnemonics(const QStringList& captions, const QString& where) {
  QStringList letters;
  for (const QString& caption : captions) {
    // "&Delete" gives "Alt+D" and "E&xit" gives "Alt+X"; a caption without a single "&" gives an
    // empty text.
    const QString mnemonic = QKeySequence::mnemonic(caption).toString();
    EXPECT_FALSE(mnemonic.isEmpty()) << caption.toStdString() << " in " << where.toStdString();
    // A missing mnemonic is reported by the check above alone, so two captions without one do not
    // count as a clash as well.
    EXPECT_FALSE(!mnemonic.isEmpty() && letters.contains(mnemonic))
        << caption.toStdString() << " in " << where.toStdString();
    letters.append(mnemonic);
  }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own window, folder
// tree and empty drag data.
class MainWindowTest : public ::testing::Test {
protected:
  TForm1& Form() { return *FTest.Form; }
  // Expected sizes go through the same scaling by the form's font as a design pixel does, so the
  // layout tests do not depend on the font of the machine they run on.
  int Scaled(int designPixels) { return FontScaled(designPixels, Form()); }
  QTreeWidget* Lv() { return FTest.Find<QTreeWidget>("Lv"); }
  QPushButton* Button(const char* name) { return FTest.Find<QPushButton>(name); }
  QAction* Item(const char* name) { return FTest.Find<QAction>(name); }
  QTabWidget* PC1() { return FTest.Find<QTabWidget>("PC1"); }
  QSystemTrayIcon* Tray() { return FTest.Find<QSystemTrayIcon>("TrayIcon1"); }
  TFrmAbout* About() { return Form().findChild<TFrmAbout*>(); }
  QString Path(const std::string& relative) { return FTest.TreePath(relative); }

  QStringList Captions() { return ::Captions(*Lv()); }

  // A drop event carries two answers back to its sender: whether it was taken, and as which
  // action.
  struct TDropOutcome {
    bool Accepted;
    Qt::DropAction Action;
  };

  // A file manager's drag of `urls` entering the list, proposing a copy or a move.
  bool DragEnterAccepted(const QList<QUrl>& urls) {
    // The data stays in the fixture because the events hold only a pointer to it, and the drop
    // that follows must offer the same files.
    FMime.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &FMime, Qt::LeftButton,
                          Qt::NoModifier);
    // The drag proposes a move, so a handler that leaves the action alone would hand a move back
    // to the file manager.
    enter.setDropAction(Qt::MoveAction);
    // A tree widget is a scroll area, and Qt delivers drags and drops to its viewport, not to the
    // widget itself.
    QCoreApplication::sendEvent(Lv()->viewport(), &enter);
    return enter.isAccepted();
  }

  // The drop that ends a drag the list accepted on entering (Qt delivers it only then).
  TDropOutcome DropAfterEnter() {
    // FMime still holds what DragEnterAccepted put there, so that call has to come first.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &FMime, Qt::LeftButton,
                    Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(Lv()->viewport(), &drop);
    return {drop.isAccepted(), drop.dropAction()};
  }

  TDropOutcome Drop(const QList<QUrl>& urls) {
    // An ASSERT cannot be used in a function that returns a value, so a refused drag is noted as a
    // failure and the drop is sent all the same.
    EXPECT_TRUE(DragEnterAccepted(urls));
    return DropAfterEnter();
  }

  // Opens the list's context menu as far as its enabling rule.
  void PopUpContextMenu() { emit FTest.Find<QMenu>("PopupMenu2")->aboutToShow(); }

  // Runs `open`, which shows the About box modally, and gives the box's place (with its frame)
  // while it shows.
  QRect WhileAboutShows(const std::function<void()>& open) {
    QRect place;
    // The timer is set before the box opens, because open() returns only when the box closes. The
    // zero delay fires inside the box's own event loop, where the place is read first and reject()
    // then ends the loop.
    QTimer::singleShot(0, About(), [&] {
      place = About()->frameGeometry();
      About()->reject();
    });
    open();
    // If the box never ran an event loop, the timer has not fired yet and the place is still the
    // null rectangle.
    return place;
  }

  // What a running batch shows: Delete disabled.
  void StartBatchLook() { Form().Core().Commands().Set(cmDelete, false); }

  TTestForm FTest;
  QMimeData FMime;
};

// Layout --------------------------------------------------------------------------------------

TEST_F(MainWindowTest, HasItsCaptionAndTheDesignsClientAreaInItsFont) {
  // The layout gives the widgets their real sizes only when the window is shown, so tests that
  // measure show it first.
  Form().show();
  EXPECT_EQ(Form().windowTitle(), QStringLiteral("Brontavo Quellix v3.8"));
  // The central widget leaves out the menu bar, so the design's 676 by 585 applies to the area
  // below it.
  EXPECT_EQ(Form().centralWidget()->size(), QSize(Scaled(676), Scaled(585)));
  EXPECT_FALSE(Form().windowIcon().isNull());
}

TEST_F(MainWindowTest, StartsCentredOnTheScreen) {
  const QPoint screenCentre = Form().screen()->availableGeometry().center();
  // The window is not shown here, so its place has to be set while it is built. The slack of 2
  // covers the halves lost when centres are rounded to whole pixels.
  EXPECT_LE((Form().geometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(MainWindowTest, HeaderIsBlueWithLogoProductNameAndWebLink) {
  Form().show();
  auto* panel1 = FTest.Find<QWidget>("Panel1");
  // The header's height and the logo are in plain pixels and stay as they are at any font; only
  // the distances around the texts are scaled.
  EXPECT_EQ(panel1->height(), 57);
  EXPECT_EQ(panel1->palette().color(QPalette::Window), QColor(36, 138, 204));
  auto* image1 = FTest.Find<QLabel>("Image1");
  EXPECT_EQ(image1->geometry(), QRect(12, 0, 107, 65));
  EXPECT_FALSE(image1->pixmap().isNull());
  auto* label2 = FTest.Find<QLabel>("Label2");
  EXPECT_EQ(label2->text(), QStringLiteral("Quellix"));
  // The logo ends at 12 + 107 = 119 unscaled pixels, and only the gap of 12 after it follows the
  // font.
  EXPECT_EQ(label2->x(), 12 + 107 + Scaled(12));
  // A label and a panel of which one has an odd height and the other an even one cannot share an
  // exact centre, hence the one pixel.
  EXPECT_LE(std::abs(label2->geometry().center().y() - panel1->rect().center().y()), 1);
  // The name keeps the ratio 14 to 8 to the form's font: a form at 8 points gives 14, one at 10
  // gives 17.5.
  EXPECT_DOUBLE_EQ(label2->font().pointSizeF(), Form().font().pointSizeF() * 14 / 8);
  EXPECT_EQ(label2->palette().color(QPalette::WindowText), QColor(Qt::white));
  auto* panel11 = FTest.Find<QWidget>("Panel11");
  // QRect::right() is the last pixel inside, x + width - 1, so a panel flush with the right edge
  // ends at the width less one.
  EXPECT_EQ(panel11->geometry().right(), panel1->width() - 1);
  auto* label9 = FTest.Find<QLabel>("Label9");
  // The label shows the address as WebAddressText writes it, while a click on the About box's link
  // opens WebAddress() itself.
  EXPECT_EQ(label9->text(), ToQt(WebAddressText(WebAddress())));
  EXPECT_TRUE(label9->font().bold());
  EXPECT_EQ(label9->geometry().right(), panel11->width() - 1 - Scaled(8));
  EXPECT_EQ(label9->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(label9->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, PageControlShowsMainFirstAndTheSettingsPage) {
  Form().show();
  // Fatal, because the lines below use widget(1), which is null when there are fewer pages.
  ASSERT_EQ(PC1()->count(), 2);
  EXPECT_EQ(PC1()->currentIndex(), 0);
  // The spaces around the caption belong to it and widen the tab.
  EXPECT_EQ(PC1()->tabText(0), QStringLiteral("  Main  "));
  EXPECT_EQ(PC1()->tabText(1), QStringLiteral("  Settings  "));
  EXPECT_EQ(PC1()->widget(0)->objectName(), QStringLiteral("TabSheet1"));
  EXPECT_EQ(PC1()->widget(1)->objectName(), QStringLiteral("TabSheet2"));
  // The cast gives null for a page of another class, so this checks the type behind the name.
  EXPECT_NE(qobject_cast<TSettingsPageWidget*>(PC1()->widget(1)), nullptr);
}

TEST_F(MainWindowTest, ButtonsSitOnPanel2InARowAndStopStartsDisabled) {
  Form().show();
  QPushButton* opnFld = Button("opnFld");
  QPushButton* del = Button("Delete");
  QPushButton* stop = Button("btnStop");
  // The panel is as high as the space above the button, the button and the space below it. At a
  // scale of one with a button 25 high, that is 21 + 25 + 16 = 62.
  EXPECT_EQ(FTest.Find<QWidget>("Panel2")->height(), Scaled(21) + opnFld->height() + Scaled(16));
  EXPECT_EQ(opnFld->text(), QStringLiteral("&Add Folder..."));
  EXPECT_EQ(opnFld->pos(), QPoint(Scaled(7), Scaled(21)));
  // The design's size is a floor: a button that asks for more gets it in that direction. With a
  // hint of 142 by 24, 130 by 25 becomes 142 by 25.
  EXPECT_EQ(opnFld->size(), QSize(Scaled(130), Scaled(25)).expandedTo(opnFld->sizeHint()));
  EXPECT_EQ(opnFld->toolTip(), QStringLiteral("Browse..."));
  EXPECT_EQ(del->text(), QStringLiteral("&Delete"));
  // right() is the button's last pixel, so the 1 steps past it before the gap of 6. Delete's place
  // therefore follows the real width of Add Folder, and Stop's follows that of Delete.
  EXPECT_EQ(del->pos(), QPoint(opnFld->geometry().right() + 1 + Scaled(6), opnFld->y()));
  EXPECT_EQ(del->size(), QSize(Scaled(105), Scaled(25)).expandedTo(del->sizeHint()));
  EXPECT_TRUE(del->font().bold());
  EXPECT_TRUE(del->isEnabled());
  EXPECT_EQ(stop->text(), QStringLiteral("&Stop"));
  EXPECT_EQ(stop->pos(), QPoint(del->geometry().right() + 1 + Scaled(6), opnFld->y()));
  EXPECT_EQ(stop->size(), QSize(Scaled(105), Scaled(25)).expandedTo(stop->sizeHint()));
  // There is nothing to stop before a batch runs, while Delete can be pressed from the start.
  EXPECT_FALSE(stop->isEnabled());
}

TEST_F(MainWindowTest, QueueListHasFourFixedColumnsAndOneRowSelection) {
  Form().show();
  QTreeWidget* lv = Lv();
  ASSERT_EQ(lv->columnCount(), 4);
  const QTreeWidgetItem* header = lv->headerItem();
  EXPECT_EQ(header->text(0), QStringLiteral("Folder"));
  EXPECT_EQ(header->text(1), QStringLiteral("Status"));
  EXPECT_EQ(header->text(2), QStringLiteral("Files Deleted"));
  EXPECT_EQ(header->text(3), QStringLiteral("Elapsed Time"));
  EXPECT_EQ(lv->columnWidth(1), Scaled(91));
  EXPECT_EQ(lv->columnWidth(2), Scaled(128));
  EXPECT_EQ(lv->columnWidth(3), Scaled(118));
  // The folder column takes what the three fixed ones leave over, but never less than its starting
  // width. At a scale of one the four need at least 285 + 91 + 128 + 118 = 622 pixels.
  EXPECT_GE(lv->columnWidth(0), Scaled(285));
  // The columns fill the viewport exactly, with no gap on the right and nothing to scroll
  // sideways.
  EXPECT_EQ(lv->columnWidth(0) + Scaled(91) + Scaled(128) + Scaled(118), lv->viewport()->width());
  EXPECT_EQ(lv->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(lv->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(lv->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(lv->isSortingEnabled());
  EXPECT_FALSE(lv->header()->sectionsClickable());
  EXPECT_FALSE(lv->rootIsDecorated());
  // With this policy Qt sends a signal on a right click and leaves showing the menu to the
  // program.
  EXPECT_EQ(lv->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(lv->toolTip(), QStringLiteral("Drag & Drop"));
  // The viewport receives the drag events, so it is the one that has to accept drops.
  EXPECT_TRUE(lv->viewport()->acceptDrops());
  EXPECT_EQ(lv->topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, FolderColumnNeverGetsNarrowerThanItStarts) {
  Form().show();
  // At a scale of one the columns need 622 pixels, so a window asked to be 420 wide puts the
  // folder column under pressure to shrink.
  Form().resize(420, Form().height());
  // The new size may only have posted a layout request; it is delivered here so that the column is
  // measured after the layout has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(Lv()->columnWidth(0), Scaled(285));
}

TEST_F(MainWindowTest, ProgressBarFillsTheBottomPanelEmpty) {
  Form().show();
  EXPECT_EQ(FTest.Find<QWidget>("Panel3")->height(), Scaled(52));
  auto* bar = FTest.Find<QProgressBar>("ProgressBar1");
  // Two margins of 8 and two of 6 are taken from the panel's 52, which leaves 24 at a scale of
  // one. Each term is scaled on its own, so rounding adds up as it does for the separate margins.
  EXPECT_EQ(bar->height(), Scaled(52) - 2 * Scaled(8) - 2 * Scaled(6));
  EXPECT_EQ(bar->value(), bar->minimum());
  EXPECT_FALSE(bar->isTextVisible());
}

// Menus and keys -----------------------------------------------------------------------------

TEST_F(MainWindowTest, MainMenuHasFileAndHelpWithEveryItem) {
  // A menu bar holds one action for each title, and the menu itself hangs on that action.
  const QList<QAction*> menus = FTest.Find<QMenuBar>("MainMenu1")->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
  // The list stands in parentheses because the macro would otherwise take the commas between its
  // braces as further arguments.
  EXPECT_EQ(MenuTexts(menus[0]->menu()), (QStringList{"Select &Directory...", "-", "Open &Changelog",
                                                      "Open &EULA", "-", "E&xit"}));
  EXPECT_EQ(MenuNames(menus[0]->menu()),
            (QStringList{"SelectDirectory1", "OpenChangelog1", "OpenEula1", "Exit1"}));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Help"));
  EXPECT_EQ(MenuTexts(menus[1]->menu()), (QStringList{"&Homepage", "&About"}));
  EXPECT_EQ(MenuNames(menus[1]->menu()), (QStringList{"Homepage1", "About1"}));
}

TEST_F(MainWindowTest, TrayMenuHasEveryItem) {
  const auto* menu = FTest.Find<QMenu>("PopupMenu1");
  // The tray icon must show this very menu, so the pointers are compared and not just the
  // contents.
  EXPECT_EQ(Tray()->contextMenu(), menu);
  EXPECT_EQ(MenuTexts(menu),
            (QStringList{"&Show/Hide Window", "S&top", "-", "&Homepage", "&About", "-", "E&xit"}));
  // Homepage, About and Exit stand in the main menu too, but end in 2 here. Tests fetch items by
  // object name, so the two sets must not share one.
  EXPECT_EQ(MenuNames(menu), (QStringList{"ShowWindow1", "Stop1", "Homepage2", "About2", "Exit2"}));
}

TEST_F(MainWindowTest, ListMenuHasClearSelectedAndClearAll) {
  const auto* menu = FTest.Find<QMenu>("PopupMenu2");
  EXPECT_EQ(MenuTexts(menu), (QStringList{"Clear &Selected", "-", "Clear &All"}));
  EXPECT_EQ(MenuNames(menu), (QStringList{"ClearSelected1", "ClearAll1"}));
  // The shortcut belongs to the menu item, so the key follows the item's enabled state.
  EXPECT_EQ(Item("ClearSelected1")->shortcut(), QKeySequence(QKeySequence::Delete));
}

TEST_F(MainWindowTest, EveryMenuItemHasAMnemonicOfItsOwn) {
  QList<const QMenu*> menus{FTest.Find<QMenu>("PopupMenu1"), FTest.Find<QMenu>("PopupMenu2")};
  // The menu bar adds its File and Help menus to the two context menus.
  for (const QAction* title : FTest.Find<QMenuBar>("MainMenu1")->actions()) menus.append(title->menu());
  for (const QMenu* menu : menus) {
    QStringList items;
    for (const QAction* item : menu->actions())
      if (!item->isSeparator()) items.append(item->text());
    // Letters need to differ only within one menu, so each menu is checked on its own: Homepage
    // may use H in both Help and the tray menu.
    ExpectOwnMnemonics(items, menu->objectName());
  }
}

// Whatever page shows, the menu bar's titles and the buttons in sight have a letter each.
TEST_F(MainWindowTest, EveryButtonInSightHasAMnemonicOfItsOwn) {
  FTest.ForEveryPage([this](const QString& page) {
    QStringList captions;
    // Titles and buttons answer to Alt and a letter in the same window, so they go into one list
    // and a button may not take the letter of a menu.
    for (const QAction* title : FTest.Find<QMenuBar>("MainMenu1")->actions()) captions.append(title->text());
    for (const QPushButton* button : Form().findChildren<QPushButton*>())
      if (button->isVisible()) captions.append(button->text());
    ExpectOwnMnemonics(captions, page);
  });
}

TEST_F(MainWindowTest, AltFOpensTheFileMenu) {
  Form().show();
  Form().activateWindow();
  // Qt serves a shortcut only in the active window, so the key would do nothing before activation
  // has come through.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  auto* file = FTest.Find<QMenu>("File1");
  QTest::keyClick(&Form(), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(file->isVisible());
  // An open menu takes the keyboard and mouse, so it is closed before the test ends.
  file->hide();
}

TEST_F(MainWindowTest, DelRemovesTheSelectedRowAsClearSelectedDoes) {
  // These folders need not exist: QueueFolder puts a path in the list without looking at the disk.
  for (const char* folder : {"/a", "/b", "/c"}) Form().Core().QueueFolder(N(folder));
  // With single selection, making a row the current one selects it as well.
  Lv()->setCurrentItem(Lv()->topLevelItem(1));
  QTest::keyClick(Lv(), Qt::Key_Delete);
  EXPECT_EQ(Captions(), (QStringList{"/a", "/c"}));
  Lv()->clearSelection();
  QTest::keyClick(Lv(), Qt::Key_Delete);  // Clear Selected is disabled: nothing selected
  EXPECT_EQ(Captions(), (QStringList{"/a", "/c"}));
  EXPECT_FALSE(Item("ClearSelected1")->isEnabled());
}

TEST_F(MainWindowTest, DelRemovesNothingWhileABatchRuns) {
  // The folders are real ones inside the test's tree, because this test starts an actual batch.
  FTest.Tree.MakeFolder("a");
  FTest.Tree.MakeFolder("b");
  Form().Core().QueueFolder(FromQt(Path("a")));
  Form().Core().QueueFolder(FromQt(Path("b")));
  Lv()->setCurrentItem(Lv()->topLevelItem(1));
  Form().Core().Confirmation().StopAsking();  // the user said not to ask before a batch
  QStringList during;
  // Starts as true, and the captions as empty, so both checks at the end fail if the timer never
  // fires.
  bool clearSelectedEnabled = true;
  // The click on Delete returns only when the batch is over, so the key press is posted first and
  // served by the event loop the batch runs.
  QTimer::singleShot(0, &Form(), [&] {
    QTest::keyClick(Lv(), Qt::Key_Delete);
    // The state is copied now and compared later, since the rows and the item may have changed
    // again once the batch has ended.
    during = Captions();
    clearSelectedEnabled = Item("ClearSelected1")->isEnabled();
    // Ends the batch early, so that the click on Delete can return.
    Button("btnStop")->click();
  });
  Button("Delete")->click();
  EXPECT_EQ(during, (QStringList{Path("a"), Path("b")}));
  EXPECT_FALSE(clearSelectedEnabled);
}

// Adding folders through the dialog ----------------------------------------------------------

TEST_F(MainWindowTest, AddFolderQueuesTheChosenFolderUnchanged) {
  // The folder does not exist and has mixed letter case, so any check or rewriting of the chosen
  // path would show in the caption.
  FTest.ChosenFolder = QStringLiteral("/not/checked/Here");
  QTest::mouseClick(Button("opnFld"), Qt::LeftButton);
  EXPECT_EQ(FTest.DialogTitle, QStringLiteral("Select a directory..."));
  EXPECT_EQ(Captions(), QStringList{"/not/checked/Here"});
  const QTreeWidgetItem* row = Lv()->topLevelItem(0);
  // A new row has a status at once, while the two result columns hold "-" until there is something
  // to report.
  EXPECT_EQ(row->text(qcStatus), QStringLiteral("Queued..."));
  EXPECT_EQ(row->text(qcFilesDeleted), QStringLiteral("-"));
  EXPECT_EQ(row->text(qcElapsedTime), QStringLiteral("-"));
  EXPECT_FALSE(row->icon(qcFolder).isNull());
}

// No test here runs a batch: if a refusal failed, the root would only sit in the queue.

// Adding folders by dropping -----------------------------------------------------------------

TEST_F(MainWindowTest, FilesOfOneFolderQueueItOnce) {
  FTest.Tree.WriteFile("photos/a.jpg");
  FTest.Tree.WriteFile("photos/b.jpg");
  // A dropped file stands for the folder it lies in, so both files lead to the same folder and the
  // second adds no row.
  const TDropOutcome drop = Drop({LocalUrl(Path("photos/a.jpg")), LocalUrl(Path("photos/b.jpg"))});
  EXPECT_TRUE(drop.Accepted);
  EXPECT_EQ(Captions(), QStringList{Path("photos")});
}

TEST_F(MainWindowTest, AFolderAndAFileInsideItQueueTheFolderOnce) {
  FTest.Tree.WriteFile("photos/a.jpg");
  // The folder stands for itself and the file for its parent, which is the same path.
  Drop({LocalUrl(Path("photos")), LocalUrl(Path("photos/a.jpg"))});
  EXPECT_EQ(Captions(), QStringList{Path("photos")});
}

TEST_F(MainWindowTest, MissingNamesAreSkippedAndTheOthersQueued) {
  FTest.Tree.MakeFolder("music");
  FTest.Tree.MakeFolder("photos");
  // Missing names come before and between the real folders, so a loop that stopped at the first of
  // them would lose the others. Both a missing file and a missing folder are tried.
  Drop({LocalUrl(Path("gone/a.jpg")), LocalUrl(Path("music")), LocalUrl(Path("gone/deeper")),
        LocalUrl(Path("photos"))});
  EXPECT_EQ(Captions(), (QStringList{Path("music"), Path("photos")}));
}

TEST_F(MainWindowTest, ADroppedFolderQueuedBeforeInOtherLetterCaseIsNotAdded) {
  FTest.Tree.MakeFolder("photos");
  // The whole path is in capitals, so only a comparison that ignores letter case finds the match.
  // The row keeps the spelling it was queued with.
  Form().Core().QueueFolder(FromQt(Path("photos").toUpper()));
  Drop({LocalUrl(Path("photos"))});
  EXPECT_EQ(Captions(), QStringList{Path("photos").toUpper()});
}

// A file dropped from the root stands for the root; a link to it, for the root too.
TEST_F(MainWindowTest, TheFileSystemRootIsNeverQueuedByADrop) {
  FTest.Tree.MakeFolder("music");
  const QString root = ToQt(MakeRootSpellings(FTest.Tree).front());
  // The root comes first, so its refusal must not end the drop: the folder after it is still
  // queued.
  Drop({LocalUrl(root), LocalUrl(Path("music"))});
  EXPECT_EQ(Captions(), QStringList{Path("music")});
  // Comparing the whole list also shows that the refusal is reported once and nothing else is.
  EXPECT_EQ(FTest.Messages, QStringList{ToQt(FileSystemRootRefusal(FromQt(root)))});
}

TEST_F(MainWindowTest, AddressesThatAreNoLocalFilesAreSkipped) {
  // Drop expects the drag itself to be accepted, so addresses are sorted out only when the drop is
  // handled.
  Drop({QUrl(QStringLiteral("https://example.org/photos/"))});
  EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(MainWindowTest, ADragIsRefusedWhileABatchRuns) {
  FTest.Tree.MakeFolder("photos");
  // Only the Delete command is switched off here, with no batch behind it, so the refusal has to
  // come from the state of that command.
  StartBatchLook();
  EXPECT_FALSE(DragEnterAccepted({LocalUrl(Path("photos"))}));
  EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(MainWindowTest, ADropIsRefusedWhenABatchStartedDuringTheDrag) {
  FTest.Tree.MakeFolder("photos");
  // Fatal, because the case needs a drag that was already accepted. The batch then starts between
  // entering and dropping, so the handler has to check again at the drop.
  ASSERT_TRUE(DragEnterAccepted({LocalUrl(Path("photos"))}));
  StartBatchLook();
  EXPECT_FALSE(DropAfterEnter().Accepted);
  EXPECT_TRUE(Captions().isEmpty());
}

TEST_F(MainWindowTest, ADropIsTakenAsACopySoTheFileManagerNeverDeletesTheSource) {
  FTest.Tree.WriteFile("photos/a.jpg");
  const TDropOutcome drop = Drop({LocalUrl(Path("photos/a.jpg"))});
  // After a move the source of a drag is expected to remove the original. The drag proposed a
  // move, so the handler must set the action to a copy itself.
  EXPECT_EQ(drop.Action, Qt::CopyAction);
  EXPECT_TRUE(FTest.Tree.Exists("photos/a.jpg"));
}

TEST_F(MainWindowTest, ADragOfSomethingElseThanFilesIsNotTaken) {
  // The event is built by hand because DragEnterAccepted would put addresses into the data, and
  // here it may hold text alone.
  FMime.setText(QStringLiteral("photos"));
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &FMime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Lv()->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

// The list's context menu --------------------------------------------------------------------

TEST_F(MainWindowTest, ContextMenuWithASelectedRowOffersBothWhateverDeleteShows) {
  Form().Core().QueueFolder(N("/a"));
  Lv()->topLevelItem(0)->setSelected(true);
  // Delete is off as during a batch, yet both items must be offered: the menu's rule looks at the
  // rows and not at that command.
  StartBatchLook();
  // The rule runs on aboutToShow, so without this call the items would still be in the state they
  // had before.
  PopUpContextMenu();
  EXPECT_TRUE(Item("ClearSelected1")->isEnabled());
  EXPECT_TRUE(Item("ClearAll1")->isEnabled());
}

TEST_F(MainWindowTest, ClearSelectedRemovesOnlyTheSelectedRow) {
  for (const char* folder : {"/a", "/b", "/c"}) Form().Core().QueueFolder(N(folder));
  Lv()->topLevelItem(1)->setSelected(true);
  // Removing the row leaves no selection behind, so the second trigger below may not take a
  // neighbour in its place.
  Item("ClearSelected1")->trigger();
  EXPECT_EQ(Captions(), (QStringList{"/a", "/c"}));
  Item("ClearSelected1")->trigger();  // nothing selected now
  EXPECT_EQ(Captions(), (QStringList{"/a", "/c"}));
}

// Pages ---------------------------------------------------------------------------------------

// Start-up ------------------------------------------------------------------------------------

TEST(MainWindowStartTest, FirstShowingUpdatesTheWildcardEditorAndLaterOnesDoNot) {
  // The callback fills the folder tree before the window is built, so the window finds the
  // settings file when it loads.
  TTestForm test([](const TTempTree& tree) {
    tree.WriteFile("config/quellix/Settings.ini", "[Settings]\nComboBox1=1\n");
  });
  auto* patterns = test.Find<QListWidget>("Lb2");
  // ComboBox1=1 is loaded by now, but the list that goes with it stays hidden until the window
  // first shows.
  EXPECT_TRUE(patterns->isHidden()) << "a load runs no handler";
  test.Form->show();
  EXPECT_FALSE(patterns->isHidden());
  // The value 0 goes with a hidden list. Were the update to run again at the second showing, the
  // list would disappear, so its staying visible proves that it ran only once.
  test.Form->Core().Settings().Load(TIniFile("[Settings]\nComboBox1=0\n"));
  test.Form->hide();
  test.Form->show();
  EXPECT_FALSE(patterns->isHidden());
}

TEST(MainWindowStartTest, TrayIconStartsHiddenWithItsHint) {
  TTestForm test;
  auto* tray = test.Find<QSystemTrayIcon>("TrayIcon1");
  // The icon exists with its hint and picture from the start, and appears only when the window is
  // hidden to the tray.
  EXPECT_FALSE(tray->isVisible());
  EXPECT_EQ(tray->toolTip(), QStringLiteral("Quellix"));
  EXPECT_FALSE(tray->icon().isNull());
}

// Saving on the way out ------------------------------------------------------------------------

TEST_F(MainWindowTest, ClosingTheWindowSavesTheSettings) {
  Form().show();
  Form().close();
  EXPECT_TRUE(QFile::exists(FTest.SettingsFile()));
  // Closing saves but does not record "Exit", which is what the Exit command leaves in the events.
  EXPECT_TRUE(FTest.Events.empty());
}

TEST_F(MainWindowTest, ExitSavesOnceAndEndsTheProgramWithoutTheCloseHandlerSavingAgain) {
  Form().show();
  Item("Exit1")->trigger();
  EXPECT_TRUE(QFile::exists(FTest.SettingsFile()));
  EXPECT_EQ(FTest.Events, std::vector<std::string>{"Exit"});
  // With the file gone, a second save by the close handler would show as a new file. Fatal,
  // because a file left behind would make the last check meaningless.
  ASSERT_TRUE(QFile::remove(FTest.SettingsFile()));
  Form().close();
  EXPECT_FALSE(QFile::exists(FTest.SettingsFile()));
}

TEST_F(MainWindowTest, TrayExitRunsTheExitCommand) {
  // The window is never shown here, so saving must not depend on its having been visible.
  Item("Exit2")->trigger();
  EXPECT_TRUE(QFile::exists(FTest.SettingsFile()));
  EXPECT_EQ(FTest.Events, std::vector<std::string>{"Exit"});
}

// Tray -----------------------------------------------------------------------------------------

TEST_F(MainWindowTest, ShowHideWithATrayHidesTheWindowAndShowsTheIcon) {
  Form().show();
  Item("ShowWindow1")->trigger();
  EXPECT_FALSE(Form().isVisible());
  // The window is minimised as well as hidden, so bringing it back has to undo both.
  EXPECT_TRUE(Form().isMinimized());
  EXPECT_TRUE(Tray()->isVisible());
  EXPECT_TRUE(Form().HiddenToTray());
}

TEST_F(MainWindowTest, DoubleClickOnTheTrayIconBringsTheWindowBackNormal) {
  Form().show();
  Item("ShowWindow1")->trigger();
  // Signals are public functions in Qt, so the double click is raised here without a real tray.
  emit Tray()->activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Form().isMinimized());
  EXPECT_FALSE(Tray()->isVisible());
  EXPECT_FALSE(Form().HiddenToTray());
}

TEST_F(MainWindowTest, ShowHideWithoutATrayMinimisesSoTheWindowCanAlwaysComeBack) {
  // Without a tray a hidden window would leave the user no icon to click, so it is only minimised.
  FTest.TrayAvailable = false;
  Form().show();
  Item("ShowWindow1")->trigger();
  // Qt counts a minimised window as visible, which tells this case from the hidden one.
  EXPECT_TRUE(Form().isVisible());
  EXPECT_TRUE(Form().isMinimized());
  EXPECT_FALSE(Tray()->isVisible());
  // The flag is set here too, although no tray is involved, and the next Show/Hide brings the
  // window back.
  EXPECT_TRUE(Form().HiddenToTray());
  Item("ShowWindow1")->trigger();
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Form().isMinimized());
  EXPECT_FALSE(Form().HiddenToTray());
}

TEST_F(MainWindowTest, ShowHideBringsBackAWindowThatWasNeverShown) {
  // A window that has never been shown counts as hidden, so the first command shows it and leaves
  // the tray icon off.
  Item("ShowWindow1")->trigger();
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Tray()->isVisible());
}

// Web pages and documents --------------------------------------------------------------------

TEST_F(MainWindowTest, DocumentsAreFoundInTheDocumentationFolder) {
  FTest.Tree.WriteFile("share/doc/quellix/Eula.txt");
  FTest.Tree.WriteFile("share/doc/quellix/Changelog.txt");
  Item("OpenEula1")->trigger();
  Item("OpenChangelog1")->trigger();
  // The paths are compared in the order of the two commands, so a mix-up between the documents
  // would show.
  EXPECT_EQ(FTest.Opened, Natives({Path("share/doc/quellix/Eula.txt"), Path("share/doc/quellix/Changelog.txt")}));
}

TEST_F(MainWindowTest, OpenLogsFolderButtonsOpenTheReportFolders) {
  QTest::mouseClick(FTest.Find<QPushButton>("btnOpenFailedDeletionsFolder"), Qt::LeftButton);
  QTest::mouseClick(FTest.Find<QPushButton>("btnOpenSimulationFolder"), Qt::LeftButton);
  // The folders are opened with a slash at the end, which the expected paths therefore carry as
  // well.
  EXPECT_EQ(FTest.Opened, Natives({Path("data/Reports/Failed") + QLatin1Char('/'),
                                   Path("data/Reports/Simulation") + QLatin1Char('/')}));
}

// About box ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, AboutFromTheMainMenuIsCentredOnTheWindow) {
  Form().show();
  // The window starts centred on the screen, so it is moved away; a box centred on the screen
  // would then miss the window's centre.
  Form().move(40, 30);
  const QRect place = WhileAboutShows([this] { Item("About1")->trigger(); });
  // The box opens at its smallest size, with no spare room around its contents.
  EXPECT_EQ(About()->size(), About()->minimumSize());
  // Both centres include the window frame, and the slack of 2 covers rounding in each direction.
  EXPECT_LE((place.center() - Form().frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(MainWindowTest, TheAboutBoxLicenceLinkOpensTheLicence) {
  // The licence lies only in the program's folder here, so this also covers a place other than the
  // documentation folder.
  FTest.Tree.WriteFile("program/Eula.txt");
  // show() returns at once, unlike a modal run, so the click can follow on the next line.
  About()->show();
  QTest::mouseClick(About()->findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
  EXPECT_EQ(FTest.Opened, Natives({Path("program/Eula.txt")}));
  About()->hide();
}

TEST_F(MainWindowTest, TheAboutBoxWebLinkOpensTheWebAddress) {
  About()->show();
  QTest::mouseClick(About()->findChild<QLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
  // The full address is opened, not the shorter text a label may show for it.
  EXPECT_EQ(FTest.Opened, std::vector<NativeString>{WebAddress()});
  About()->hide();
}

}  // namespace
