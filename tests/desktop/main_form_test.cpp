// The main window's behaviour on stand-in views: the queue fed by the folder dialog, the list's
// menu, the pages, start-up, closing, the documents and the report folders.
#include "main_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "folder_hand_over.h"
#include "support/native_text.h"
#include "support/root_spellings.h"
#include "support/row_name.h"

namespace {

class MainFormTest : public ::testing::Test {
protected:
  // Start is a step apart from construction so that a test can prepare the tree first. The
  // MainFormStartTest cases do that with a TDesktopFixture of their own, since here Start has
  // already run when the test body begins.
  void SetUp() override { FTest.Start(); }

  TMainForm& Form() { return *FTest.Form; }
  NativeString Path(const std::string& relative) const { return FTest.Tree.Path(relative); }
  // Takes only the folder column of the rows the list shows, in list order, so tests about
  // queueing need not repeat the other three columns.
  std::vector<NativeString> Folders() const {
    std::vector<NativeString> folders;
    for (const TQueueRow& row : FTest.Queue.Rows) folders.push_back(row[qcFolder]);
    return folders;
  }
  bool Enabled(TCommand command) const { return FTest.Main.Enabled[command]; }
  // What a running batch shows: Delete disabled.
  void StartBatchLook() { Form().Commands().Set(cmDelete, false); }

