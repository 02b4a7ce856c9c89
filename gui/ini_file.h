// An INI file read and written one key at a time, as the Windows profile routines do it: section
// and key names compare without regard to letter case, every write reaches the file at once, an
// existing key is replaced where it stands, a new key goes to the end of its section and a new
// section to the end of the file. Lines it does not touch (comments, other keys, blank lines)
// stay. UTF-8 text; CR LF and LF both read, the platform's line break written.
#pragma once

#include <QString>
#include <QStringList>

class TIniFile {
public:
  explicit TIniFile(QString fileName);

  const QString& FileName() const { return FFileName; }
  // True when a file (not a folder) stands at the name.
  bool Exists() const;
  // The whole value of the first `key` in the first `section`; `defaultValue` when either is
  // missing or the file cannot be read.
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Creates the file and the section where needed. The old file is replaced only by a complete
  // new one (written beside it, flushed, renamed over it), so a crash leaves one or the other.
  // False when the file cannot be read or the new one cannot be written; the file is unchanged.
  bool WriteString(const QString& section, const QString& key, const QString& value);

private:
  bool ReadLines(QStringList& lines, bool& byteOrderMark) const;

  QString FFileName;
};
