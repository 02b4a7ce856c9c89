#include "secure_delete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <fstream>
#include <iterator>
#include <new>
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
  std::function<void()> OnFlush;  // after each flush is recorded

  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    std::string before = ReadAll(f.Path());
    std::unique_ptr<TOverwriteFile> real = TForwardingPlatform::OpenForOverwrite(f);
    if (!real) return nullptr;
    return std::make_unique<TRecordingFile>(std::move(real), f.Path(), std::move(before), *this);
  }

private:
  class TRecordingFile : public TForwardingOverwriteFile {
  public:
    TRecordingFile(std::unique_ptr<TOverwriteFile> real, NativeString path, std::string before,
                   TRecordingPlatform& owner)
        : TForwardingOverwriteFile(std::move(real)), FPath(std::move(path)),
          FImage(std::move(before)), FOwner(owner) {}
    void Seek(std::uint64_t offset) override {
      TForwardingOverwriteFile::Seek(offset);
      FOffset = static_cast<std::size_t>(offset);
    }
    TStatus Write(const void* data, std::size_t length) override {
      FPieces.push_back(length);
      const TStatus written = TForwardingOverwriteFile::Write(data, length);
      if (written) {
        if (FImage.size() < FOffset + length) FImage.resize(FOffset + length);
        FImage.replace(FOffset, length, static_cast<const char*>(data), length);
        FOffset += length;
      }
      return written;
    }
    TStatus Flush() override {
      const TStatus flushed = TForwardingOverwriteFile::Flush();
      FOwner.Flushes.push_back({OnDisk(), std::exchange(FPieces, {})});
      if (FOwner.OnFlush) FOwner.OnFlush();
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
  ASSERT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("victim.bin")), c.Passes));
  EXPECT_EQ(tree.CountEntries(), 0u);

  ASSERT_EQ(os.Flushes.size(), c.Expected.size() + 1);  // one flush per pass, one at the end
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

