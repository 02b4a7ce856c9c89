// What the Qt face's tests share: texts shown as text in failure messages, controls found by
// name, and the queue's folder captions.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <ostream>

#include "views.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << "[\"" << texts.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}

// The child of `parent` whose objectName is `name`; a failure when there is none.
template <typename TControl>
TControl* FindNamed(const QObject& parent, const char* name) {
  auto* control = parent.findChild<TControl*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// The Folder cell of every row of the list view `Lv`, in order.
inline QStringList Captions(const QTreeWidget& lv) {
  QStringList captions;
  for (int row = 0; row < lv.topLevelItemCount(); ++row) captions.append(lv.topLevelItem(row)->text(qcFolder));
  return captions;
}
