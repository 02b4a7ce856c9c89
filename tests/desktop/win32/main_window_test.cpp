// The main window on its real Win32 controls, under wine: its layout, the folder queue fed by the
// dialog and by drops, the list's context menu, the menus, the tray, the About box, and saving on
// the way out. What the core does case by case is tested on stand-in views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about_box.h"
#include "product_texts.h"
#include "test_form.h"
#include "win32_test_support.h"

namespace {

using TTexts = std::vector<std::wstring>;

// The client area of a window starts at 0,0, so right and bottom of this rectangle are its width
// and height, and the tests compare them as such.
RECT ClientRect(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

// The outer rectangle, frame included, in screen coordinates. That makes the centres of two
// windows comparable, while a size has to be taken as right minus left and bottom minus top.
RECT WindowRect(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  return frame;
}

// The division drops a half pixel: edges at 0 and 677 give 338. Two areas with the same true
// middle can therefore come out one pixel apart, which is why the tests on centring allow a
// difference of 1.
POINT Centre(const RECT& area) { return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

// Shorthands over one TTestForm. GoogleTest builds a new fixture for each test, so the queue, the
// settings and the recorded events never carry over from one test to the next.
class MainWindowTest : public ::testing::Test {
protected:
  TForm1& Form() { return *FTest.Form; }
  HWND Lv() { return FTest.Control("Lv"); }
  HWND Control(const char* name) { return FTest.Control(name); }
  std::wstring Path(const std::string& relative) { return FTest.Path(relative); }
  void ClickItem(const char* menu, const char* name) { ClickMenuItem(Form(), Form().Menu(menu), name); }
  // Opens the list's context menu as far as its enabling rule.
  void PopUpContextMenu() { Form().Core().PopupMenu2Popup(); }
  // Reads the state the enabling rule left behind, so PopUpContextMenu has to run again after a
  // change to the rows or the selection, before this is asked.
  bool ItemEnabled(const char* name) { return MenuItemEnabled(Form().Menu("PopupMenu2"), name); }
  // What a running batch shows: Delete disabled.
  void StartBatchLook() { Form().Core().Commands().Set(cmDelete, false); }
  // The answer is laid down before the click, because the click itself asks for the folder. The
  // folder is not made here: callers that need it on disk make it first.
  void AddFolder(const std::string& relative) {
    FTest.ChosenFolder = Path(relative);
    Click(Control("opnFld"));
  }

  // Holds the form together with its temporary tree, the answer to the folder dialog, and the
  // records of dialog titles, opened paths and program events that the tests compare.
  TTestForm FTest;
};

// Layout --------------------------------------------------------------------------------------

TEST_F(MainWindowTest, HasItsCaptionAndAClientAreaOf676By585CentredOnTheScreen) {
  EXPECT_EQ(WindowText(Form().Handle()), L"Brontavo Quellix v3.8");
  const RECT client = ClientRect(Form().Handle());
  EXPECT_EQ(client.right, 676);
  EXPECT_EQ(client.bottom, 585);
  RECT work;
  // The work area leaves out the taskbar, so the window is centred on the usable part of the
  // screen, not on its full size.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const POINT middle = Centre(WindowRect(Form().Handle()));
  EXPECT_NEAR(middle.x, Centre(work).x, 1);
  EXPECT_NEAR(middle.y, Centre(work).y, 1);
}

TEST_F(MainWindowTest, PageControlShowsMainFirstThenTheSettingsPage) {
  HWND pc1 = Control("PC1");
  // An assertion, not an expectation: the captions of both tabs are read by index below.
  ASSERT_EQ(TabCtrl_GetItemCount(pc1), 2);
  const auto caption = [&](int index) {
    wchar_t text[50] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The control copies the caption into this buffer, and the limit of 50 counts the closing
    // zero. The buffer starts zeroed, so a tab that cannot be read gives an empty caption and a
    // failed comparison.
    item.pszText = text;
    item.cchTextMax = 50;
    TabCtrl_GetItem(pc1, index, &item);
    return std::wstring(text);
  };
  // The two spaces on either side belong to the caption.
  EXPECT_EQ(caption(0), L"  Main  ");
  EXPECT_EQ(caption(1), L"  Settings  ");
  EXPECT_EQ(TabCtrl_GetCurSel(pc1), 0);
  // IsWindowVisible is also false when a parent is hidden, so the first sheet has to be visible
  // only if the form is. The next check reads the sheet's own WS_VISIBLE bit instead, which does
  // not depend on the form.
  EXPECT_TRUE(IsWindowVisible(Control("TabSheet1")) || !IsWindowVisible(Form().Handle()));
  EXPECT_EQ(GetWindowLongPtrW(Control("TabSheet2"), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(MainWindowTest, ButtonsHaveTheirCaptionsAndStopStartsDisabled) {
  EXPECT_EQ(WindowText(Control("opnFld")), L"Add Folder...");
  EXPECT_EQ(WindowText(Control("Delete")), L"Delete");
  EXPECT_EQ(WindowText(Control("btnStop")), L"Stop");
  EXPECT_TRUE(Enabled(Control("opnFld")));
  EXPECT_TRUE(Enabled(Control("Delete")));
  EXPECT_FALSE(Enabled(Control("btnStop")));
  const RECT place = WindowRect(Control("Delete"));
  EXPECT_EQ(place.right - place.left, 105);
  EXPECT_EQ(place.bottom - place.top, 25);
}

TEST_F(MainWindowTest, QueueListIsAReportWithFourColumnsAndOneRowSelection) {
  const LONG_PTR style = GetWindowLongPtrW(Lv(), GWL_STYLE);
  // The view type is a number within the style, not a single flag, so it is masked out and
  // compared whole. LVS_REPORT is 1 and LVS_LIST is 3: testing the one bit would accept both.
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_NE(style & LVS_SINGLESEL, 0);
  EXPECT_NE(style & LVS_NOSORTHEADER, 0);
  // The list view keeps these styles to itself. They are not part of the window's GWL_EXSTYLE,
  // which is read further down for the drop target, so they must be asked for by message.
  const auto extended = static_cast<DWORD>(SendMessageW(Lv(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  EXPECT_NE(extended & LVS_EX_GRIDLINES, 0u);
  EXPECT_NE(extended & LVS_EX_FULLROWSELECT, 0u);
  TTexts headers;
  std::vector<int> widths;
  for (int column = 0; column < kQueueColumns; ++column) {
    wchar_t text[50] = {};
    LVCOLUMNW header{};
    // Only the fields named in the mask are filled in, so both the text and the width have to be
    // named for the two lists built here.
    header.mask = LVCF_TEXT | LVCF_WIDTH;
    header.pszText = text;
    header.cchTextMax = 50;
    SendMessageW(Lv(), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
    headers.push_back(text);
    widths.push_back(header.cx);
  }
  EXPECT_EQ(headers, (TTexts{L"Folder", L"Status", L"Files Deleted", L"Elapsed Time"}));
  // The first column has only a least width, while the other three are fixed to the pixel.
  EXPECT_GE(widths[0], 285);
  EXPECT_EQ(widths[1], 91);
  EXPECT_EQ(widths[2], 128);
  EXPECT_EQ(widths[3], 118);
  EXPECT_NE(SendMessageW(Lv(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  EXPECT_NE(GetWindowLongPtrW(Lv(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "a drop target";
}

// Each expected list is compared whole, so a missing, additional or moved item fails. A "-" stands
// for a separator, and submenus are taken by position from 0: File is 0 and Help is 1.
TEST_F(MainWindowTest, MenusHaveEveryItemInOrder) {
  const HMENU bar = Form().Menu("MainMenu1");
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(MenuTexts(bar), (TTexts{L"File", L"Help"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 0)),
            (TTexts{L"Select Directory...", L"-", L"Open Changelog", L"Open EULA", L"-", L"Exit"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(bar, 1)), (TTexts{L"Homepage", L"About"}));
  EXPECT_EQ(MenuTexts(Form().Menu("PopupMenu1")),
            (TTexts{L"Show/Hide Window", L"Stop", L"-", L"Homepage", L"About", L"-", L"Exit"}));
  EXPECT_EQ(MenuTexts(Form().Menu("PopupMenu2")), (TTexts{L"Clear Selected", L"-", L"Clear All"}));
}

// The queue ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, AddFolderQueuesTheChosenFolderUnchangedWithItsCells) {
  FTest.Tree.MakeFolder("a");
  AddFolder("a");
  // Comparing the whole record also shows that one click asked exactly once.
  EXPECT_EQ(FTest.DialogTitles, TTexts{L"Select a directory..."});
  ASSERT_EQ(RowCount(Lv()), 1);
  EXPECT_EQ(Cell(Lv(), 0, qcFolder), Path("a"));
  EXPECT_EQ(Cell(Lv(), 0, qcStatus), L"Queued...");
  EXPECT_EQ(Cell(Lv(), 0, qcFilesDeleted), L"-");
  EXPECT_EQ(Cell(Lv(), 0, qcElapsedTime), L"-");
}

// The second choice differs from the first only in case, and the row keeps the spelling queued
// first. With no chosen folder the dialog counts as cancelled, so the third click adds no row
// either.
TEST_F(MainWindowTest, AFolderQueuedAgainInAnotherLetterCaseIsNotAdded) {
  FTest.Tree.MakeFolder("Data");
  AddFolder("Data");
  AddFolder("DATA");
  FTest.ChosenFolder.reset();
  Click(Control("opnFld"));  // cancelled
  EXPECT_EQ(Captions(Lv()), TTexts{Path("Data")});
}

// A dropped file stands for the folder it lies in, a dropped folder for itself. The two files in a
// give a single row, b gives b, and b/sub/3.txt gives b/sub although b is already queued. The
// missing file adds nothing, and the rows keep the order in which their folders first came up.
TEST_F(MainWindowTest, DroppedFilesAndFoldersQueueTheirFoldersOnce) {
  FTest.Tree.WriteFile("a/1.txt");
  FTest.Tree.WriteFile("a/2.txt");
  FTest.Tree.WriteFile("b/sub/3.txt");
  Drop(Lv(), {Path("a/1.txt"), Path("a/2.txt"), Path("b"), Path("b/sub/3.txt"), Path("missing/x.txt")});
  EXPECT_EQ(Captions(Lv()), (TTexts{Path("a"), Path("b"), Path("b/sub")}));
}

// No batch really runs: the disabled Delete command alone has to make the drop refuse. The folder
// exists, so the empty list cannot be put down to a missing path.
TEST_F(MainWindowTest, ADropWhileABatchRunsQueuesNothing) {
  FTest.Tree.MakeFolder("a");
  StartBatchLook();
  Drop(Lv(), {Path("a")});
  EXPECT_EQ(RowCount(Lv()), 0);
}

// Walks the enabling rule through its states: with no rows both commands are off, with rows but no
// selection only Clear All is on, and then each command is used in turn.
TEST_F(MainWindowTest, ContextMenuOffersItsCommandsByTheRowsAndClearsThem) {
  FTest.Tree.MakeFolder("a");
  FTest.Tree.MakeFolder("b");
  PopUpContextMenu();
  EXPECT_FALSE(ItemEnabled("ClearSelected1"));
  EXPECT_FALSE(ItemEnabled("ClearAll1"));
  Drop(Lv(), {Path("a"), Path("b")});
  PopUpContextMenu();
  EXPECT_FALSE(ItemEnabled("ClearSelected1")) << "no row selected";
  EXPECT_TRUE(ItemEnabled("ClearAll1"));
  SelectRow(Lv(), 0);
  // The menu was last opened with no row selected, which left Clear Selected disabled. Opening it
  // again lets the rule see the selection before the click.
  PopUpContextMenu();
  ClickItem("PopupMenu2", "ClearSelected1");
  EXPECT_EQ(Captions(Lv()), TTexts{Path("b")});
  PopUpContextMenu();
  ClickItem("PopupMenu2", "ClearAll1");
  EXPECT_EQ(RowCount(Lv()), 0);
  EXPECT_TRUE(FTest.Tree.Exists("a")) << "the folders on disk stay";
}

// Start and end ----------------------------------------------------------------------------------

TEST(MainWindowStartTest, FirstShowingUpdatesTheWildcardEditor) {
  // The settings are put into the tree by the callback, so that they are there when the form
  // starts. ComboBox1=1 is the second item, the one that brings up the wildcard editor.
  TTestForm test([](const TTempTree& tree) {
    tree.WriteFile("program/Settings.ini", "[Settings]\r\nComboBox1=1\r\n");
  });
  // The style bit is read because the form is still hidden, and IsWindowVisible would be false
  // whatever the list's own state. Loading the setting leaves the list hidden: the first showing
  // of the window turns it on.
  EXPECT_FALSE(GetWindowLongPtrW(test.Control("Lb2"), GWL_STYLE) & WS_VISIBLE);
  ShowWindow(test.Form->Handle(), SW_SHOWNORMAL);
  EXPECT_TRUE(GetWindowLongPtrW(test.Control("Lb2"), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(Enabled(test.Control("Lb2")));
}

TEST_F(MainWindowTest, ClosingTheWindowSavesTheSettingsAndEndsTheProgram) {
  Click(Control("cbBeep"));
  EXPECT_TRUE(Checked(Control("cbBeep")));
  // SendMessageW returns once the close has been handled, so the file can be read on the next
  // line. A ticked box is stored as -1, and the line breaks around the text make it match a whole
  // line.
  SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  EXPECT_NE(FTest.Tree.Read("program/Settings.ini").find("\r\ncbBeep=-1\r\n"), std::string::npos)
      << FTest.Tree.Read("program/Settings.ini");
  EXPECT_EQ(FTest.Events, std::vector<std::string>{"Exit"});
}

// The box is ticked after Exit has already saved. The file must still say 0 after the close: a
// second save would have written -1.
TEST_F(MainWindowTest, ExitSavesOnceAndTheCloseHandlerDoesNotSaveAgain) {
  ClickItem("PopupMenu1", "Exit2");
  EXPECT_EQ(FTest.Events, std::vector<std::string>{"Exit"});
  Click(Control("cbBeep"));
  SendMessageW(Form().Handle(), WM_CLOSE, 0, 0);
  EXPECT_NE(FTest.Tree.Read("program/Settings.ini").find("\r\ncbBeep=0\r\n"), std::string::npos);
}

// The tray ---------------------------------------------------------------------------------------

TEST_F(MainWindowTest, ShowHideHidesToTheTrayAndADoubleClickBringsTheWindowBack) {
  // The menu item toggles, so the window has to be on the screen first for the click to hide it.
  ShowWindow(Form().Handle(), SW_SHOWNORMAL);
  EXPECT_FALSE(Form().TrayIconVisible()) << "hidden at start";
  ClickItem("PopupMenu1", "ShowWindow1");
  EXPECT_TRUE(Form().TrayIconVisible());
  EXPECT_FALSE(IsWindowVisible(Form().Handle()));
  EXPECT_TRUE(Form().HiddenToTray());
  // Stands in for the notification of the tray icon: the first parameter carries the icon's
  // number, the second the mouse message.
  SendMessageW(Form().Handle(), TForm1::kTrayIconMessage, 1, WM_LBUTTONDBLCLK);
  EXPECT_FALSE(Form().TrayIconVisible());
  EXPECT_TRUE(IsWindowVisible(Form().Handle()));
  // A minimized window also counts as visible, so the check before this one would not notice it
  // coming back as an icon.
  EXPECT_FALSE(IsIconic(Form().Handle())) << "normal again";
}

// Links and the About box -------------------------------------------------------------------------

TEST_F(MainWindowTest, TheHomepageLinkShowsTheWebAddress) {
  // Both sides start from the About box's own address, so the test holds no copy of it. The label
  // shows the text WebAddressText makes of it.
  EXPECT_EQ(WindowText(Control("Label9")), WebAddressText(Form().FrmAbout().HomepageUrl()));
}

// With Eula.txt missing the click opens nothing. Afterwards the record must hold the four paths in
// the order of the clicks, the two report folders with a closing backslash.
TEST_F(MainWindowTest, DocumentsAndLogsFoldersOpenWhenTheyExist) {
  ClickItem("MainMenu1", "OpenEula1");
  EXPECT_TRUE(FTest.Opened.empty()) << "no Eula.txt yet";
  FTest.Tree.WriteFile("program/Eula.txt");
  FTest.Tree.WriteFile("program/Changelog.txt");
  ClickItem("MainMenu1", "OpenEula1");
  ClickItem("MainMenu1", "OpenChangelog1");
  Click(Control("btnOpenSimulationFolder"));
  Click(Control("btnOpenFailedDeletionsFolder"));
  EXPECT_EQ(FTest.Opened, (TTexts{Path("program/Eula.txt"), Path("program/Changelog.txt"),
                                  Path("program/Reports/Simulation") + L"\\",
                                  Path("program/Reports/Failed") + L"\\"}));
}

TEST_F(MainWindowTest, AboutFromTheMainMenuIsCentredOnTheWindowAndClosesAgain) {
  TFrmAbout& about = Form().FrmAbout();
  // The menu click does not return until the box has closed, so the close has to be waiting in the
  // queue beforehand. Sent instead of posted, it would be handled before the box was even shown.
  PostMessageW(about.Handle(), WM_CLOSE, 0, 0);  // served by the box's own loop
  ClickItem("MainMenu1", "About1");
  EXPECT_FALSE(about.Showing());
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
  // A hidden window keeps its rectangle, so the place where the box was shown can still be
  // measured after it has closed.
  const POINT box = Centre(WindowRect(about.Handle()));
  const POINT window = Centre(WindowRect(Form().Handle()));
  EXPECT_NEAR(box.x, window.x, 1);
  EXPECT_NEAR(box.y, window.y, 1);
  EXPECT_TRUE(IsWindowEnabled(Form().Handle())) << "the owner is given back";
}

TEST_F(MainWindowTest, TheAboutBoxNamesTheVersionAndItsLinksAskForThePages) {
  TFrmAbout& about = Form().FrmAbout();
  EXPECT_EQ(WindowText(about.Handle()), L"About");
  RECT client;
  GetClientRect(about.Handle(), &client);
  EXPECT_EQ(client.right, 464);
  EXPECT_EQ(client.bottom, 298);
  EXPECT_EQ(WindowText(about.Control("Label1")), L"Brontavo Quellix");
  EXPECT_EQ(WindowText(about.Control("Label2")), L"Version 3.8.0.0");
  FTest.Tree.WriteFile("program/Eula.txt");
  // Each link gets a right click and then a left click, yet only four entries are expected: a
  // right click must open nothing. The order of the names is the order of the expected targets,
  // and Eula.txt is written first because a missing one is not opened.
  for (const char* link : {"Label3", "Label4", "imgFacebookLike", "imgTweet"}) {
    RightClickLabel(about.Control(link));
    ClickLabel(about.Control(link));
  }
  const std::wstring address = about.HomepageUrl();
  EXPECT_EQ(FTest.Opened,
            (TTexts{address, Path("program/Eula.txt"), address + L"like", address + L"share"}));
}

}  // namespace