// A file that claims a size and the stretches of it that hold data; it records what is written
// and flushed, and keeps nothing.
class TFakeFile : public TOverwriteFile {
public:
  struct TStretch {
    std::uint64_t Start;
    std::uint64_t End;
    bool operator==(const TStretch&) const = default;
  };
  struct TRecord {
    std::vector<std::uint64_t> PassTotals;
    std::vector<std::vector<TStretch>> PassWrites;  // what each pass wrote, adjoining writes joined
    std::uint64_t Unflushed = 0;
    std::uint64_t MostUnflushed = 0;  // the longest wait a single flush could have
    int PassesStartedUnflushed = 0;
  };
  // Named streams, each data from end to end, handed out by OpenNamedStreams.
  struct TStreams {
    std::vector<std::uint64_t> Sizes;
    bool CanOpen = true;
    std::vector<TRecord> Records;  // one per stream, once they are opened
  };
  // What the file system behind the file does: what it says of the file's holes, and the one
  // write or flush that fails.
  struct TDevice {
    bool KnowsRanges = true;
    std::uint64_t Allocated = UINT64_MAX;  // the size, unless set
    int FailingWrite = -1;                 // counted from 0 over the whole overwrite
    bool FailingFlush = false;
    bool WriteRunsOutOfMemory = false;
    int Writes = 0;
  };
  TFakeFile(std::uint64_t size, std::vector<TStretch> data, TRecord& record,
            TStreams* streams = nullptr, TDevice* device = nullptr)
      : FSize(size), FData(std::move(data)), FRecord(record), FStreams(streams),
        FDevice(device != nullptr ? *device : FOwnDevice) {}
  TStatus Size(std::uint64_t& size) override {
    size = FSize;
    return TStatus::Ok();
  }
  TStatus AllocatedSize(std::uint64_t& size) override {
    size = FDevice.Allocated == UINT64_MAX ? FSize : FDevice.Allocated;
    return TStatus::Ok();
  }
  bool KnowsDataRanges() override { return FDevice.KnowsRanges; }
  TStatus NextData(std::uint64_t from, std::uint64_t& start, std::uint64_t& end) override {
    if (from == 0) {  // a pass starts with the file's first stretch of data
      FRecord.PassTotals.push_back(0);
      FRecord.PassWrites.emplace_back();
      if (FRecord.Unflushed > 0) ++FRecord.PassesStartedUnflushed;
    }
    for (const TStretch& stretch : FData) {
      if (stretch.End <= from) continue;
      start = std::max(stretch.Start, from);
      end = stretch.End;
      return TStatus::Ok();
    }
    start = end = FSize;
    return TStatus::Ok();
  }
  void Seek(std::uint64_t offset) override { FOffset = offset; }
  TStatus Write(const void*, std::size_t length) override {
    EXPECT_LE(length, kMaxPiece);
    if (FDevice.WriteRunsOutOfMemory) throw std::bad_alloc();
    if (FDevice.Writes++ == FDevice.FailingWrite) return TStatus::Failed(kReadFault);
    std::vector<TStretch>& writes = FRecord.PassWrites.back();
    if (!writes.empty() && writes.back().End == FOffset) writes.back().End += length;
    else writes.push_back({FOffset, FOffset + length});
    FOffset += length;
    FRecord.PassTotals.back() += length;
    FRecord.Unflushed += length;
    FRecord.MostUnflushed = std::max(FRecord.MostUnflushed, FRecord.Unflushed);
    return TStatus::Ok();
  }
  TStatus Flush() override {
    if (FDevice.FailingFlush) return TStatus::Failed(kReadFault);
    FRecord.Unflushed = 0;
    return TStatus::Ok();
  }
  TStatus OpenNamedStreams(std::vector<std::unique_ptr<TOverwriteFile>>& streams) override {
    if (FStreams == nullptr) return TStatus::Ok();
    if (!FStreams->CanOpen) return TStatus::Failed(kAccessDenied);
    FStreams->Records.resize(FStreams->Sizes.size());
    for (std::size_t i = 0; i < FStreams->Sizes.size(); ++i) {
      const std::uint64_t size = FStreams->Sizes[i];
      streams.push_back(std::make_unique<TFakeFile>(size, std::vector<TStretch>{{0, size}},
                                                    FStreams->Records[i]));
    }
    return TStatus::Ok();
  }

private:
  std::uint64_t FSize;
  std::vector<TStretch> FData;
  std::uint64_t FOffset = 0;
  TRecord& FRecord;
  TStreams* FStreams;
  TDevice FOwnDevice;
  TDevice& FDevice;
};

// Opens the real file, then hands out a fake of the given size and stretches of data instead.
class TFakeFilePlatform : public TForwardingPlatform {
public:
  TFakeFilePlatform(TPlatform& target, std::uint64_t size, std::vector<TFakeFile::TStretch> data)
      : TForwardingPlatform(target), FSize(size), FData(std::move(data)) {}
  TFakeFile::TRecord Record;
  TFakeFile::TStreams Streams;
  TFakeFile::TDevice Device;
  std::unique_ptr<TOverwriteFile> OpenForOverwrite(const TEntryRef& f) override {
    if (!TForwardingPlatform::OpenForOverwrite(f)) return nullptr;
    return std::make_unique<TFakeFile>(FSize, FData, Record, &Streams, &Device);
  }

private:
  std::uint64_t FSize;
  std::vector<TFakeFile::TStretch> FData;
};

TEST(SecureDeleteTest, FileLargerThanFourGiBIsOverwrittenWholeAndFlushedInShortSteps) {
  TTempTree tree;
  tree.WriteFile("huge.bin");
  constexpr std::uint64_t kSize = (5ULL << 30) + 123;
  TFakeFilePlatform os(TestPlatform(), kSize, {{0, kSize}});
  EXPECT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("huge.bin")), 1));
  const TFakeFile::TRecord& record = os.Record;
  ASSERT_EQ(record.PassTotals.size(), 2u);
  for (const std::uint64_t total : record.PassTotals) EXPECT_EQ(total, kSize);
  EXPECT_LE(record.MostUnflushed, 8u * kMaxPiece);
  EXPECT_EQ(record.PassesStartedUnflushed, 0);
  EXPECT_EQ(record.Unflushed, 0u);
}