  // FTest.Form is dereferenced by Form(), so that helper is for use after SetUp has called Start.
  TDesktopFixture FTest;
};

// Adding folders through the dialog ----------------------------------------------------------

// The dialog names the folder exactly; on Windows a final separator keeps the blank, which a
// plain path would lose (FolderCell).
TEST_F(MainFormTest, AddFolderQueuesTheChosenFolderAsItIsRead) {
  FTest.ChosenFolder = U(u8"/not/checked/Здесь ");
  Form().opnFldClick();
  EXPECT_EQ(FTest.DialogTitles, std::vector<NativeString>{N("Select a directory...")});
  ASSERT_EQ(FTest.Queue.Rows.size(), 1u);
  const NativeString cell = U(u8"/not/checked/Здесь ") + (kPathSeparator == '/' ? N("") : N("\\"));
  EXPECT_EQ(FTest.Queue.Rows[0], (TQueueRow{cell, N("Queued..."), N("-"), N("-")}));
}

// ChosenFolder is left as the fixture sets it, which stands for a cancelled dialog. The title
// count proves that the dialog did open.
TEST_F(MainFormTest, ACancelledDialogQueuesNothing) {
  Form().opnFldClick();
  EXPECT_EQ(FTest.DialogTitles.size(), 1u);
  EXPECT_TRUE(Folders().empty());
}

// Names are compared as text with ASCII letter case ignored. "/DATA/photos" equals "/data/Photos"
// and is dropped, but "/data/Photos/" has one more character, so it counts as another folder and
// is queued.
TEST_F(MainFormTest, AFolderQueuedAgainInOtherAsciiLetterCaseIsNotAdded) {
  for (const char* folder : {"/data/Photos", "/DATA/photos", "/data/Photos/"}) {
    FTest.ChosenFolder = N(folder);
    Form().opnFldClick();
  }
  EXPECT_EQ(Folders(), (std::vector<NativeString>{N("/data/Photos"), N("/data/Photos/")}));
}

TEST_F(MainFormTest, TheDialogDoesNotOpenWhileABatchRuns) {
  // A folder is set even though no dialog should open: if one did, the folder would appear in the
  // queue and fail the second check as well.
  FTest.ChosenFolder = N("/data");
  StartBatchLook();
  Form().opnFldClick();
  EXPECT_TRUE(FTest.DialogTitles.empty());
  EXPECT_TRUE(Folders().empty());
}

TEST_F(MainFormTest, SelectDirectoryOpensTheDialogThenShowsTheMainPage) {
  FTest.ChosenFolder = N("/data");
  Form().SelectDirectory1Click();
  EXPECT_EQ(FTest.DialogTitles.size(), 1u);
  EXPECT_EQ(Folders(), std::vector<NativeString>{N("/data")});
  EXPECT_EQ(FTest.Main.Events, std::vector<std::string>{"MainPage"});
}

// The first click opens the dialog and gets no folder; the second finds Delete disabled and opens
// none. That leaves one title but two MainPage events, because the page change does not depend on
// the outcome.
TEST_F(MainFormTest, SelectDirectoryShowsTheMainPageAlsoWhenCancelledOrWhileABatchRuns) {
  Form().SelectDirectory1Click();
  StartBatchLook();
  Form().SelectDirectory1Click();
  EXPECT_EQ(FTest.DialogTitles.size(), 1u);
  EXPECT_EQ(FTest.Main.Events, (std::vector<std::string>{"MainPage", "MainPage"}));
}

// No test here runs a batch: if a refusal failed, the root would only sit in the queue.
TEST_F(MainFormTest, TheFileSystemRootIsNeverQueuedFromTheDialog) {
  std::vector<NativeString> expected;
  // The expected messages grow in step with the clicks, so the final comparison demands one
  // refusal for each spelling, in order and quoting the root as it was spelled.
  for (const NativeString& spelling : MakeRootSpellings(FTest.Tree)) {
    FTest.ChosenFolder = spelling;
    Form().opnFldClick();
    expected.push_back(FileSystemRootRefusal(spelling));
  }
  EXPECT_TRUE(Folders().empty());
  EXPECT_EQ(FTest.Messages, expected);
}

// A dropped file stands for the folder it lies in, so photos/a.jpg gives photos. gone/x gives
// nothing because it does not exist, and photos itself is by then a duplicate, which leaves one
// row from three names.
TEST_F(MainFormTest, DroppedNamesQueueTheirFoldersOnceAndNeverWhileDeleteIsDisabled) {
  FTest.Tree.WriteFile("photos/a.jpg");
  FTest.Tree.MakeFolder("music");
  EXPECT_TRUE(Form().AddDroppedFolders({{Path("photos/a.jpg")}, {Path("gone/x")}, {Path("photos")}}));
  EXPECT_EQ(Folders(), std::vector<NativeString>{Path("photos")});
  StartBatchLook();
  EXPECT_FALSE(Form().DropAllowed());
  // The drop is refused inside AddDroppedFolders too, so a caller that never asked DropAllowed
  // still cannot change the queue during a batch. The music folder does exist, so a missing path
  // is not what stops it.
  EXPECT_FALSE(Form().AddDroppedFolders({{Path("music")}}));
  EXPECT_EQ(Folders(), std::vector<NativeString>{Path("photos")});
}

// The list's context menu --------------------------------------------------------------------

TEST_F(MainFormTest, ContextMenuOnAnEmptyListHasBothCommandsDisabled) {
  // Both commands start out enabled, so finding them disabled shows that opening the menu worked
  // out their state anew.
  Form().PopupMenu2Popup();
  EXPECT_FALSE(Enabled(cmClearSelected));
  EXPECT_FALSE(Enabled(cmClearAll));
}

TEST_F(MainFormTest, ContextMenuWithRowsButNoSelectionOffersOnlyClearAll) {
  Form().QueueFolder(N("/a"));
  Form().PopupMenu2Popup();
  EXPECT_FALSE(Enabled(cmClearSelected));
  EXPECT_TRUE(Enabled(cmClearAll));
}

// The two Clear commands depend on the rows and the selection alone. Delete being disabled, the
// sign of a running batch elsewhere, must not carry over to them.
TEST_F(MainFormTest, ContextMenuWithASelectedRowOffersBothWhateverDeleteShows) {
  Form().QueueFolder(N("/a"));
  FTest.Queue.Selected = 0;
  StartBatchLook();
  Form().PopupMenu2Popup();
  EXPECT_TRUE(Enabled(cmClearSelected));
  EXPECT_TRUE(Enabled(cmClearAll));
}

TEST_F(MainFormTest, ClearSelectedRemovesOnlyTheSelectedRow) {
  for (const char* folder : {"/a", "/b", "/c"}) Form().QueueFolder(N(folder));
  FTest.Queue.Selected = 1;
  Form().ClearSelected1Click();
  EXPECT_EQ(Folders(), (std::vector<NativeString>{N("/a"), N("/c")}));
  // An index of -1 means no selection, and the click must then leave the queue alone instead of
  // falling back to some row.
  FTest.Queue.Selected = -1;
  Form().ClearSelected1Click();
  EXPECT_EQ(Folders(), (std::vector<NativeString>{N("/a"), N("/c")}));
}

TEST_F(MainFormTest, ClearAllEmptiesTheQueue) {
  for (const char* folder : {"/a", "/b"}) Form().QueueFolder(N(folder));
  Form().ClearAll1Click();
  EXPECT_TRUE(Folders().empty());
  // The rows on view and the queue's own count are checked separately, because clearing one
  // without the other would leave them out of step.
  EXPECT_EQ(Form().Queue().Count(), 0);
}

// Pages ---------------------------------------------------------------------------------------

TEST_F(MainFormTest, ShowingTheMainPageDerivesStopAndAddFromDelete) {
  // Delete's enabled state is the source for the other two: while it is off, Stop is on and Add is
  // off, and the reverse once it is on. Each change of Delete is followed by TabSheet1Show before
  // Stop and Add are checked.
  StartBatchLook();
  Form().TabSheet1Show();
  EXPECT_TRUE(Enabled(cmStop));
  EXPECT_FALSE(Enabled(cmAddFolder));
  Form().Commands().Set(cmDelete, true);
  Form().TabSheet1Show();
  EXPECT_FALSE(Enabled(cmStop));
  EXPECT_TRUE(Enabled(cmAddFolder));
}

TEST_F(MainFormTest, ShowingTheSettingsPageTurnsToItsGeneralPage) {
  Form().Settings().TabSheet2Show();
  EXPECT_EQ(FTest.Page.GeneralPageShown, 1);
}

TEST_F(MainFormTest, TheWindowStartsWithEveryCommandButStop) {
  for (TCommand command : {cmDelete, cmAddFolder, cmClearSelected, cmClearAll}) EXPECT_TRUE(Enabled(command));
  EXPECT_FALSE(Enabled(cmStop));
}

// Start-up and the way out --------------------------------------------------------------------

TEST(MainFormStartTest, LoadsTheSettingsFileAndCreatesBothReportFolders) {
  TDesktopFixture test;
  // The file has to be there before Start, which is where the settings are loaded. A value of -1
  // ticks a box and 0 clears it; cbSkipMain is not named in the file and is expected to be
  // disabled while cbRecurse is off.
  test.Tree.WriteFile("config/quellix/Settings.ini", "[Settings]\ncbBeep=-1\ncbRecurse=0\n");
  test.Start();
  EXPECT_TRUE(test.Page["cbBeep"].Checked);
  EXPECT_FALSE(test.Page["cbSkipMain"].Enabled);
  EXPECT_TRUE(test.Tree.Exists("data/Reports/Failed"));
  EXPECT_TRUE(test.Tree.Exists("data/Reports/Simulation"));
}

TEST(MainFormStartTest, FirstShowingUpdatesTheWildcardEditorAndLaterOnesDoNot) {
  TDesktopFixture test;
  test.Start();
  test.Form->Settings().Load(TIniFile("[Settings]\nComboBox1=1\n"));  // no user's pick
  EXPECT_FALSE(test.Page["Lb2"].Visible);
  test.Form->FormShow();
  EXPECT_TRUE(test.Page["Lb2"].Visible);
  EXPECT_TRUE(test.Page["Lb2"].Enabled);
  test.Form->Settings().Load(TIniFile("[Settings]\nComboBox1=0\n"));
  test.Form->FormShow();
  EXPECT_TRUE(test.Page["Lb2"].Visible);
}

// A folder in place of the file makes the read fail. Closing must then skip the save, so that
// settings which could not be read are not overwritten with defaults.
TEST(MainFormStartTest, ASettingsFileThatCannotBeReadIsNeitherLoadedNorReplaced) {
  TDesktopFixture test;
  test.Tree.MakeFolder("config/quellix/Settings.ini");
  test.Start();
  test.Form->FormClose();
  EXPECT_EQ(test.Tree.CountEntries("config/quellix/Settings.ini"), 0u);
}

TEST(MainFormStartTest, ExitSavesOnceInOneWriteAndEndsTheProgram) {
  TDesktopFixture test;
  test.Tree.WriteFile("config/quellix/Settings.ini", "; mine\n[Other]\nkey=kept\n");
  test.Start();
  test.Form->Exit1Click();
  EXPECT_EQ(test.Events, std::vector<std::string>{"Exit"});
  const std::string saved = test.Tree.Read("config/quellix/Settings.ini");
  // rfind with position 0 tests for a prefix. Only the start is compared: the user's comment and
  // foreign section stay on top, and [Settings] is appended with cbWorkBackg as its first key.
  EXPECT_EQ(saved.rfind(WithPlatformBreaks("; mine\n[Other]\nkey=kept\n[Settings]\ncbWorkBackg=0\n"), 0), 0u);
  // The file is overwritten by hand so that a second save would be visible. FormClose after
  // Exit1Click must find the save already done.
  test.Tree.WriteFile("config/quellix/Settings.ini", "changed");
  test.Form->FormClose();
  EXPECT_EQ(test.Tree.Read("config/quellix/Settings.ini"), "changed") << "one save in the program's life";
}

// Folders from outside: the command line and a later start ---------------------------------

TEST_F(MainFormTest, StartFoldersAreQueuedAsTheirDropWouldBe) {
  FTest.Tree.MakeFolder("photos");
  FTest.Tree.MakeFolder("music");
  const NativeString separated = Path("music") + kPathSeparator;
  EXPECT_TRUE(Form().QueueStartFolders({Path("photos"), separated, Path("gone"), Path("photos")}));
  std::vector<NativeString> dropped;
  for (const TQueueRow& row : FTest.Queue.Rows) dropped.push_back(row[qcFolder]);
  Form().ClearAll1Click();
  EXPECT_TRUE(Form().AddDroppedFolders({{Path("photos")}, {separated}, {Path("gone")}, {Path("photos")}}));
  EXPECT_EQ(Folders(), dropped);
  EXPECT_EQ(dropped, (std::vector<NativeString>{Path("photos"), Path("music")}));
}

// A file on the command line does not stand for its folder, which a drop of it would queue.
TEST_F(MainFormTest, AStartFileIsIgnoredNotTakenForItsFolder) {
  FTest.Tree.WriteFile("photos/a.jpg");
  EXPECT_TRUE(Form().QueueStartFolders({Path("photos/a.jpg")}));
  EXPECT_TRUE(Folders().empty());
}

TEST_F(MainFormTest, TheFileSystemRootIsNeverQueuedFromTheCommandLine) {
  const std::vector<NativeString> spellings = MakeRootSpellings(FTest.Tree);
  for (const NativeString& spelling : spellings) Form().QueueStartFolders({spelling});
  EXPECT_TRUE(Folders().empty());
  EXPECT_EQ(FTest.Messages.size(), spellings.size());
}

TEST_F(MainFormTest, StartFoldersAreRefusedWhileABatchRunsUnlessThereAreNone) {
  FTest.Tree.MakeFolder("photos");
  StartBatchLook();
  EXPECT_FALSE(Form().QueueStartFolders({Path("photos")}));
  EXPECT_TRUE(Form().QueueStartFolders({Path("gone")}));
  EXPECT_TRUE(Folders().empty());
}

class HandOverTest : public MainFormTest {
protected:
  // The answers given, each before anything was queued.
  THandOverRead HandOver(const std::string& message) {
    return Form().FoldersHandedOver(message, [this](char answer) {
      Answers += answer;
      QueuedBeforeTheAnswer.push_back(Folders().size());
    });
  }
  std::string Answers;
  std::vector<std::size_t> QueuedBeforeTheAnswer;
};

TEST_F(HandOverTest, BringsTheWindowBackFromTheTrayAndQueuesTheFolders) {
  FTest.Tree.MakeFolder("photos");
  FTest.Tree.WriteFile("music/a.mp3");
  Form().ShowWindow1Click();
  ASSERT_TRUE(FTest.Main.TrayIcon);
  EXPECT_EQ(HandOver(FolderHandOverMessage({Path("photos"), Path("music/a.mp3"), Path("gone")})),
            hrComplete);
  EXPECT_EQ(Answers, std::string(1, kHandOverQueued));
  EXPECT_EQ(QueuedBeforeTheAnswer, std::vector<std::size_t>{0});
  EXPECT_EQ(Folders(), std::vector<NativeString>{Path("photos")});
  EXPECT_FALSE(FTest.Main.TrayIcon);
  EXPECT_EQ(FTest.Main.Events, (std::vector<std::string>{"Hide", "Show"}));
}

TEST_F(HandOverTest, ANewStartWithoutFoldersOnlyRestoresTheWindow) {
  FTest.Main.TrayAvailable = false;
  Form().ShowWindow1Click();
  ASSERT_TRUE(FTest.Main.Minimised);
  StartBatchLook();
  EXPECT_EQ(HandOver(FolderHandOverMessage({})), hrComplete);
  EXPECT_EQ(Answers, std::string(1, kHandOverQueued));
  EXPECT_FALSE(FTest.Main.Minimised);
}

TEST_F(HandOverTest, FoldersHandedOverWhileABatchRunsAreRefusedAsADropIs) {
  FTest.Tree.MakeFolder("photos");
  StartBatchLook();
  EXPECT_EQ(HandOver(FolderHandOverMessage({Path("photos")})), hrComplete);
  EXPECT_EQ(Answers, std::string(1, kHandOverRefused));
  EXPECT_TRUE(Folders().empty());
  EXPECT_EQ(FTest.Main.Events, std::vector<std::string>{"Show"});  // the running batch comes forward
}

// The later start is answered first, so a box about the root keeps only this window waiting.
TEST_F(HandOverTest, TheAnswerComesBeforeTheRootIsRefused) {
  const std::vector<NativeString> roots = MakeRootSpellings(FTest.Tree);
  EXPECT_EQ(HandOver(FolderHandOverMessage({roots.front()})), hrComplete);
  EXPECT_EQ(Answers, std::string(1, kHandOverQueued));
  EXPECT_EQ(FTest.Messages.size(), 1u);
  EXPECT_TRUE(Folders().empty());
}

TEST_F(HandOverTest, AMessageNotYetWholeOrInvalidDoesNothing) {
  FTest.Tree.MakeFolder("photos");
  const std::string message = FolderHandOverMessage({Path("photos")});
  EXPECT_EQ(HandOver(message.substr(0, message.size() - 1)), hrIncomplete);
  EXPECT_EQ(HandOver(message + "x"), hrInvalid);
  EXPECT_TRUE(Answers.empty());
  EXPECT_TRUE(Folders().empty());
  EXPECT_TRUE(FTest.Main.Events.empty());
}

// Web pages, documents and report folders ---------------------------------------------------

TEST_F(MainFormTest, DocumentsThatAreMissingOpenNothing) {
  FTest.Tree.MakeFolder("program/Eula.txt");  // a folder is no document
  Form().OpenEula1Click();
  Form().OpenChangelog1Click();
  EXPECT_TRUE(FTest.Opened.empty());
}

// Eula.txt lies in both places and opens from the program folder, while Changelog.txt lies only
// under share/doc and is found there. The search is made for each document separately.
TEST_F(MainFormTest, DocumentsAreFoundBesideTheProgramFirstThenInTheDocumentationFolder) {
  FTest.Tree.WriteFile("program/Eula.txt");
  FTest.Tree.WriteFile("share/doc/quellix/Eula.txt");
  FTest.Tree.WriteFile("share/doc/quellix/Changelog.txt");
  Form().OpenEula1Click();
  Form().OpenChangelog1Click();
  EXPECT_EQ(FTest.Opened, (std::vector<NativeString>{Path("program/Eula.txt"),
                                                      Path("share/doc/quellix/Changelog.txt")}));
}

TEST_F(MainFormTest, OpenLogsFolderOpensEachReportFolderWhileItExists) {
  Form().btnOpenFailedDeletionsFolderClick();
  Form().btnOpenSimulationFolderClick();
  // The paths end in a separator, so they name the folders themselves. Start created both, which
  // is why the first two clicks succeed without any preparation.
  EXPECT_EQ(FTest.Opened, (std::vector<NativeString>{Path("data/Reports/Failed") + kPathSeparator,
                                                      Path("data/Reports/Simulation") + kPathSeparator}));
  std::filesystem::remove_all(FTest.Tree.FsPath("data/Reports"));
  Form().btnOpenFailedDeletionsFolderClick();
  Form().btnOpenSimulationFolderClick();
  // The count stays at 2 because each click checks its folder again; once the folders are removed,
  // the buttons neither open nor report anything through Opened.
  EXPECT_EQ(FTest.Opened.size(), 2u);
}

TEST_F(MainFormTest, ShowHideTogglesTheWindow) {
  Form().ShowWindow1Click();
  Form().ShowWindow1Click();
  EXPECT_EQ(FTest.Main.Events, (std::vector<std::string>{"Hide", "Show"}));
}

// Closing during a batch ---------------------------------------------------------------------------

struct TCloseCase {
  std::string Label;
  std::function<void(TMainForm&)> Close;
};

// The window's close button as a face passes it on, and the Exit command (the tray's Exit clicks it).
const TCloseCase kCloseButton{"CloseButton", [](TMainForm& form) {
                                if (form.FormCloseQuery()) form.FormClose();
                              }};
const TCloseCase kExit{"Exit", [](TMainForm& form) { form.Exit1Click(); }};

class CloseDuringBatchTest : public ::testing::TestWithParam<TCloseCase>, public TDesktopFixture {
protected:
  void SetUp() override {
    Start();
    Tree.WriteFile("a/1.txt");
    Tree.WriteFile("b/1.txt");
    for (const char* folder : {"a", "b"}) Form->QueueFolder(Tree.Path(folder));
    User->Click("cbBeep");  // a completion event that must not follow a stop
    Main.OnAsk = [this](const TQuestion& question) {
      return TAnswer{question.ConfirmCaption == N("Delete") || StopAndQuit, false};
    };
  }
  // Closes the window in the batch's first pump, before its workers start.
  void CloseInTheFirstPump() {
    Main.OnPump = [this] {
      if (Main.Pumps == 1) GetParam().Close(*Form);
    };
    Form->DeleteClick();
  }
  bool SettingsSaved() const { return Tree.Exists("config/quellix/Settings.ini"); }

