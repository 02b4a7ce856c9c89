#include "secure_delete.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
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
TStatus WriteStretch(TOverwriteFile& file, std::uint64_t start, std::uint64_t end,
                     const std::vector<unsigned char>& piece, std::uint64_t& unflushed,
                     const std::atomic<bool>* stop) {
  file.Seek(start);
  for (std::uint64_t at = start; at < end;) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), end - at));
    if (unflushed + length > kFlushBytes) {
      if (const TStatus flushed = file.Flush(); !flushed) return flushed;
      unflushed = 0;
    }
    HeedStop(stop);
    if (const TStatus written = file.Write(piece.data(), length); !written) return written;
    at += length;
    unflushed += length;
  }
  return TStatus::Ok();
}

// Only the stretches that hold data are written: a hole holds none, and writing it would
// allocate it, so a sparse file of a terabyte would fill the disk. Nothing is written at or past
// `size`: the file never grows.
TStatus WritePass(TOverwriteFile& file, std::uint64_t size, const std::vector<unsigned char>& piece,
                  const std::atomic<bool>* stop) {
  std::uint64_t unflushed = 0;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  for (std::uint64_t from = 0; from < size; from = end) {
    if (const TStatus found = file.NextData(from, start, end); !found) return found;
    start = std::max(start, from);
    end = std::min(end, size);
    if (end <= start) break;
    if (const TStatus written = WriteStretch(file, start, end, piece, unflushed, stop); !written)
      return written;
  }
  return file.Flush();
}

TStatus OverwriteFile(TOverwriteFile& file, std::uint64_t size, int givenPasses,
                      const std::atomic<bool>* stop) {
  if (size == 0) return TStatus::Ok();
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
    if (const TStatus written = WritePass(file, size, piece, stop); !written) return written;
  }
  return file.Flush();
}

// The length of a file that may be written through: a file system that cannot tell its holes
// from its data would have every hole written, so a file that takes less room than its length
// (sparse, most likely) is refused there. An ordinary file takes at least its length.
TStatus WritableSize(TOverwriteFile& file, std::uint64_t& size) {
  if (const TStatus sized = file.Size(size); !sized) return sized;
  if (size == 0 || file.KnowsDataRanges()) return TStatus::Ok();
  std::uint64_t allocated = 0;
  if (const TStatus read = file.AllocatedSize(allocated); !read) return read;
  return allocated < size ? TStatus::Failed(kHolesUnknown) : TStatus::Ok();
}

// The file and each of its named streams (which would otherwise keep a copy of data), all
// opened and checked before anything is written. An empty file holds nothing to overwrite.
TStatus OverwriteWithStreams(TOverwriteFile& file, int passes, const std::atomic<bool>* stop) {
  std::vector<std::unique_ptr<TOverwriteFile>> streams;
  if (const TStatus opened = file.OpenNamedStreams(streams); !opened) return opened;
  std::vector<std::uint64_t> sizes(streams.size() + 1);
  if (const TStatus checked = WritableSize(file, sizes[0]); !checked) return checked;
  for (std::size_t i = 0; i < streams.size(); ++i)
    if (const TStatus checked = WritableSize(*streams[i], sizes[i + 1]); !checked) return checked;
  if (const TStatus written = OverwriteFile(file, sizes[0], passes, stop); !written)
    return written;
  for (std::size_t i = 0; i < streams.size(); ++i)
    if (const TStatus written = OverwriteFile(*streams[i], sizes[i + 1], passes, stop); !written)
      return written;
  return TStatus::Ok();
}

// The open's answer: the file, or why not (kNoDataOfItsOwn for an entry that holds no data).
TStatus OpenToOverwrite(TPlatform& os, const TEntryRef& file,
                        std::unique_ptr<TOverwriteFile>& opened) {
  opened = os.OpenForOverwrite(file);
  return opened ? TStatus::Ok() : TStatus::Failed(os.LastError());
}

// Opens and overwrites the file under its temporary name; closed again before this returns.
// soDeleted here says that all of it was overwritten: the delete is still to come.
TSecureDeleteResult Overwrite(TPlatform& os, const TEntryRef& current, int passes,
                              const std::atomic<bool>* stop) {
  std::unique_ptr<TOverwriteFile> opened;
  const TStatus open = OpenToOverwrite(os, current, opened);
  if (!open && open.Code() == kNoDataOfItsOwn) return {soNoData};
  if (!open) return {soNotOverwritten, open};
  const TStatus written = OverwriteWithStreams(*opened, passes, stop);
  if (!written) return {soNotOverwritten, written};
  return {soDeleted};
}

void RenameBack(TPlatform& os, const TEntryRef& current, const TEntryRef& start) {
  if (current.Name != start.Name) os.Rename(current, start.Name);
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
  // Made before the rename, so that running out of memory cannot lose the name it got.
  TEntryRef renamed = file.Renamed(name);
  if (!os.Rename(file, name)) return file;
  return renamed;
}

// Whatever escapes while the file has a temporary name (memory running out, above all) first
// gives it its name back.
TSecureDeleteResult SecureDeleteFile(TPlatform& os, const TEntryRef& file, int passes,
                                     const std::atomic<bool>* stop) {
  TEntryRef current = file;
  try {
    current = RenameToTempName(os, file);
    os.Pause(1);
    TSecureDeleteResult result = Overwrite(os, current, passes, stop);
    if (!result) {
      RenameBack(os, current, file);
      return result;
    }
    current = RenameToTempName(os, current);
    os.Pause(1);
    if (NativeDeleteFile(os, current)) return {soDeleted};
    RenameBack(os, current, file);
    return {soNotDeleted};
  } catch (const EOverwriteStopped&) {
    RenameBack(os, current, file);
    return {soStopped};
  } catch (const std::bad_alloc&) {
    RenameBack(os, current, file);
    return {soNotOverwritten, TStatus::Failed(kOutOfMemory)};
  } catch (...) {
    RenameBack(os, current, file);
    throw;
  }
}
