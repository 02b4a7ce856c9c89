// The question Delete asks before a batch that deletes, on stand-in views: its text from the page,
// when it is asked, what each answer does, and "Do not ask again" through Settings.ini.
#include "delete_confirmation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "support/native_text.h"
#include "support/row_name.h"

namespace {

// The question's text ----------------------------------------------------------------------------

struct TQuestionCase {
  std::string Label;
  int Folders;
  bool Recurse;
  const char* Method;  // the radio button checked
  int WipeLevel;       // the item of `cb`
  std::string Instruction;
  std::string Details;
};

class DeleteQuestionTest : public ::testing::TestWithParam<TQuestionCase> {};

TEST_P(DeleteQuestionTest, NamesTheFoldersTheSubfoldersAndTheMethod) {
  TFakeSettingsView view;
  TSettingsPage page(view);
  TUser user(view, page);
  if (!GetParam().Recurse) user.Click("cbRecurse");
  user.Click(GetParam().Method);
  if (view["cb"].Enabled) user.Pick("cb", GetParam().WipeLevel);
  const TQuestion question = DeleteQuestion(GetParam().Folders, page);
  EXPECT_EQ(question.Instruction, N(GetParam().Instruction));
  EXPECT_EQ(question.Details, N(GetParam().Details + "\nThis cannot be undone."));
  EXPECT_EQ(question.ConfirmCaption, N("Delete"));
  EXPECT_EQ(question.CancelCaption, N("Cancel"));
  EXPECT_EQ(question.CheckBoxCaption, N("Do not ask again"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, DeleteQuestionTest,
    ::testing::Values(
        TQuestionCase{"OneFolderStandard", 1, true, "RadioButton1", 0, "Delete the files in 1 folder?",
                      "Sub-folders are emptied and removed too.\nMethod: standard deletion."},
        TQuestionCase{"WithoutSubfolders", 3, false, "RadioButton1", 0, "Delete the files in 3 folders?",
                      "Sub-folders are left as they are.\nMethod: standard deletion."},
        TQuestionCase{"OnePass", 2, true, "RadioButton2", 0, "Delete the files in 2 folders?",
                      "Sub-folders are emptied and removed too.\nMethod: each file overwritten once, then deleted."},
        TQuestionCase{"SevenPasses", 2, true, "RadioButton2", 2, "Delete the files in 2 folders?",
                      "Sub-folders are emptied and removed too.\nMethod: each file overwritten 7 times, then deleted."},
        TQuestionCase{"AtRestart", 1, false, "RadioButton3", 0, "Delete the files in 1 folder?",
                      "Sub-folders are left as they are.\nMethod: deleted at the next restart."}),
    TRowLabel());

// When it is asked and what the answer does ------------------------------------------------------

class DeleteConfirmationTest : public ::testing::Test, public TDesktopFixture {
protected:
  void SetUp() override { Start(); }

  void QueueFolders(std::initializer_list<const char*> folders) {
    for (const char* folder : folders) Form->QueueFolder(Tree.Path(folder));
  }
  // A click reaches the core only while Delete is enabled, as on a real button.
  void PressDelete() {
    ASSERT_TRUE(Main.Enabled[cmDelete]);
    Form->DeleteClick();
  }
  // The user presses `confirmed` ? Delete : Cancel, with the box ticked or not.
  void AnswerWith(bool confirmed, bool ticked) { Main.Answer = TAnswer{confirmed, ticked}; }
};

TEST_F(DeleteConfirmationTest, AsksWithTheExistingFoldersCountedBeforeAnythingIsTouched) {
  Tree.WriteFile("a/1.txt");
  Tree.WriteFile("b/1.txt");
  QueueFolders({"a", "gone", "b"});
  Main.OnAsk = [&](const TQuestion&) {
    EXPECT_TRUE(Tree.Exists("a/1.txt"));
    EXPECT_EQ(Queue.Rows.size(), 3u) << "the vanished row is pruned only after the answer";
    EXPECT_EQ(Main.Pumps, 0);
    return TAnswer{true, false};
  };
  PressDelete();
  ASSERT_EQ(Main.Questions.size(), 1u);
  EXPECT_EQ(Main.Questions[0].Instruction, N("Delete the files in 2 folders?"));
  EXPECT_FALSE(Tree.Exists("a"));
  EXPECT_FALSE(Tree.Exists("b"));
}

TEST_F(DeleteConfirmationTest, CancelStartsNothingAndChangesNothing) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a", "gone"});
  Form->Queue().SetCell(0, qcStatus, N("Stopped."));
  const std::vector<TQueueRow> before = Queue.Rows;
  User->Click("cbBeep");
  AnswerWith(false, true);  // the box ticked, then Cancel
  PressDelete();
  EXPECT_EQ(Queue.Rows, before);
  EXPECT_TRUE(Tree.Exists("a/1.txt"));
  EXPECT_EQ(Main.Pumps, 0);
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(Main.Enabled[cmDelete]);
  EXPECT_TRUE(Form->Confirmation().Asks()) << "Cancel ignores the box";
  AnswerWith(true, false);
  PressDelete();
  EXPECT_EQ(Main.Questions.size(), 2u);
  EXPECT_FALSE(Tree.Exists("a"));
}

TEST_F(DeleteConfirmationTest, DoNotAskAgainHoldsForTheNextBatches) {
  Tree.WriteFile("a/1.txt");
  QueueFolders({"a"});
  AnswerWith(true, true);
  PressDelete();
  EXPECT_FALSE(Tree.Exists("a"));
  Tree.WriteFile("b/1.txt");
  QueueFolders({"b"});
  PressDelete();
  EXPECT_EQ(Main.Questions.size(), 1u);
  EXPECT_FALSE(Tree.Exists("b"));
}

TEST_F(DeleteConfirmationTest, NothingIsAskedWhenNothingWouldBeDeleted) {
  Tree.WriteFile("s/1.txt");
  QueueFolders({"gone"});
  PressDelete();
  EXPECT_TRUE(Queue.Rows.empty()) << "vanished rows are pruned as before";
  QueueFolders({"s"});
  User->Click("cbxSimulateDeletion");
  PressDelete();
  EXPECT_TRUE(Main.Questions.empty());
  EXPECT_TRUE(Tree.Exists("s/1.txt"));
  EXPECT_EQ(Queue.Rows[0][qcStatus], N("Done."));
}

// A simulation was never confirmed: clearing its box during the run deletes nothing.
TEST_F(DeleteConfirmationTest, ABatchStartedAsASimulationStaysOneToItsEnd) {
  Tree.WriteFile("s/1.txt");
  Tree.WriteFile("t/1.txt");
  QueueFolders({"s", "t"});
  User->Click("cbxSimulateDeletion");
  bool cleared = false;
  Main.OnPump = [&] {
    if (!cleared) User->Click("cbxSimulateDeletion");
    cleared = true;
  };
  PressDelete();
  EXPECT_TRUE(Main.Questions.empty());
  EXPECT_TRUE(Tree.Exists("s/1.txt"));
  EXPECT_TRUE(Tree.Exists("t/1.txt"));
}

// Settings.ini -----------------------------------------------------------------------------------

struct TStoredCase {
  std::string Label;
  std::string File;  // Settings.ini before the start; empty: none
  bool Asks;
};

class DeleteConfirmationStoreTest : public ::testing::TestWithParam<TStoredCase> {};

TEST_P(DeleteConfirmationStoreTest, ReadsTheKeyAndAsksWithoutIt) {
  TDesktopFixture test;
  if (!GetParam().File.empty()) test.Tree.WriteFile("config/quellix/Settings.ini", GetParam().File);
  test.Start();
  EXPECT_EQ(test.Form->Confirmation().Asks(), GetParam().Asks);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeleteConfirmationStoreTest,
    ::testing::Values(TStoredCase{"NoFile", "", true},
                      TStoredCase{"AnOlderFileWithoutTheKey", "[Settings]\ncbBeep=-1\ncbRecurse=0\n", true},
                      TStoredCase{"Zero", "[Settings]\nAskBeforeDeleting=0\n", false},
                      TStoredCase{"False", "[settings]\naskbeforedeleting=False\n", false},
                      TStoredCase{"MinusOne", "[Settings]\nAskBeforeDeleting=-1\n", true},
                      TStoredCase{"NoState", "[Settings]\nAskBeforeDeleting=never\n", true},
                      TStoredCase{"InAnotherSection", "[Settings2]\nAskBeforeDeleting=0\n", true}),
    TRowLabel());

std::string SavedAfter(const std::string& before, bool tickDoNotAsk) {
  TDesktopFixture test;
  if (!before.empty()) test.Tree.WriteFile("config/quellix/Settings.ini", before);
  test.Start();
  test.Tree.WriteFile("a/1.txt");
  test.Form->QueueFolder(test.Tree.Path("a"));
  test.Main.Answer = TAnswer{true, tickDoNotAsk};
  test.Form->DeleteClick();
  test.Form->FormClose();
  return test.Tree.Read("config/quellix/Settings.ini");
}

TEST(DeleteConfirmationStoreTest, TheKeyIsWrittenOnlyOnceTheUserSaidNotToAsk) {
  const std::string asking = SavedAfter("", false);
  EXPECT_EQ(asking.find("AskBeforeDeleting"), std::string::npos) << asking;
  const std::string notAsking = SavedAfter("", true);
  EXPECT_EQ(notAsking, asking.substr(0, asking.find("[Settings2]")) +
                           WithPlatformBreaks("AskBeforeDeleting=0\n") +
                           asking.substr(asking.find("[Settings2]")))
      << "the key ends the section; every other line stays";
}

TEST(DeleteConfirmationStoreTest, ASavedAnswerLoadsBackAndIsKept) {
  const std::string saved = SavedAfter("", true);
  TDesktopFixture test;
  test.Tree.WriteFile("config/quellix/Settings.ini", saved);
  test.Start();
  test.Tree.WriteFile("a/1.txt");
  test.Form->QueueFolder(test.Tree.Path("a"));
  test.Form->DeleteClick();
  EXPECT_TRUE(test.Main.Questions.empty());
  EXPECT_FALSE(test.Tree.Exists("a"));
  test.Form->FormClose();
  EXPECT_EQ(test.Tree.Read("config/quellix/Settings.ini"), saved);
}

}  // namespace
