/*
 * Saves the state of a form's controls to an ini file and restores it, with the object names as
 * keys. Both directions walk the widget tree through StoredControls and pick out the single-value
 * controls by type, while the two pattern lists are looked up by name. Setting one control can
 * enable or disable others through its signals, and loading skips disabled ones, so the order of
 * the loading steps matters. Saving stops at the first failed write, and values already written
 * stay in the file.
 */
#include "settings_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>

#include "ini_file.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kSettings2 = QStringLiteral("Settings2");
const QString kWildcards = QStringLiteral("Wildcards");
const QString kWildcardExcl = QStringLiteral("WildcardExcl");
const QString kNeverStored = QStringLiteral("CheckBox1");
// AcceptedPattern refuses patterns with this character, because ReadPatternList would cut them in
// two; the two places have to change together.
constexpr QChar kListDelimiter = u'|';

// True for empty text as well, because all_of holds for an empty range; ReadPatternList relies on
// this.
bool IsBlankText(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; });
}

QString BoolValue(bool checked) { return checked ? QStringLiteral("-1") : QStringLiteral("0"); }

// An optional sign, then decimal digits only.
bool IsDecimal(const QString& text) {
  const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
  // Equal sizes mean empty text or a sign alone, and neither is a number.
  if (text.size() == start) return false;
  for (qsizetype i = start; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

bool ToInteger(const QString& text, int& value) {
  // Keeps out text such as " 5", which toInt would accept. toInt still has to catch overflow:
  // "2147483648" is decimal but does not fit an int, so the result is false.
  if (!IsDecimal(text)) return false;
  bool ok = false;
  value = text.toInt(&ok, 10);
  return ok;
}

// Any number, however long, is a state: zero unchecked, anything else checked.
bool ToBoolean(const QString& text, bool& value) {
  if (IsDecimal(text)) {
    // IsDecimal has ensured at least one digit, so a first character that is not a digit is the
    // sign. "-1" leaves "1" and gives true; "-000" gives false.
    const QStringView digits = QStringView(text).mid(text[0].isDigit() ? 0 : 1);
    value = std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
    return true;
  }
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) value = true;
  else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) value = false;
  else return false;
  return true;
}

// Unchecking the checked button of an exclusive group is refused by Qt; a stored "0" must still
// take effect, and must leave the other buttons alone.
void Uncheck(QRadioButton& button) {
  if (!button.isChecked()) return;
  // Exclusivity is switched off for this one change and then put back. toggled still fires, so
  // handlers such as RadioButton2Click run. The group may have no checked button until a later one
  // is restored.
  if (QButtonGroup* group = button.group()) {
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    button.setChecked(false);
    group->setExclusive(exclusive);
  } else {
    const bool autoExclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(autoExclusive);
  }
}

// Depth first through the children, pages of a page control by their index: a stacked widget
// reorders its children as pages are added and shown, and a page control's pages are created in
// index order.
void CollectInCreationOrder(const QWidget& parent, QList<QWidget*>& controls) {
  QList<QWidget*> children;
  if (const auto* pages = qobject_cast<const QStackedWidget*>(&parent)) {
    for (int index = 0; index < pages->count(); ++index) children.append(pages->widget(index));
  } else {
    for (QObject* child : parent.children())
      if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) children.append(widget);
  }
  for (QWidget* child : std::as_const(children)) {
    controls.append(child);
    CollectInCreationOrder(*child, controls);
  }
}

// Every named control of `form` in creation order; a control's name is its key.
QList<QWidget*> StoredControls(const QWidget& form) {
  QList<QWidget*> all;
  CollectInCreationOrder(form, all);
  // Unnamed controls are dropped after the walk, not during it, so named controls inside an
  // unnamed group box are still found.
  QList<QWidget*> controls;
  for (QWidget* control : std::as_const(all))
    if (!control->objectName().isEmpty()) controls.append(control);
  return controls;
}

