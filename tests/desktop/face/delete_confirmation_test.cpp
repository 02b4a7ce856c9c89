// The question Delete asks, on the real window of either face: its dialog, its default button,
// and what each answer does to the disk and to Settings.ini. Its text case by case is tested on
// the core with stand-in views.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"

namespace {

class DeleteConfirmationWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    FFace->Tree().WriteFile("a/1.txt");
    FFace->Tree().WriteFile("b/sub/2.txt");
    for (const char* folder : {"a", "b"}) FFace->AddFolder(FFace->Tree().Path(folder));
  }
  bool Shows(const TShownQuestion& question, const char* text) {
    return std::find(question.Texts.begin(), question.Texts.end(), N(text)) != question.Texts.end();
  }
  bool NothingDeleted() { return FFace->Tree().Exists("a/1.txt") && FFace->Tree().Exists("b/sub/2.txt"); }

  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST_F(DeleteConfirmationWindowTest, AsksWithCancelAsTheButtonEnterPresses) {
  FFace->AnswerNextQuestion(N(""));  // Enter
  FFace->Click("Delete");
  ASSERT_EQ(FFace->Questions().size(), 1u);
  const TShownQuestion& question = FFace->Questions()[0];
  EXPECT_TRUE(Shows(question, "Delete the files in 2 folders?"));
  EXPECT_TRUE(Shows(question, "Sub-folders are emptied and removed too.\nMethod: standard deletion.\n"
                              "This cannot be undone."));
  EXPECT_TRUE(Shows(question, "Delete"));
  EXPECT_TRUE(Shows(question, "Do not ask again"));
  EXPECT_TRUE(question.HasCheckBox);
  EXPECT_EQ(question.DefaultButton, N("Cancel"));
  EXPECT_TRUE(NothingDeleted());
  EXPECT_EQ(FFace->Row(0)[qcStatus], N("Queued..."));
  EXPECT_TRUE(FFace->Enabled("Delete"));
  EXPECT_FALSE(FFace->Enabled("btnStop"));
}

TEST_F(DeleteConfirmationWindowTest, CancelWithTheBoxTickedChangesNothingAndAsksAgain) {
  FFace->AnswerNextQuestion(N("Cancel"), true);
  FFace->Click("Delete");
  EXPECT_TRUE(NothingDeleted());
  FFace->AnswerNextQuestion(N("Delete"));
  FFace->Click("Delete");
  EXPECT_EQ(FFace->Questions().size(), 2u);
  EXPECT_FALSE(FFace->Tree().Exists("a"));
  EXPECT_FALSE(FFace->Tree().Exists("b"));
  FFace->CloseWindow();
  EXPECT_EQ(FFace->Tree().Read(FFace->SettingsFile()).find("AskBeforeDeleting"), std::string::npos);
}

TEST_F(DeleteConfirmationWindowTest, DoNotAskAgainHoldsAndIsKeptInSettingsIni) {
  FFace->AnswerNextQuestion(N("Delete"), true);
  FFace->Click("Delete");
  EXPECT_FALSE(FFace->Tree().Exists("a"));
  FFace->Tree().WriteFile("c/1.txt");
  FFace->AddFolder(FFace->Tree().Path("c"));
  FFace->AnswerNextQuestion(N("Cancel"));  // nothing to answer: no dialog shows
  FFace->Click("Delete");
  EXPECT_EQ(FFace->Questions().size(), 1u);
  EXPECT_FALSE(FFace->Tree().Exists("c"));
  FFace->CloseWindow();
  EXPECT_NE(FFace->Tree().Read(FFace->SettingsFile()).find("AskBeforeDeleting=0"), std::string::npos);
}

TEST_F(DeleteConfirmationWindowTest, ASimulationIsNotAsked) {
  FFace->Click("cbxSimulateDeletion");
  FFace->AnswerNextQuestion(N("Cancel"));
  FFace->Click("Delete");
  EXPECT_TRUE(FFace->Questions().empty());
  EXPECT_TRUE(NothingDeleted());
  EXPECT_EQ(FFace->Row(0)[qcStatus], N("Done."));
}

}  // namespace
