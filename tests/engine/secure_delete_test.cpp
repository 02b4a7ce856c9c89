#include "secure_delete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "delete_one_file.h"
#include "folders.h"
#include "support/forwarding_platform.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

namespace {

constexpr std::size_t kBlock = 4096;
constexpr std::size_t kMaxPiece = 1 << 20;

struct TLevelCase { int Level; int Passes; };
class PassesForLevelTest : public ::testing::TestWithParam<TLevelCase> {};
TEST_P(PassesForLevelTest, GivesPassCount) {
  EXPECT_EQ(PassesForLevel(GetParam().Level), GetParam().Passes);
}
INSTANTIATE_TEST_SUITE_P(Levels, PassesForLevelTest, ::testing::Values(
    TLevelCase{1, 1}, TLevelCase{2, 3}, TLevelCase{3, 7}, TLevelCase{4, 35}, TLevelCase{0, 1},
    TLevelCase{9, 1}, TLevelCase{-2, 1}),
    [](const auto& row) { return "Level" + std::to_string(row.param.Level + 2); });

std::string ReadAll(const NativeString& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Records, at every flush, the bytes on disk and the pieces written since the last flush.
class TRecordingPlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;

  struct TPass {
    std::string OnDisk;
    std::vector<std::size_t> Pieces;
  };
  std::vector<TPass> Flushes;
  int Pumps = 0;

  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    std::string before = ReadAll(f.Path);
    std::unique_ptr<TOverwriteFile> real = TForwardingPlatform::OpenForOverwrite(f);
    if (!real) return nullptr;
    return std::make_unique<TRecordingFile>(std::move(real), f.Path, std::move(before), *this);
  }

private:
  class TRecordingFile : public TOverwriteFile {
  public:
    TRecordingFile(std::unique_ptr<TOverwriteFile> real, NativeString path, std::string before,
                   TRecordingPlatform& owner)
        : FReal(std::move(real)), FPath(std::move(path)), FImage(std::move(before)), FOwner(owner) {}
    bool Size(std::uint64_t& size) override { return FReal->Size(size); }
    void Rewind() override {
      FReal->Rewind();
      FOffset = 0;
    }
    bool Write(const void* data, std::size_t length) override {
      FPieces.push_back(length);
      const bool written = FReal->Write(data, length);
      if (written) {
        if (FImage.size() < FOffset + length) FImage.resize(FOffset + length);
        FImage.replace(FOffset, length, static_cast<const char*>(data), length);
        FOffset += length;
      }
      return written;
    }
    bool Flush() override {
      const bool flushed = FReal->Flush();
      FOwner.Flushes.push_back({OnDisk(), std::exchange(FPieces, {})});
      return flushed;
    }

  private:
    std::string OnDisk() const {
#if defined(_WIN32)
      // The overwrite handle shares nothing, so Windows lets no second open read the file while
      // it is held: the image of the writes that succeeded stands in for the disk.
      return FImage;
#else
      return ReadAll(FPath);
#endif
    }

    std::unique_ptr<TOverwriteFile> FReal;
    NativeString FPath;
    std::string FImage;  // the file as the successful writes left it
    std::size_t FOffset = 0;
    TRecordingPlatform& FOwner;
    std::vector<std::size_t> FPieces;
  };
};

// Every byte of `bytes` repeats the first 4096: the pass wrote one block over and over.
bool IsRepeatedBlock(const std::string& bytes) {
  for (std::size_t i = kBlock; i < bytes.size(); ++i)
    if (bytes[i] != bytes[i % kBlock]) return false;
  return true;
}

bool IsAll(const std::string& bytes, unsigned char value) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [value](char c) { return static_cast<unsigned char>(c) == value; });
}

struct TScheduleCase {
  const char* Label;
  int Passes;
  std::size_t Size;
  std::string Expected;  // one letter per pass: 0 = 0x00, F = 0xFF, R = fresh random, S = as before
};

class SecureScheduleTest : public ::testing::TestWithParam<TScheduleCase> {};