TEST(SecureDeleteTest, OnlyTheStretchesThatHoldDataAreWrittenAndNeverPastTheSize) {
  TTempTree tree;
  tree.WriteFile("sparse.bin");
  constexpr std::uint64_t kMiB = 1 << 20;
  constexpr std::uint64_t kSize = (1ULL << 40) + 5;  // a terabyte, nearly all of it holes
  const std::vector<TFakeFile::TStretch> data{
      {0, 10}, {3 * kMiB + 1, 12 * kMiB}, {kSize - 3 * kMiB, kSize + kMiB}};
  TFakeFilePlatform os(TestPlatform(), kSize, data);
  EXPECT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("sparse.bin")), 3));
  const TFakeFile::TRecord& record = os.Record;
  ASSERT_EQ(record.PassWrites.size(), 4u);
  const std::vector<TFakeFile::TStretch> written{
      {0, 10}, {3 * kMiB + 1, 12 * kMiB}, {kSize - 3 * kMiB, kSize}};
  for (const std::vector<TFakeFile::TStretch>& pass : record.PassWrites) EXPECT_EQ(pass, written);
  EXPECT_LE(record.MostUnflushed, 8u * kMaxPiece);
  EXPECT_EQ(record.PassesStartedUnflushed, 0);
  EXPECT_EQ(record.Unflushed, 0u);
}

// A stop is heeded between two writes: the file keeps its name and size, what was written stays
// written, and nothing more is.
TEST(SecureDeleteTest, AStopBetweenWritesEndsTheOverwriteAndPutsTheNameBack) {
  TTempTree tree;
  constexpr std::size_t kSize = 3 * kMaxPiece;
  tree.WriteFile("victim.bin", std::string(kSize, 'v'));
  TRecordingPlatform os(TestPlatform());
  std::atomic<bool> stop{false};
  os.OnFlush = [&] { stop = true; };  // as the first of 36 passes ends
  EXPECT_FALSE(SecureDeleteFile(os, RefTo(tree.Path("victim.bin")), 35, &stop));
  EXPECT_EQ(os.Flushes.size(), 1u);
  EXPECT_EQ(tree.CountEntries(), 1u);
  const std::string now = tree.Read("victim.bin");
  EXPECT_EQ(now.size(), kSize);
  EXPECT_TRUE(IsAll(now, 0x00));  // the first pass of 35 writes zeros
}

// A named stream (Windows: "file.txt:secret") would keep a copy of data: each gets the passes
// the file gets.
TEST(SecureDeleteTest, NamedStreamsAreOverwrittenWithTheSamePasses) {
  TTempTree tree;
  tree.WriteFile("f.txt");
  TFakeFilePlatform os(TestPlatform(), 10, {{0, 10}});
  os.Streams.Sizes = {5, 4097, 0};
  EXPECT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("f.txt")), 3));
  EXPECT_FALSE(tree.Exists("f.txt"));
  EXPECT_EQ(os.Record.PassTotals, (std::vector<std::uint64_t>(4, 10)));
  ASSERT_EQ(os.Streams.Records.size(), 3u);
  EXPECT_EQ(os.Streams.Records[0].PassTotals, (std::vector<std::uint64_t>(4, 5)));
  EXPECT_EQ(os.Streams.Records[1].PassTotals, (std::vector<std::uint64_t>(4, 4097)));
  EXPECT_TRUE(os.Streams.Records[2].PassTotals.empty());  // an empty stream holds nothing
}

