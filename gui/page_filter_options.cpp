/*
 * Answers the engine's filter questions from the settings page's widgets. The constructor looks
 * each control up once by object name and keeps the pointers; the getters then read the current
 * state at each call and cache nothing, so two calls in a row can differ if the user changes the
 * page between them.
 */
#include "page_filter_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

namespace {

template <typename TControl>
const TControl* Control(const QWidget& page, const char* name) {
  const TControl* control = page.findChild<TControl*>(QString::fromLatin1(name));
  // The names must match the page's object names; a debug build stops here when one does not.
  Q_ASSERT(control);
  return control;
}

std::vector<NativeString> Entries(const QListWidget& list) {
  std::vector<NativeString> entries;
  entries.reserve(static_cast<std::size_t>(list.count()));
  for (int row = 0; row < list.count(); ++row) entries.push_back(ToNativeString(list.item(row)->text()));
  return entries;
}

}  // namespace

TPageFilterOptions::TPageFilterOptions(const QWidget& page)
    : FExclusionsBox(Control<QCheckBox>(page, "CheckBox2")),
      FExclusionList(Control<QListWidget>(page, "ListBox1")),
      FKinds{
          {fkNone, Control<QRadioButton>(page, "cbxNoFileAgeCheck"), nullptr},
          {fkOlderThanDays, Control<QRadioButton>(page, "cbxDelFileAge"),
           Control<QSpinBox>(page, "SpEdit")},
          {fkUnmodifiedDays, Control<QRadioButton>(page, "cbxDelUnmod"),
           Control<QSpinBox>(page, "spEdit2")},
          {fkOlderThanHours, Control<QRadioButton>(page, "cbxDelHour"),
           Control<QSpinBox>(page, "spEdit3")},
          {fkLargerThan, Control<QRadioButton>(page, "cbBigDel"), Control<QSpinBox>(page, "spBigDel")},
          {fkSmallerThan, Control<QRadioButton>(page, "cbSmallDel"),
           Control<QSpinBox>(page, "spSmallDel")},
      },
      FMatchCombo(Control<QComboBox>(page, "ComboBox1")),
      FWildcardList(Control<QListWidget>(page, "Lb2")) {}

bool TPageFilterOptions::ExclusionsEnabled() const { return FExclusionsBox->isChecked(); }

std::vector<NativeString> TPageFilterOptions::Exclusions() const { return Entries(*FExclusionList); }

// A loaded file can leave the group with no button checked: that is no filter.
TFileFilterKind TPageFilterOptions::FilterKind() const {
  // Entries are tried in table order, and the first checked button decides.
  for (const TKindControls& kind : FKinds)
    if (kind.Button->isChecked()) return kind.Kind;
  return fkNone;
}

std::int32_t TPageFilterOptions::FilterValue() const {
  const TFileFilterKind current = FilterKind();
  // With `cbxDelHour` checked and `spEdit3` at 12, the kind is fkOlderThanHours and its entry
  // yields 12. fkNone has no spin box, so it falls through to 0.
  for (const TKindControls& kind : FKinds)
    if (kind.Kind == current && kind.Value) return kind.Value->value();
  return 0;
}

// With nothing selected the index is -1, which also counts as no wildcard mode.
bool TPageFilterOptions::WildcardMode() const { return FMatchCombo->currentIndex() == 1; }

std::vector<NativeString> TPageFilterOptions::Wildcards() const { return Entries(*FWildcardList); }