TEST_P(SecureScheduleTest, EachPassLeavesExactlyTheScheduledBytesOnDisk) {
  const TScheduleCase& c = GetParam();
  TTempTree tree;
  tree.WriteFile("victim.bin", std::string(c.Size, 'v'));
  TRecordingPlatform os(TestPlatform());
  int pumps = 0;
  ASSERT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("victim.bin")), c.Passes, [&] { ++pumps; }));
  EXPECT_EQ(tree.CountEntries(), 0u);

  ASSERT_EQ(os.Flushes.size(), c.Expected.size() + 1);  // one flush per pass, one at the end
  std::size_t piecesWritten = 0;
  for (std::size_t pass = 0; pass < c.Expected.size(); ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    const std::string& bytes = os.Flushes[pass].OnDisk;
    ASSERT_EQ(bytes.size(), c.Size);  // never longer, never shorter
    EXPECT_TRUE(IsRepeatedBlock(bytes));
    std::size_t total = 0;
    for (const std::size_t piece : os.Flushes[pass].Pieces) {
      EXPECT_LE(piece, kMaxPiece);
      total += piece;
    }
    EXPECT_EQ(total, c.Size);
    piecesWritten += os.Flushes[pass].Pieces.size();
    const std::string block = bytes.substr(0, std::min(kBlock, c.Size));
    const std::string before = pass > 0 ? os.Flushes[pass - 1].OnDisk.substr(0, block.size()) : "";
    switch (c.Expected[pass]) {
      case '0': EXPECT_TRUE(IsAll(block, 0x00)); break;
      case 'F': EXPECT_TRUE(IsAll(block, 0xFF)); break;
      case 'R':
        EXPECT_FALSE(IsAll(block, 0x00) || IsAll(block, 0xFF) || IsAll(block, 'v'));
        EXPECT_NE(block, before);
        break;
      case 'S': EXPECT_EQ(block, before); break;
    }
  }
  EXPECT_TRUE(os.Flushes.back().Pieces.empty());
  EXPECT_EQ(pumps, static_cast<int>(c.Expected.size() + piecesWritten));
}

INSTANTIATE_TEST_SUITE_P(Schedules, SecureScheduleTest, ::testing::Values(
    TScheduleCase{"OnePassTwoRandomBlocks", 1, 5000, "RR"},
    TScheduleCase{"ThreePasses", 3, 4096, "0F0F"},
    TScheduleCase{"ThreePassesOneByteMore", 3, 4097, "0F0F"},
    TScheduleCase{"SevenPasses", 7, 10000, "0F0F0FRS"},
    TScheduleCase{"ThirtyFivePasses", 35, 3000,
                  "0F0F0FR" + std::string(29, 'S')},
    TScheduleCase{"ZeroIsRandom", 0, 100, "RR"},
    TScheduleCase{"TwoIsZerosThenOnes", 2, 100, "0F"},
    TScheduleCase{"ManyPieces", 3, (3 << 20) + 5, "0F0F"}),
    TRowLabel());

// A file that claims to be larger than 4 GiB; it records what is written and flushed, and keeps
// nothing.
class TFakeHugeFile : public TOverwriteFile {
public:
  struct TRecord {
    std::vector<std::uint64_t> PassTotals;
    std::uint64_t Unflushed = 0;
    std::uint64_t MostUnflushed = 0;  // the longest wait a single flush could have
    int PassesStartedUnflushed = 0;
  };
  TFakeHugeFile(std::uint64_t size, TRecord& record) : FSize(size), FRecord(record) {}
  bool Size(std::uint64_t& size) override { size = FSize; return true; }
  void Rewind() override {
    FRecord.PassTotals.push_back(0);
    if (FRecord.Unflushed > 0) ++FRecord.PassesStartedUnflushed;
  }
  bool Write(const void*, std::size_t length) override {
    EXPECT_LE(length, kMaxPiece);
    FRecord.PassTotals.back() += length;
    FRecord.Unflushed += length;
    FRecord.MostUnflushed = std::max(FRecord.MostUnflushed, FRecord.Unflushed);
    return true;
  }
  bool Flush() override {
    FRecord.Unflushed = 0;
    return true;
  }

private:
  std::uint64_t FSize;
  TRecord& FRecord;
};

class THugeFilePlatform : public TForwardingPlatform {
public:
  using TForwardingPlatform::TForwardingPlatform;
  TFakeHugeFile::TRecord Record;
  static constexpr std::uint64_t kSize = (5ULL << 30) + 123;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    if (!TForwardingPlatform::OpenForOverwrite(f)) return nullptr;
    return std::make_unique<TFakeHugeFile>(kSize, Record);
  }
};