// Looks at the control and its parents below form, not at form itself, so disabling the form as a
// whole does not change the answer.
bool IsEnabledIn(const QWidget& control, const QWidget& form) { return control.isEnabledTo(&form); }

bool SaveControls(const QWidget& form, const QString& iniPath) {
  for (QWidget* control : StoredControls(form)) {
    const QString name = control->objectName();
    bool written = true;
    // Combo boxes are written even when disabled, whereas for a disabled spin box or check box the
    // file keeps whatever value it had.
    if (const auto* combo = qobject_cast<QComboBox*>(control))
      written = WriteSetting(iniPath, kSettings, name, QString::number(combo->currentIndex()));
    else if (const auto* spin = qobject_cast<QSpinBox*>(control); spin && IsEnabledIn(*spin, form))
      written = WriteSetting(iniPath, kSettings, name, QString::number(spin->value()));
    else if (const auto* box = qobject_cast<QCheckBox*>(control);
             box && IsEnabledIn(*box, form) && name != kNeverStored)
      written = WriteSetting(iniPath, kSettings, name, BoolValue(box->isChecked()));
    if (!written) return false;
  }
  return true;
}

bool SaveRadioButtons(const QWidget& form, const QString& iniPath) {
  for (QWidget* control : StoredControls(form))
    if (const auto* button = qobject_cast<QRadioButton*>(control); button && IsEnabledIn(*button, form))
      if (!WriteSetting(iniPath, kSettings2, button->objectName(), BoolValue(button->isChecked())))
        return false;
  return true;
}

bool SavePatternList(const QWidget& form, const QString& name, const QString& section,
                     const QString& iniPath) {
  const auto* list = form.findChild<QListWidget*>(name);
  return !list || WriteSetting(iniPath, section, name, PatternListValue(*list));
}

void LoadControls(QWidget& form, const QString& iniPath) {
  for (QWidget* control : StoredControls(form)) {
    // Tested as each control's turn comes, because restoring an earlier one may have changed it
    // through a toggled handler.
    if (!IsEnabledIn(*control, form)) continue;
    const QString name = control->objectName();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
      ReadSpinSetting(*spin, iniPath, kSettings, name);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
      ReadComboSetting(*combo, iniPath, kSettings, name);
    else if (auto* box = qobject_cast<QCheckBox*>(control); box && name != kNeverStored)
      ReadCheckSetting(*box, iniPath, kSettings, name);
  }
}

void LoadRadioButtons(QWidget& form, const QString& iniPath) {
  for (QWidget* control : StoredControls(form))
    if (auto* button = qobject_cast<QRadioButton*>(control); button && IsEnabledIn(*button, form))
      ReadRadioSetting(*button, iniPath, kSettings2, button->objectName());
}

void LoadPatternList(QWidget& form, const QString& name, const QString& section,
                     const QString& iniPath) {
  if (auto* list = form.findChild<QListWidget*>(name)) ReadPatternList(*list, iniPath, section, name);
}

// Read last, as text: the pass over the combo boxes skipped it while it was disabled.
void LoadWipeLevel(QWidget& form, const QString& iniPath) {
  auto* level = form.findChild<QComboBox*>(QStringLiteral("cb"));
  if (!level) return;
  int index = 0;
  // A missing or unreadable value falls back to 0. With the four entries of cb, "3" selects the
  // last one, and "4" or "-1" the first.
  if (!ToInteger(ReadTextSetting(iniPath, kSettings, QStringLiteral("cb")), index)) index = 0;
  level->setCurrentIndex(index >= 0 && index < level->count() ? index : 0);
}

}  // namespace

bool WriteSetting(const QString& iniPath, const QString& section, const QString& key,
                  const QString& value) {
  return TIniFile(iniPath).WriteString(section, key, value);
}

