// The filter options as the GUI walk reads them: straight from the settings page's controls, at
// every call, so a change made during a run applies from the next file on.
#pragma once

#include <QString>

#include "filters.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QWidget;

// Text as the engine holds it: UTF-8 bytes on POSIX, UTF-16 on Windows.
template <typename TChar = NativeChar>
std::basic_string<TChar> ToNativeString(const QString& text) {
  if constexpr (sizeof(TChar) == 2) return text.toStdWString();
  else return text.toStdString();
}

template <typename TChar>
QString FromNativeString(const std::basic_string<TChar>& text) {
  if constexpr (sizeof(TChar) == 2) return QString::fromStdWString(text);
  else return QString::fromStdString(text);
}

class TPageFilterOptions : public TFilterOptions {
public:
  // Finds the filter controls among the children of `page` by their names; they must outlive
  // this object.
  explicit TPageFilterOptions(const QWidget& page);

  bool ExclusionsEnabled() const override;
  std::vector<NativeString> Exclusions() const override;
  TFileFilterKind FilterKind() const override;
  std::int32_t FilterValue() const override;
  bool WildcardMode() const override;
  std::vector<NativeString> Wildcards() const override;

private:
  // One filter radio button and the spin edit that gives its N (none for fkNone).
  struct TKindControls {
    TFileFilterKind Kind;
    const QRadioButton* Button;
    const QSpinBox* Value;
  };

  const QCheckBox* FExclusionsBox;
  const QListWidget* FExclusionList;
  std::vector<TKindControls> FKinds;
  const QComboBox* FMatchCombo;
  const QListWidget* FWildcardList;
};
