// Settings.ini: the state of the settings page between program starts.
#pragma once

#include <QString>

class QWidget;

// Writes every stored control of `form` (walked in creation order) into `iniPath`. False at the
// first key that cannot be written; the keys before it stay written.
bool SaveSettings(const QWidget& form, const QString& iniPath);
// Restores the controls of `form` from `iniPath` through the same paths as a user's change, so
// the page rules run. Nothing happens when the file does not exist.
void LoadSettings(QWidget& form, const QString& iniPath);
