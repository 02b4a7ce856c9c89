// Text between Qt and the core, converted here and nowhere else: a path's bytes as the system
// encodes file names. A byte that is not text becomes U+FFFD in Qt's copy.
#pragma once

#include <QFile>
#include <QString>

#include "platform/platform.h"

static_assert(sizeof(NativeChar) == 1, "the Qt face is built where names are bytes");

inline NativeString FromQt(const QString& text) { return QFile::encodeName(text).toStdString(); }

inline QString ToQt(const NativeString& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}
