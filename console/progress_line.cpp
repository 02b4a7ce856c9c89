#include "progress_line.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "characters.h"
#include "folders.h"

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
// Less room than this for the folder, and the line shows the counts alone.
constexpr std::size_t kLeastFolderColumns = 8;

// What a character of a folder name shows on the terminal: itself, or "?" for what would act on
// the terminal instead (C0 and C1 controls, which start escape sequences) and for units that are
// no character. Names come from the disk, not from the user.
bool IsShowable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c < kRawUnit;
}

// The columns a character takes: 1 for ASCII, at most 2 for any other (wide scripts).
std::size_t ColumnsOf(char32_t c) { return c < 0x80 ? 1 : 2; }

struct TShownCharacter {
  NativeString Units;
  std::size_t Columns;
};

std::vector<TShownCharacter> Shown(const NativeString& folder) {
  std::vector<TShownCharacter> shown;
  for (std::size_t i = 0; i < folder.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeChar(folder, i);
    if (IsShowable(c)) shown.push_back({folder.substr(start, i - start), ColumnsOf(c)});
    else shown.push_back({NTEXT("?"), 1});
  }
  return shown;
}

// As much of the end of the folder as fits in `room` columns, "..." in front when cut.
NativeString FolderTail(const NativeString& folder, std::size_t room) {
  const std::vector<TShownCharacter> shown = Shown(folder);
  std::size_t first = shown.size();
  std::size_t used = 0;
  while (first > 0 && used + shown[first - 1].Columns <= room) used += shown[--first].Columns;
  const bool cut = first > 0;
  while (cut && first < shown.size() && used + 3 > room) used -= shown[first++].Columns;
  NativeString tail = cut ? NTEXT("...") : NTEXT("");
  for (std::size_t i = first; i < shown.size(); ++i) tail += shown[i].Units;
  return tail;
}

NativeString Spaces(std::size_t count) { return NativeString(count, NTEXT(' ')); }

}  // namespace

NativeString ProgressText(const TWalkMonitor::TSnapshot& snapshot, std::uint32_t elapsedMs,
                          unsigned columns) {
  const std::uint64_t perSecond =
      snapshot.FilesDeleted * 1000 / std::max<std::uint32_t>(elapsedMs, 1);
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a chain of `+`.
  NativeString text = NTEXT("Deleted: ");
  text.append(NativeNumber(snapshot.FilesDeleted)).append(NTEXT("  Failed: "));
  text.append(NativeNumber(snapshot.FailedDeletions)).append(NTEXT("  "));
  text.append(NativeNumber(perSecond)).append(NTEXT(" files/s"));
  const std::size_t width = columns > 0 ? columns - 1 : 0;
  if (text.size() + 2 + kLeastFolderColumns > width) return text.substr(0, width);
  const std::size_t room = width - text.size() - 2;
  text.append(NTEXT("  ")).append(FolderTail(snapshot.Folder, room));
  return text;
}

TProgressLine::TProgressLine(TPlatform& os, TStandardStreams& streams,
                             const TWalkMonitor& monitor, unsigned columns)
    : FOs(os), FStreams(streams), FMonitor(monitor), FColumns(columns), FStartTick(os.TickCount()),
      FTimer([this] { Tick(); }) {}

TProgressLine::~TProgressLine() { Stop(); }

void TProgressLine::Draw() {
  const std::lock_guard<std::mutex> lock(FLock);
  DrawLocked();
}

void TProgressLine::DrawLocked() {
  const NativeString text = ProgressText(FMonitor.Read(), FOs.TickCount() - FStartTick, FColumns);
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) shown += ColumnsOf(DecodeChar(text, i));
  NativeString line = NTEXT("\r");
  line.append(text).append(Spaces(FShown > shown ? FShown - shown : 0));
  FStreams.WriteError(line);
  FShown = std::max(FShown, shown);
}

void TProgressLine::Stop() {
  {
    const std::lock_guard<std::mutex> lock(FLock);
    if (FStopping) return;
    FStopping = true;
  }
  FWake.notify_one();
  FTimer.join();
  if (FShown == 0) return;
  NativeString blank = NTEXT("\r");
  blank.append(Spaces(FShown)).append(NTEXT("\r"));
  FStreams.WriteError(blank);
}

void TProgressLine::Tick() {
  std::unique_lock<std::mutex> lock(FLock);
  while (!FWake.wait_for(lock, kRedrawEvery, [this] { return FStopping; })) DrawLocked();
}
