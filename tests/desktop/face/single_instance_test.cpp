// One window in the session, with the real program: a later start hands its folders to the
// window that leads the instance, and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "desktop/face/face_driver.h"
#include "support/native_text.h"

namespace {

// Of the folders named, each once and in order: relative ones read from the folder the later start
// began in; a file, a missing name and a folder named again are left out.
TEST(SingleInstanceFaceTest, ALaterStartHandsItsFoldersToTheRunningWindowAndEnds) {
  const std::unique_ptr<TFaceDriver> face = MakeFaceDriver();
  const TTempTree& tree = face->Tree();
  std::vector<NativeString> folders{tree.Path("a b"), tree.Root() + U(u8"Здесь 文件夹")};
#if !defined(_WIN32)
  // Names on Linux are bytes, text or not, blanks at either end and line feeds included.
  folders.push_back(tree.Path("\xFF lead "));
  folders.push_back(tree.Path("line\nfeed"));
#endif
  tree.MakeFolder("work/rel");
  for (const NativeString& folder : folders) std::filesystem::create_directory(folder);
  tree.WriteFile("file.txt");
  ASSERT_TRUE(face->LeadTheInstance());

  std::vector<NativeString> parameters{N("rel"), folders[0], tree.Path("file.txt")};
  parameters.insert(parameters.end(), folders.begin() + 1, folders.end());
  parameters.push_back(N("gone"));
  parameters.push_back(folders[0]);
  EXPECT_EQ(face->RunTheProgram(parameters), 0);

  std::vector<NativeString> expected{tree.Path("work/rel")};
  expected.insert(expected.end(), folders.begin(), folders.end());
  std::vector<NativeString> queued;
  for (int row = 0; row < face->Core().Queue().Count(); ++row) queued.push_back(face->Core().Queue().Cell(row, qcFolder));
  EXPECT_EQ(queued, expected);
  EXPECT_EQ(face->RowCount(), static_cast<int>(expected.size()));
  EXPECT_TRUE(face->WindowVisible());
}

}  // namespace
