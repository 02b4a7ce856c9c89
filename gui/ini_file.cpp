/*
 * Edits a settings file as a list of lines and keeps nothing but its name between calls. A read
 * and a write both load the whole file through ReadLines, then locate the section with FindSection
 * and the key with FindKey inside that section's range. ReadString hands back the value found,
 * while WriteString changes or adds a line, joins the list again and replaces the file through
 * QSaveFile.
 */
#include "ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

#include "page_filter_options.h"

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

QString LineBreak() { return FromNativeString(NativeString(kLineBreak)); }

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString TrimmedBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin).toString();
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "[name]" gives the name; false for any other line.
bool SectionName(const QString& line, QString& name) {
  const QString trimmed = TrimmedBlanks(line);
  // The last bracket closes the name and text after it is ignored: `[a]b] x` gives `a]b`.
  const qsizetype close = trimmed.lastIndexOf(u']');
  if (!trimmed.startsWith(u'[') || close < 0) return false;
  name = TrimmedBlanks(QStringView(trimmed).mid(1, close - 1));
  return true;
}

// "key=value" gives the key and the value after blanks; the value's end is kept as written, so
// a value (such as a pattern list) reads back exactly as it was written.
bool KeyLine(const QString& line, QString& key, QString& value) {
  // Only the first equals sign splits, so `k= a=b` gives the key `k` and the value `a=b`.
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return false;
  key = TrimmedBlanks(QStringView(line).left(equals));
  if (key.isEmpty() || key.startsWith(u';')) return false;
  qsizetype start = equals + 1;
  while (start < line.size() && IsBlank(line[start])) ++start;
  value = line.mid(start);
  return true;
}

// The lines of the section after its header: [first, end).
struct TSectionRange {
  // Stays -1 when the section is missing; callers test it before using the range.
  qsizetype Header = -1;
  qsizetype End = 0;
};

TSectionRange FindSection(const QStringList& lines, const QString& section) {
  TSectionRange range;
  QString name;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], name)) continue;
    // The next header of whatever name ends the range, so a repeated section is not searched. For
    // the lines `[A]`, `x=1`, `[B]`, section A gets Header 0 and End 2.
    if (range.Header >= 0) {
      range.End = i;
      return range;
    }
    if (SameName(name, section)) range.Header = i;
  }
  range.End = lines.size();
  return range;
}

qsizetype FindKey(const QStringList& lines, const TSectionRange& range, const QString& key,
                  QString& spelling, QString& value) {
  // Each key line passed overwrites `spelling` and `value`, so they mean something only when the
  // result is not -1.
  for (qsizetype i = range.Header + 1; i < range.End; ++i)
    if (KeyLine(lines[i], spelling, value) && SameName(spelling, key)) return i;
  return -1;
}

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

bool TIniFile::Exists() const { return QFileInfo(FFileName).isFile(); }

bool TIniFile::ReadLines(QStringList& lines, bool& byteOrderMark) const {
  lines.clear();
  byteOrderMark = false;
  QFile file(FFileName);
  // A missing file reads as an empty one, which lets WriteString create it; a file that cannot be
  // opened fails instead, so WriteString does not replace contents it could not load.
  if (!file.exists()) return true;
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = file.readAll();
  if (bytes.startsWith(kUtf8ByteOrderMark)) {
    byteOrderMark = true;
    bytes.remove(0, kUtf8ByteOrderMark.size());
  }
  const QString text = QString::fromUtf8(bytes);
  if (text.isEmpty()) return true;
  lines = text.split(u'\n');
  // Splitting `a\nb\n` yields an empty third piece. Left in, it would be written back as an extra
  // blank line at every save.
  if (text.endsWith(u'\n')) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return true;
}

QString TIniFile::ReadString(const QString& section, const QString& key,
                             const QString& defaultValue) const {
  QStringList lines;
  bool byteOrderMark = false;
  if (!ReadLines(lines, byteOrderMark)) return defaultValue;
  const TSectionRange range = FindSection(lines, section);
  if (range.Header < 0) return defaultValue;
  QString spelling;
  QString value;
  return FindKey(lines, range, key, spelling, value) >= 0 ? value : defaultValue;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QStringList lines;
  bool byteOrderMark = false;
  if (!ReadLines(lines, byteOrderMark)) return false;
  const TSectionRange range = FindSection(lines, section);
  QString spelling;
  QString oldValue;
  if (range.Header < 0) {
    lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines.append(key + QLatin1Char('=') + value);
  } else if (const qsizetype at = FindKey(lines, range, key, spelling, oldValue); at >= 0) {
    // The key keeps the spelling found in the file, not the caller's.
    lines[at] = spelling + QLatin1Char('=') + value;
  } else {
    // After the section's last line that is not blank, so a blank line before the next section
    // stays where it is.
    qsizetype end = range.End;
    while (end > range.Header + 1 && TrimmedBlanks(lines[end - 1]).isEmpty()) --end;
    lines.insert(end, key + QLatin1Char('=') + value);
  }

  const QString lineBreak = LineBreak();
  QString text;
  for (const QString& line : std::as_const(lines)) text += line + lineBreak;
  const QByteArray bytes = (byteOrderMark ? kUtf8ByteOrderMark : QByteArray()) + text.toUtf8();
  QSaveFile file(FFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write is abandoned here, so the old file stays.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