TEST(SecureDeleteTest, FileLargerThanFourGiBIsOverwrittenWholeAndFlushedInShortSteps) {
  TTempTree tree;
  tree.WriteFile("huge.bin");
  THugeFilePlatform os(TestPlatform());
  EXPECT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("huge.bin")), 1));
  const TFakeHugeFile::TRecord& record = os.Record;
  ASSERT_EQ(record.PassTotals.size(), 2u);
  for (const std::uint64_t total : record.PassTotals) EXPECT_EQ(total, THugeFilePlatform::kSize);
  EXPECT_LE(record.MostUnflushed, 8u * kMaxPiece);
  EXPECT_EQ(record.PassesStartedUnflushed, 0);
  EXPECT_EQ(record.Unflushed, 0u);
}

TEST(SecureDeleteTest, RefusedOpenRestoresTheNameAndWritesNothing) {
  TTempTree tree;
  tree.WriteFile("in use.txt", "secret");
  TRefusingPlatform os(TestPlatform());
  os.RefuseOpen = true;
  EXPECT_FALSE(SecureDeleteFile(os, RefTo(tree.Path("in use.txt")), 3));
  EXPECT_EQ(tree.Read("in use.txt"), "secret");
  EXPECT_EQ(tree.CountEntries(), 1u);

  TDeleteSettings settings;
  settings.Method = dmSecure;
  TDeleteCounters counters;
  EXPECT_EQ(DeleteOneFile(os, RefTo(tree.Path("in use.txt")), settings, counters), drDeleted);
  EXPECT_EQ(tree.CountEntries(), 0u);
}

TEST(SecureDeleteTest, RefusedFinalDeleteLeavesTheOverwrittenFileUnderItsName) {
  TTempTree tree;
  tree.WriteFile("f.txt", "secret");
  TRefusingPlatform os(TestPlatform());
  os.RefuseNativeDelete = true;
  EXPECT_FALSE(SecureDeleteFile(os, RefTo(tree.Path("f.txt")), 3));
  EXPECT_EQ(tree.Read("f.txt"), std::string(6, '\xFF'));
  EXPECT_EQ(tree.CountEntries(), 1u);
  EXPECT_EQ(os.ShellDeletes, 0);  // the bare native delete has no fallback
  EXPECT_EQ(os.Pauses, 2u);
}

TEST(SecureDeleteTest, TakenTemporaryNamesAreNeverReplaced) {
  TTempTree tree;
  for (int n = 0; n < 5000; ++n) tree.WriteFile("$TMP" + std::to_string(n) + ".tmp", "other");
  tree.WriteFile("f.txt", "mine");
  TPlatform& os = TestPlatform();
  const TEntryRef file = RefTo(tree.Path("f.txt"));
  const TEntryRef renamed = RenameToTempName(os, file);
  EXPECT_EQ(renamed.Path, file.Path);
  EXPECT_EQ(tree.Read("f.txt"), "mine");
  for (int n = 0; n < 5000; n += 499)
    EXPECT_EQ(tree.Read("$TMP" + std::to_string(n) + ".tmp"), "other");
}

TEST(SecureDeleteTest, RenameToTempNameStaysInTheFileFolder) {
  TTempTree tree;
  tree.WriteFile("sub/f.txt", "mine");
  const TEntryRef renamed = RenameToTempName(TestPlatform(), RefTo(tree.Path("sub/f.txt")));
  EXPECT_EQ(ExtractFilePath(renamed.Path), ExtractFilePath(tree.Path("sub/f.txt")));
  const std::string name(renamed.Name.begin(), renamed.Name.end());
  EXPECT_EQ(name.rfind("$TMP", 0), 0u);
  EXPECT_EQ(tree.Read("sub/" + name), "mine");
  EXPECT_FALSE(tree.Exists("sub/f.txt"));
}

// Plain paths cannot make "a " on Windows: the backend's exact-name tests cover it there.
#if !defined(_WIN32)
TEST(SecureDeleteTest, TrailingBlanksNameAnotherFile) {
  TTempTree tree;
  tree.WriteFile("a", "keep");
  tree.WriteFile("a ", "secret");
  EXPECT_TRUE(SecureDeleteFile(TestPlatform(), RefTo(tree.Path("a ")), 1));
  EXPECT_FALSE(tree.Exists("a "));
  EXPECT_EQ(tree.Read("a"), "keep");
}
#endif

}  // namespace
