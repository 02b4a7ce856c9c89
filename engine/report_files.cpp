#include "report_files.h"

#include <algorithm>

#include "folders.h"
#include "printable_path.h"

namespace {

NativeString ReportText(const std::vector<NativeString>& lines) {
  const NativeString lineEnd = kLineBreak;
  std::size_t length = 0;
  for (const NativeString& line : lines) length += line.size() + lineEnd.size();
  NativeString text;
  text.reserve(length);
  for (const NativeString& line : lines) {
    text += line;
    text += lineEnd;
  }
  return text;
}

// The plain name first, then " (2)", " (3)", ... before the extension.
NativeString CandidateName(const NativeString& stem, const NativeString& extension,
                           std::uint64_t copy) {
  if (copy == 1) return stem + extension;
  return stem + NTEXT(" (") + NativeNumber(copy) + NTEXT(")") + extension;
}

// A folder of the same name blocks a new file too, so it counts as taken.
bool IsTaken(TPlatform& os, const NativeString& path) {
  return os.FileExists(TEntryRef{nullptr, ExtractFileName(path), path}) ||
         os.IsExistingFolder(path);
}

}  // namespace

NativeString ErrorCodeText(std::uint32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  NativeString text = NTEXT("0x");
  for (int shift = 28; shift >= 0; shift -= 4)
    text += static_cast<NativeChar>(kDigits[(code >> shift) & 0xFu]);
  return text;
}

NativeString CannotCreateText(const NativeChar* what, const NativeString& path,
                              std::uint32_t error) {
  return NTEXT("Cannot create ") + NativeString(what) + NTEXT(" \"") + PrintablePath(path) +
         NTEXT("\" (error ") + ErrorCodeText(error) + NTEXT(")");
}

// "01/02/2024 10:30" becomes "01-02-2024 10.30", so no "/" is left to split the name into folders.
NativeString ReportTimeStamp(const NativeString& timeText) {
  NativeString stamp = timeText;
  std::replace(stamp.begin(), stamp.end(), NTEXT(':'), NTEXT('.'));
  std::replace(stamp.begin(), stamp.end(), NTEXT('/'), NTEXT('-'));
  return stamp;
}

NativeString ReportTimeStamp(TPlatform& os) { return ReportTimeStamp(os.LocalDateTimeText()); }

TReportFile WriteReportFile(TPlatform& os, const NativeString& folder, const NativeString& stem,
                            const NativeString& extension, const std::vector<NativeString>& lines) {
  const std::string bytes = os.ToAnsiText(ReportText(lines));
  const NativeString base = AddTrailingBackslash(folder);
  TReportFile file;
  for (std::uint64_t copy = 1;; ++copy) {
    file.Path = base + CandidateName(stem, extension, copy);
    const TStatus written = os.WriteNewFile(file.Path, bytes);
    if (written) {
      file.Written = true;
      return file;
    }
    file.Error = written.Code();
    if (!IsTaken(os, file.Path)) return file;
  }
}