  bool StopAndQuit = true;  // the answer to the closing question
};

TEST_P(CloseDuringBatchTest, StopAndQuitStopsTheBatchSavesAndEndsTheProgramOnceItHasUnwound) {
  std::vector<std::string> eventsAtTheClose;
  Main.OnPump = [this, &eventsAtTheClose] {
    if (Main.Pumps != 1) return;
    GetParam().Close(*Form);
    eventsAtTheClose = Events;
    GetParam().Close(*Form);  // asked once: the program already ends
  };
  Form->DeleteClick();
  ASSERT_EQ(Main.Questions.size(), 2u);
  const TQuestion& question = Main.Questions[1];
  EXPECT_EQ(question.Instruction, N("A batch is running. Stop it and quit?"));
  EXPECT_EQ(question.ConfirmCaption, N("Stop and Quit"));
  EXPECT_EQ(question.CancelCaption, N("Keep Running"));
  EXPECT_TRUE(question.CheckBoxCaption.empty());
  EXPECT_EQ(eventsAtTheClose, std::vector<std::string>{"Exit"}) << "the program ends when the batch returns";
  EXPECT_EQ(Events, std::vector<std::string>{"Exit"}) << "no completion event after the stop";
  EXPECT_TRUE(SettingsSaved());
  EXPECT_TRUE(Tree.Exists("a/1.txt"));
  EXPECT_TRUE(Tree.Exists("b/1.txt"));
  EXPECT_EQ(Queue.Rows[0][qcStatus], N("Stopped."));
  EXPECT_EQ(Queue.Rows[1][qcStatus], N("Stopped."));
  EXPECT_FALSE(Form->Batch().Running());
}

TEST_P(CloseDuringBatchTest, KeepRunningLetsTheBatchFinishAndTheProgramStay) {
  StopAndQuit = false;
  CloseInTheFirstPump();
  EXPECT_EQ(Main.Questions.size(), 2u);
  EXPECT_FALSE(Tree.Exists("a"));
  EXPECT_FALSE(Tree.Exists("b"));
  EXPECT_EQ(Queue.Rows[1][qcStatus], N("Done."));
  EXPECT_EQ(Events, std::vector<std::string>{"Beep"});
  EXPECT_FALSE(SettingsSaved());
}

TEST_P(CloseDuringBatchTest, WhenNoBatchRunsNothingIsAsked) {
  GetParam().Close(*Form);
  EXPECT_TRUE(Main.Questions.empty());
  EXPECT_TRUE(SettingsSaved());
  EXPECT_EQ(Events, GetParam().Label == "Exit" ? std::vector<std::string>{"Exit"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringBatchTest, ::testing::Values(kCloseButton, kExit), TRowLabel());

TEST(CloseDuringBatchCompletionTest, ExitWhenFinishedAsksNothing) {
  TDesktopFixture test;
  test.Start();
  test.Tree.WriteFile("a/1.txt");
  test.Form->QueueFolder(test.Tree.Path("a"));
  test.User->Click("cbExit");
  test.Form->DeleteClick();
  EXPECT_EQ(test.Main.Questions.size(), 1u) << "the question before the batch only";
  EXPECT_EQ(test.Events, std::vector<std::string>{"Exit"});
}

}  // namespace