// Overwriting the file but not a stream would leave that stream's copy behind: nothing is
// written, and the plain delete that follows removes the file with its streams.
TEST(SecureDeleteTest, StreamsThatCannotBeOpenedStopTheOverwriteBeforeAnyWrite) {
  TTempTree tree;
  tree.WriteFile("f.txt", "secret");
  TFakeFilePlatform os(TestPlatform(), 6, {{0, 6}});
  os.Streams.Sizes = {5};
  os.Streams.CanOpen = false;
  EXPECT_FALSE(SecureDeleteFile(os, RefTo(tree.Path("f.txt")), 3));
  EXPECT_TRUE(os.Record.PassTotals.empty());
  EXPECT_EQ(tree.Read("f.txt"), "secret");
  EXPECT_EQ(tree.CountEntries(), 1u);
}

TEST(SecureDeleteTest, RefusedOpenRestoresTheNameAndWritesNothing) {
  TTempTree tree;
  tree.WriteFile("in use.txt", "secret");
  TRefusingPlatform os(TestPlatform());
  os.RefuseOpen = true;
  const TSecureDeleteResult result = SecureDeleteFile(os, RefTo(tree.Path("in use.txt")), 3);
  EXPECT_EQ(result.Outcome, soNotOverwritten);
  EXPECT_EQ(result.Reason.Code(), kAccessDenied);
  EXPECT_EQ(tree.Read("in use.txt"), "secret");
  EXPECT_EQ(tree.CountEntries(), 1u);
}

// The plain delete still removes what could not be overwritten, but it does not count as
// deleted: it says what kept the overwrite from the data.
TEST(SecureDeleteTest, AFileDeletedWithoutItsOverwriteIsToldApartWithTheReason) {
  TTempTree tree;
  tree.WriteFile("in use.txt", "secret");
  TRefusingPlatform os(TestPlatform());
  os.RefuseOpen = true;
  const TDeleteOutcome outcome =
      DeleteOneFile(os, RefTo(tree.Path("in use.txt")), TDeleteWay{dmSecure});
  EXPECT_EQ(outcome.Result, drDeletedPlainly);
  EXPECT_EQ(outcome.Reason.Code(), kAccessDenied);
  EXPECT_EQ(tree.CountEntries(), 0u);
}

// An empty file has no data to overwrite: it goes the secure way and counts as deleted.
TEST(SecureDeleteTest, AnEmptyFileIsDeletedAsOverwritten) {
  TTempTree tree;
  tree.WriteFile("empty.txt", "");
  TRecordingPlatform os(TestPlatform());
  EXPECT_TRUE(SecureDeleteFile(os, RefTo(tree.Path("empty.txt")), 3));
  EXPECT_TRUE(os.Flushes.empty());
  EXPECT_EQ(tree.CountEntries(), 0u);
}

struct TDeviceCase {
  const char* Label;
  TFakeFile::TDevice Device;
  TSecureOutcome Outcome;
  std::uint32_t Reason;  // 0: none
};

class SecureDeviceTest : public ::testing::TestWithParam<TDeviceCase> {};

// What the device refuses leaves the data not all overwritten: the file keeps its name (no
// temporary one is left), for the plain delete to remove it, told apart.
TEST_P(SecureDeviceTest, TheFileIsDeletedAsOverwrittenOnlyWhenAllOfItsDataWas) {
  const TDeviceCase& c = GetParam();
  TTempTree tree;
  tree.WriteFile("f.txt", "secret");
  constexpr std::uint64_t kSize = 4ULL << 30;  // 4 GiB, of which 4 bytes hold data
  TFakeFilePlatform os(TestPlatform(), kSize, {{0, kSize}});
  os.Device = c.Device;
  const TSecureDeleteResult result = SecureDeleteFile(os, RefTo(tree.Path("f.txt")), 3);
  EXPECT_EQ(result.Outcome, c.Outcome);
  EXPECT_EQ(result.Reason.Code(), c.Reason);
  if (c.Outcome == soDeleted) {
    EXPECT_EQ(tree.CountEntries(), 0u);
    EXPECT_EQ(os.Record.PassTotals, (std::vector<std::uint64_t>(4, kSize)));
    return;
  }
  EXPECT_EQ(tree.Read("f.txt"), "secret");
  EXPECT_EQ(tree.CountEntries(), 1u);
}

