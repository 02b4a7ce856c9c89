#include "secure_delete.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "delete_one_file.h"
#include "folders.h"
#include "random_source.h"

namespace {

constexpr std::size_t kBlockBytes = 4096;
// Whole blocks per write keep syscalls low; at most 1 MiB keeps a stop prompt.
constexpr std::size_t kPieceBytes = 256 * kBlockBytes;
// A flush waits for everything written since the last one; flushing every 8 MiB keeps each wait
// short enough for a stop to be prompt, and a pass still ends flushed.
constexpr std::uint64_t kFlushBytes = 8 * kPieceBytes;
constexpr std::uint32_t kTempNameRange = 5000;
constexpr int kFirstRandomPass = 6;

// Thrown between two writes once a stop is asked for.
struct EOverwriteStopped {};

void HeedStop(const std::atomic<bool>* stop) {
  if (stop != nullptr && stop->load(std::memory_order_relaxed)) throw EOverwriteStopped{};
}

// Fills `block` for pass `pass`; from pass 7 on with a schedule, the block stays as it was.
void FillBlockForPass(unsigned char* block, int pass, int givenPasses) {
  if (givenPasses <= 1 || pass == kFirstRandomPass) {
    SharedRandomSource().Fill(block, kBlockBytes);
  } else if (pass < kFirstRandomPass) {
    std::memset(block, pass % 2 == 0 ? 0x00 : 0xFF, kBlockBytes);
  }
}

// Repeats the block over the piece buffer, as far as the file needs it.
void ReplicateBlock(std::vector<unsigned char>& piece) {
  for (std::size_t at = kBlockBytes; at < piece.size(); at += kBlockBytes)
    std::memcpy(piece.data() + at, piece.data(), kBlockBytes);
}

// Writes the piece over [start, end) again and again. `unflushed` counts what was written since
// the last flush, across stretches: flushing before it passes 8 MiB keeps every wait short.
void WriteStretch(TOverwriteFile& file, std::uint64_t start, std::uint64_t end,
                  const std::vector<unsigned char>& piece, std::uint64_t& unflushed,
                  const std::atomic<bool>* stop) {
  file.Seek(start);
  // A failed write does not end the pass: the final delete decides the result.
  for (std::uint64_t at = start; at < end;) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), end - at));
    if (unflushed + length > kFlushBytes) {
      static_cast<void>(file.Flush());
      unflushed = 0;
    }
    HeedStop(stop);
    static_cast<void>(file.Write(piece.data(), length));
    at += length;
    unflushed += length;
  }
}

// Only the stretches that hold data are written: a hole holds none, and writing it would
// allocate it, so a sparse file of a terabyte would fill the disk. Nothing is written at or past
// `size`: the file never grows.
void WritePass(TOverwriteFile& file, std::uint64_t size, const std::vector<unsigned char>& piece,
               const std::atomic<bool>* stop) {
  std::uint64_t unflushed = 0;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  for (std::uint64_t from = 0; from < size && file.NextData(from, start, end); from = end) {
    start = std::max(start, from);
    end = std::min(end, size);
    if (end <= start) break;
    WriteStretch(file, start, end, piece, unflushed, stop);
  }
  static_cast<void>(file.Flush());
}

void OverwriteFile(TOverwriteFile& file, std::uint64_t size, int givenPasses,
                   const std::atomic<bool>* stop) {
  const int passes = givenPasses == 3 || givenPasses == 7 || givenPasses == 35 ? givenPasses : 1;
  const std::uint64_t wholeBlocks = (size + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  std::vector<unsigned char> piece(
      static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, wholeBlocks)));
  for (int pass = 0; pass <= passes; ++pass) {
    HeedStop(stop);
    const bool unchanged = givenPasses > 1 && pass > kFirstRandomPass;
    if (!unchanged) {
      FillBlockForPass(piece.data(), pass, givenPasses);
      ReplicateBlock(piece);
    }
    WritePass(file, size, piece, stop);
  }
}

// The file and each of its named streams (which would otherwise keep a copy of data), all
// opened before anything is written. False, nothing written, when any cannot be, or the file
// is empty.
bool OverwriteWithStreams(std::unique_ptr<TOverwriteFile> file, int passes,
                          const std::atomic<bool>* stop) {
  std::uint64_t size = 0;
  std::vector<std::unique_ptr<TOverwriteFile>> streams;
  if (!file || !file->Size(size) || size == 0 || !file->OpenNamedStreams(streams)) return false;
  OverwriteFile(*file, size, passes, stop);
  static_cast<void>(file->Flush());
  for (const std::unique_ptr<TOverwriteFile>& stream : streams) {
    std::uint64_t streamSize = 0;
    if (!stream->Size(streamSize) || streamSize == 0) continue;
    OverwriteFile(*stream, streamSize, passes, stop);
    static_cast<void>(stream->Flush());
  }
  return true;
}

void RenameBack(TPlatform& os, const TEntryRef& current, const TEntryRef& start) {
  // Where it fails the file stays under its temporary name, still to be deleted plainly.
  if (current.Name != start.Name) static_cast<void>(os.Rename(current, start.Name));
}

}  // namespace

int PassesForLevel(int level) {
  switch (level) {
    case 2: return 3;
    case 3: return 7;
    case 4: return 35;
    default: return 1;
  }
}

TEntryRef RenameToTempName(TPlatform& os, const TEntryRef& file) {
  const NativeString name = NTEXT("$TMP") +
                            NativeNumber(SharedRandomSource().Below(kTempNameRange)) +
                            NTEXT(".tmp");
  if (!os.Rename(file, name)) return file;
  return file.Renamed(name);
}

bool SecureDeleteFile(TPlatform& os, const TEntryRef& file, int passes,
                      const std::atomic<bool>* stop) {
  TEntryRef current = RenameToTempName(os, file);
  os.Pause(1);
  bool overwritten = false;
  try {
    TStatus opened = TStatus::Ok();
    overwritten = OverwriteWithStreams(os.OpenForOverwrite(current, opened), passes, stop);
  } catch (const EOverwriteStopped&) {
  }
  if (!overwritten) {
    RenameBack(os, current, file);
    return false;
  }
  current = RenameToTempName(os, current);
  os.Pause(1);
  if (NativeDeleteFile(os, current)) return true;
  RenameBack(os, current, file);
  return false;
}
