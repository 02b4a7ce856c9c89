// Settings.ini: the state of the settings page between program starts.
#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QWidget;

// Writes every stored control of `form` (walked in creation order) into `iniPath`. False at the
// first key that cannot be written; the keys before it stay written.
bool SaveSettings(const QWidget& form, const QString& iniPath);
// Restores the controls of `form` from `iniPath` through the same paths as a user's change, so
// the page rules run. Nothing happens when the file does not exist.
void LoadSettings(QWidget& form, const QString& iniPath);

// Writes key=value into the section, creating the file and the section where they do not exist.
bool WriteSetting(const QString& iniPath, const QString& section, const QString& key,
                  const QString& value);

// The readers do nothing at all when no file stands at `iniPath`. A missing key reads as the
// reader's default text; a value that does not convert leaves the control as it was.
// Boolean: a decimal number (0 unchecked, any other checked) or True/False in any letter case.
void ReadCheckSetting(QCheckBox& box, const QString& iniPath, const QString& section,
                      const QString& key);
// Checked unchecks the other buttons of its group; unchecked touches no other button.
void ReadRadioSetting(QRadioButton& button, const QString& iniPath, const QString& section,
                      const QString& key);
// Default "0". An index above the last item selects item 0; a negative one selects none.
void ReadComboSetting(QComboBox& combo, const QString& iniPath, const QString& section,
                      const QString& key);
// Default "10", brought into the spin edit's range.
void ReadSpinSetting(QSpinBox& spin, const QString& iniPath, const QString& section,
                     const QString& key);
// Empty when the key or the file is missing.
QString ReadTextSetting(const QString& iniPath, const QString& section, const QString& key);
// Appends every piece of the "|"-delimited value whose text is not blank, unchanged and in order.
void ReadPatternList(QListWidget& list, const QString& iniPath, const QString& section,
                     const QString& key);

// The pieces of `text` between delimiters, each taken literally: a leading or trailing delimiter
// gives an empty first or last piece, an empty text one empty piece.
void SplitDelimited(QChar delimiter, const QString& text, QStringList& list);
// "|" before every entry, top entry first; empty for an empty list.
QString PatternListValue(const QListWidget& list);