TFakeFile::TDevice Device(std::function<void(TFakeFile::TDevice&)> change) {
  TFakeFile::TDevice device;
  change(device);
  return device;
}

INSTANTIATE_TEST_SUITE_P(Devices, SecureDeviceTest, ::testing::Values(
    TDeviceCase{"Sound", {}, soDeleted, 0},
    TDeviceCase{"FirstWriteFails", Device([](auto& d) { d.FailingWrite = 0; }),
                soNotOverwritten, kReadFault},
    TDeviceCase{"WriteOfTheLastPassFails", Device([](auto& d) { d.FailingWrite = 3 * 4096 + 5; }),
                soNotOverwritten, kReadFault},
    TDeviceCase{"FlushFails", Device([](auto& d) { d.FailingFlush = true; }),
                soNotOverwritten, kReadFault},
    TDeviceCase{"MemoryRunsOut", Device([](auto& d) { d.WriteRunsOutOfMemory = true; }),
                soNotOverwritten, kOutOfMemory},
    TDeviceCase{"HolesUnknownInASparseFile", Device([](auto& d) {
                  d.KnowsRanges = false;
                  d.Allocated = 4096;
                }),
                soNotOverwritten, kHolesUnknown},
    TDeviceCase{"HolesUnknownInAFileThatTakesItsLength",
                Device([](auto& d) { d.KnowsRanges = false; }), soDeleted, 0}),
    TRowLabel());

TEST(SecureDeleteTest, RefusedFinalDeleteLeavesTheOverwrittenFileUnderItsName) {
  TTempTree tree;
  tree.WriteFile("f.txt", "secret");
  TRefusingPlatform os(TestPlatform());
  os.RefuseNativeDelete = true;
  EXPECT_EQ(SecureDeleteFile(os, RefTo(tree.Path("f.txt")), 3).Outcome, soNotDeleted);
  EXPECT_EQ(tree.Read("f.txt"), std::string(6, '\xFF'));
  EXPECT_EQ(tree.CountEntries(), 1u);
  EXPECT_EQ(os.ShellDeletes, 0);  // the bare native delete has no fallback
  EXPECT_EQ(os.Pauses, 2u);
  // Its data is overwritten already: the plain delete that follows counts as deleted.
  EXPECT_EQ(DeleteOneFile(os, RefTo(tree.Path("f.txt")), TDeleteWay{dmSecure}).Result, drDeleted);
  EXPECT_EQ(tree.CountEntries(), 0u);
}

TEST(SecureDeleteTest, TakenTemporaryNamesAreNeverReplaced) {
  TTempTree tree;
  for (int n = 0; n < 5000; ++n) tree.WriteFile("$TMP" + std::to_string(n) + ".tmp", "other");
  tree.WriteFile("f.txt", "mine");
  TPlatform& os = TestPlatform();
  const TEntryRef file = RefTo(tree.Path("f.txt"));
  const TEntryRef renamed = RenameToTempName(os, file);
  EXPECT_EQ(renamed.Path(), file.Path());
  EXPECT_EQ(tree.Read("f.txt"), "mine");
  for (int n = 0; n < 5000; n += 499)
    EXPECT_EQ(tree.Read("$TMP" + std::to_string(n) + ".tmp"), "other");
}

TEST(SecureDeleteTest, RenameToTempNameStaysInTheFileFolder) {
  TTempTree tree;
  tree.WriteFile("sub/f.txt", "mine");
  const TEntryRef renamed = RenameToTempName(TestPlatform(), RefTo(tree.Path("sub/f.txt")));
  EXPECT_EQ(ExtractFilePath(renamed.Path()), ExtractFilePath(tree.Path("sub/f.txt")));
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
