/*
 * Settles where the program's files lie and converts file names between Qt's QString and the
 * engine's NativeString, which holds wide text on Windows and bytes elsewhere.
 */
#include "gui_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "folders.h"

#ifndef QUELLIX_DOC_DIR
#error "the build defines QUELLIX_DOC_DIR, the installed documentation folder"
#endif

TGuiPaths DefaultGuiPaths(TPlatform& os) {
  TGuiPaths paths;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  paths.SettingsFile = config + QStringLiteral("/quellix/Settings.ini");
  paths.DataFolder = os.DataFolder();
  paths.DocumentFolders = {FromNativePath(ProgramFolder(os)), QStringLiteral(QUELLIX_DOC_DIR)};
  return paths;
}

QString FindDocument(const TGuiPaths& paths, const QString& fileName) {
  for (const QString& folder : paths.DocumentFolders) {
    if (folder.isEmpty()) continue;  // QDir would read it as the current folder
    const QFileInfo file(QDir(folder), fileName);
    // A folder of that name does not count, so the search goes on to the next entry.
    if (file.isFile()) return file.absoluteFilePath();
  }
  return QString();
}

NativeString ToNativePath(const QString& path) {
#if defined(_WIN32)
  return path.toStdWString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

QString FromNativePath(const NativeString& path) {
#if defined(_WIN32)
  return QString::fromStdWString(path);
#else
  // Bytes that do not decode become replacement characters, and ToNativePath cannot turn those
  // back into the original name.
  return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}
