// Where the desktop program finds its documents: from its own folder, in the layout the install
// rules make under whatever prefix, and beside the program in the build tree.
#include "desktop_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "folders.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"
#include "utf8_text.h"

namespace {

class DocumentFoldersTest : public ::testing::Test {
protected:
  // The folders as the install rules place them under a prefix in the tree.
  static std::string ProgramDir(const std::string& prefix) {
    return prefix + "/" + QUELLIX_INSTALLED_PROGRAM_DIR;
  }
  static std::string DocumentDir(const std::string& prefix) {
    return prefix + "/" + QUELLIX_INSTALLED_DOCUMENT_DIR;
  }
  NativeString Find(const std::string& programDir, const NativeString& fileName) const {
    TDesktopPaths paths;
    paths.DocumentFolders = DocumentFoldersOf(AddTrailingBackslash(FTree.Path(programDir)));
    return FindDocument(TestPlatform(), paths, fileName);
  }
  bool IsTreeFile(const NativeString& found, const std::string& relative) const {
    std::error_code error;
    return !found.empty() && std::filesystem::equivalent(found, FTree.FsPath(relative), error);
  }

  TTempTree FTree;
};

constexpr const char* kPrefixes[] = {"usr", "opt/quellix", "moved/elsewhere"};

TEST_F(DocumentFoldersTest, AnInstallUnderAnyPrefixFindsItsOwnDocuments) {
  for (const std::string prefix : kPrefixes) {
    FTree.MakeFolder(ProgramDir(prefix));
    FTree.WriteFile(DocumentDir(prefix) + "/Eula.txt", prefix);
    FTree.WriteFile(DocumentDir(prefix) + "/Changelog.txt", prefix);
  }
  for (const std::string prefix : kPrefixes) {
    SCOPED_TRACE(prefix);
    for (const std::string name : {"Eula.txt", "Changelog.txt"})
      EXPECT_TRUE(IsTreeFile(Find(ProgramDir(prefix), NativeFromUtf8(name)),
                             DocumentDir(prefix) + "/" + name));
  }
}

TEST_F(DocumentFoldersTest, DocumentsBesideTheProgramComeFirst) {
  FTree.WriteFile(ProgramDir("build") + "/Eula.txt");
  FTree.WriteFile(DocumentDir("build") + "/Eula.txt");
  EXPECT_EQ(Find(ProgramDir("build"), NTEXT("Eula.txt")),
            AddTrailingBackslash(FTree.Path(ProgramDir("build"))) + NTEXT("Eula.txt"));
}

TEST_F(DocumentFoldersTest, AnUnknownProgramFolderGivesNoFolderAtAll) {
  // Else the documentation folder would be taken relative to the current folder.
  EXPECT_TRUE(DocumentFoldersOf(NativeString()).empty());
}

TEST_F(DocumentFoldersTest, TheRunningProgramsFolderIsSearchedFirst) {
  const TDesktopPaths paths = DefaultDesktopPaths(TestPlatform());
  EXPECT_EQ(paths.DocumentFolders, DocumentFoldersOf(ProgramFolder(TestPlatform())));
  ASSERT_FALSE(paths.DocumentFolders.empty());
  EXPECT_EQ(paths.DocumentFolders.front(), ProgramFolder(TestPlatform()));
}

}  // namespace
