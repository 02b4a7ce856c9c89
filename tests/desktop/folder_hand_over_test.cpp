// The message in which a later start hands its folders to the running window, and the folders
// a start names: every name comes over exactly, and a message that is not whole is never read.
#include "folder_hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/current_folder.h"
#include "support/native_text.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

struct THandOverCase {
  std::string Label;
  std::vector<NativeString> Folders;
};

std::vector<NativeString> ManyFolders() {
  std::vector<NativeString> folders;
  for (int index = 0; index < 2000; ++index) folders.push_back(N("/data/folder ") + N(std::to_string(index)));
  return folders;
}

class FolderHandOverTest : public ::testing::TestWithParam<THandOverCase> {};

TEST_P(FolderHandOverTest, ComesOverExactly) {
  const TFolderHandOver read = ReadFolderHandOver(FolderHandOverMessage(GetParam().Folders));
  EXPECT_EQ(read.Read, hrComplete);
  EXPECT_EQ(read.Folders, GetParam().Folders);
}

// Every piece of a message that a stream may give before the rest is still arriving.
TEST_P(FolderHandOverTest, IsIncompleteUntilItsLastByte) {
  const std::string message = FolderHandOverMessage(GetParam().Folders);
  const std::size_t step = message.size() > 4096 ? 997 : 1;
  for (std::size_t size = 0; size < message.size(); size += step)
    ASSERT_EQ(ReadFolderHandOver(std::string_view(message).substr(0, size)).Read, hrIncomplete) << size;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FolderHandOverTest,
    ::testing::Values(
        THandOverCase{"None", {}},
        THandOverCase{"BlanksAtTheEnds", {N(" /data/lead"), N("/data/trail "), N("/data/ both \t")}},
        THandOverCase{"OtherScripts", {U(u8"/данные/Здесь"), U(u8"/数据/文件夹"), U(u8"/d/\U0001F600 ")}},
        THandOverCase{"LineFeedInAName", {N("/data/two\nlines"), N("/data/\r\n")}},
        THandOverCase{"EmptyAndNulUnits", {N(""), NativeString(3, NativeChar{0})}},
        THandOverCase{"ManyFolders", ManyFolders()}),
    [](const auto& row) { return row.param.Label; });

#if !defined(_WIN32)
// Names on Linux are bytes, text or not.
TEST(FolderHandOverBytesTest, BytesThatAreNoTextComeOverAsTheyAre) {
  const std::vector<NativeString> folders{"/data/\xFF\xFE", "/data/caf\xC3", std::string("/a\x80\0b", 6)};
  EXPECT_EQ(ReadFolderHandOver(FolderHandOverMessage(folders)).Folders, folders);
}
#endif

struct TInvalidCase {
  std::string Label;
  std::string Bytes;
};

std::string Length(std::uint32_t length) {
  return std::string{static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
                     static_cast<char>((length >> 16) & 0xFF), static_cast<char>(length >> 24)};
}

class InvalidHandOverTest : public ::testing::TestWithParam<TInvalidCase> {};

TEST_P(InvalidHandOverTest, IsNeverRead) {
  const TFolderHandOver read = ReadFolderHandOver(GetParam().Bytes);
  EXPECT_EQ(read.Read, hrInvalid);
  EXPECT_TRUE(read.Folders.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InvalidHandOverTest,
    ::testing::Values(TInvalidCase{"AnotherFormat", "GET / HTTP/1.0\r\n\r\n"},
                      TInvalidCase{"AnotherFirstByte", "x"},
                      TInvalidCase{"BytesAfterTheMessage", FolderHandOverMessage({N("/a")}) + "Q"},
                      TInvalidCase{"ANameLongerThanThePayload", "QXHO" + Length(5) + Length(2) + "a"},
                      TInvalidCase{"ALengthCutShort", "QXHO" + Length(2) + "ab"},
                      TInvalidCase{"AHugeName", "QXHO" + Length(4) + Length(0xFFFFFFFF)},
                      TInvalidCase{"MoreThanAReaderKeeps", "QXHO" + Length(0xFFFFFFF0)}),
    [](const auto& row) { return row.param.Label; });

// The running window's current folders are not the later start's.
TEST(StartFoldersTest, AreAbsoluteAgainstThisProcessAndLeaveOutEmptyParameters) {
  TTempTree tree;
  tree.MakeFolder("here");
  const TCurrentFolder moved(tree.FsPath("here"));
  TPlatform& os = TestPlatform();
  const std::vector<NativeString> parameters{N("sub "), N(""), tree.Path("there")};
  EXPECT_EQ(StartFolders(os, parameters),
            (std::vector<NativeString>{os.AbsolutePath(N("sub ")), tree.Path("there")}));
  EXPECT_NE(os.AbsolutePath(N("sub ")), N("sub "));
}

}  // namespace