void ReadCheckSetting(QCheckBox& box, const QString& iniPath, const QString& section,
                      const QString& key) {
  const TIniFile file(iniPath);
  bool checked = false;
  // Without a file or a readable value the box keeps its present state.
  if (file.Exists() && ToBoolean(file.ReadString(section, key, QString()), checked))
    box.setChecked(checked);
}

void ReadRadioSetting(QRadioButton& button, const QString& iniPath, const QString& section,
                      const QString& key) {
  const TIniFile file(iniPath);
  bool checked = false;
  if (!file.Exists() || !ToBoolean(file.ReadString(section, key, QString()), checked)) return;
  if (checked) button.setChecked(true);
  else Uncheck(button);
}

void ReadComboSetting(QComboBox& combo, const QString& iniPath, const QString& section,
                      const QString& key) {
  const TIniFile file(iniPath);
  int index = 0;
  if (!file.Exists() || !ToInteger(file.ReadString(section, key, QStringLiteral("0")), index)) return;
  // In a box of two entries, "1" is taken as it is, "5" selects the first entry and "-3" clears
  // the selection with -1.
  combo.setCurrentIndex(index > combo.count() - 1 ? 0 : (index < 0 ? -1 : index));
}

void ReadSpinSetting(QSpinBox& spin, const QString& iniPath, const QString& section,
                     const QString& key) {
  const TIniFile file(iniPath);
  int value = 0;
  // A missing key reads as 10, whatever value the box was created with. setValue clamps to the
  // range, so "-5" for SpEdit (0 to 99999) becomes 0.
  if (file.Exists() && ToInteger(file.ReadString(section, key, QStringLiteral("10")), value))
    spin.setValue(value);
}

QString ReadTextSetting(const QString& iniPath, const QString& section, const QString& key) {
  const TIniFile file(iniPath);
  return file.Exists() ? file.ReadString(section, key, QString()) : QString();
}

void ReadPatternList(QListWidget& list, const QString& iniPath, const QString& section,
                     const QString& key) {
  const TIniFile file(iniPath);
  if (!file.Exists()) return;
  QStringList pieces;
  SplitDelimited(kListDelimiter, file.ReadString(section, key, QString()), pieces);
  // "|*.tmp|*.log" splits into an empty piece, "*.tmp" and "*.log", and the empty piece is
  // dropped. The others are appended to the list, which is not cleared first.
  for (const QString& piece : std::as_const(pieces))
    if (!IsBlankText(piece)) list.addItem(piece);
}

void SplitDelimited(QChar delimiter, const QString& text, QStringList& list) {
  list = text.split(delimiter, Qt::KeepEmptyParts);
}

QString PatternListValue(const QListWidget& list) {
  QString value;
  // The delimiter goes before each entry, not between entries, and a list without rows gives an
  // empty value.
  for (int row = 0; row < list.count(); ++row) value += kListDelimiter + list.item(row)->text();
  return value;
}

bool SaveSettings(const QWidget& form, const QString& iniPath) {
  return SaveControls(form, iniPath) && SaveRadioButtons(form, iniPath) &&
         SavePatternList(form, QStringLiteral("Lb2"), kWildcards, iniPath) &&
         SavePatternList(form, QStringLiteral("ListBox1"), kWildcardExcl, iniPath);
}

void LoadSettings(QWidget& form, const QString& iniPath) {
  // Without this test, LoadWipeLevel would set cb to 0 even when there is no file.
  if (!TIniFile(iniPath).Exists()) return;
  // Suppose the file has "-1" for RadioButton2 and "2" for cb, and the form has its defaults.
  // LoadControls passes over the disabled cb, LoadRadioButtons enables it through
  // RadioButton2Click, and LoadWipeLevel then selects index 2.
  LoadControls(form, iniPath);
  LoadRadioButtons(form, iniPath);
  LoadPatternList(form, QStringLiteral("Lb2"), kWildcards, iniPath);
  LoadPatternList(form, QStringLiteral("ListBox1"), kWildcardExcl, iniPath);
  LoadWipeLevel(form, iniPath);
}
