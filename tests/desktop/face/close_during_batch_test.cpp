// Closing the real window of either face while a batch runs, by its close button or the tray's
// Exit: the question, and what each answer does. The rules case by case are tested on the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"
#include "support/row_name.h"

namespace {

struct TCloseCase {
  std::string Label;
  std::function<void(TFaceDriver&)> Close;
};

class CloseDuringBatchWindowTest : public ::testing::TestWithParam<TCloseCase> {
protected:
  void SetUp() override {
    FFace->StopTimer1();
    FFace->Tree().WriteFile("a/1.txt");
    FFace->Tree().WriteFile("b/1.txt");
    for (const char* folder : {"a", "b"}) FFace->AddFolder(FFace->Tree().Path(folder));
    FFace->ShowWindow();
  }
  // Closes the window in the batch's first pump and answers the question with `button`.
  void CloseDuringTheBatch(const char* button) {
    FFace->AnswerNextQuestion(N("Delete"));
    FFace->InNextPump([this, button] {
      FFace->AnswerNextQuestion(N(button));
      GetParam().Close(*FFace);
    });
    FFace->Click("Delete");
  }
  bool Shows(const TShownQuestion& question, const char* text) {
    return std::find(question.Texts.begin(), question.Texts.end(), N(text)) != question.Texts.end();
  }

  std::unique_ptr<TFaceDriver> FFace = MakeFaceDriver();
};

TEST_P(CloseDuringBatchWindowTest, StopAndQuitStopsTheBatchSavesAndEndsTheProgram) {
  CloseDuringTheBatch("Stop and Quit");
  ASSERT_EQ(FFace->Questions().size(), 2u);
  const TShownQuestion& question = FFace->Questions()[1];
  EXPECT_TRUE(Shows(question, "A batch is running. Stop it and quit?"));
  EXPECT_TRUE(Shows(question, "Stop and Quit"));
  EXPECT_EQ(question.DefaultButton, N("Keep Running"));
  EXPECT_FALSE(question.HasCheckBox);
  EXPECT_EQ(FFace->Events(), std::vector<std::string>{"Exit"});
  EXPECT_TRUE(FFace->Tree().Exists(FFace->SettingsFile()));
  EXPECT_TRUE(FFace->Tree().Exists("a/1.txt"));
  EXPECT_TRUE(FFace->Tree().Exists("b/1.txt"));
  EXPECT_EQ(FFace->Row(0)[qcStatus], N("Stopped."));
  EXPECT_EQ(FFace->Row(1)[qcStatus], N("Stopped."));
}

TEST_P(CloseDuringBatchWindowTest, KeepRunningFinishesTheBatchWithTheWindow) {
  CloseDuringTheBatch("Keep Running");
  EXPECT_EQ(FFace->Questions().size(), 2u);
  EXPECT_TRUE(FFace->Events().empty());
  EXPECT_FALSE(FFace->Tree().Exists("a"));
  EXPECT_FALSE(FFace->Tree().Exists("b"));
  EXPECT_EQ(FFace->Row(1)[qcStatus], N("Done."));
  EXPECT_TRUE(FFace->WindowVisible());
  EXPECT_FALSE(FFace->Tree().Exists(FFace->SettingsFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseDuringBatchWindowTest,
    ::testing::Values(TCloseCase{"CloseButton", [](TFaceDriver& face) { face.CloseWindow(); }},
                      TCloseCase{"TrayExit", [](TFaceDriver& face) { face.ClickTrayItem("Exit2"); }}),
    TRowLabel());

}  // namespace
