// The "  Settings  " page: every option of a GUI run lives in its controls, which other parts
// find by objectName (cbRecurse, cb, Lb2...).
#pragma once

#include <QWidget>

#include "filters.h"

class TSettingsPage : public QWidget {
  Q_OBJECT

public:
  // Builds every control in creation order, each with its objectName, caption and default.
  explicit TSettingsPage(QWidget* parent = nullptr);

  // Turns PageControl1 to its first page, "  General  ".
  void TabSheet2Show();
  // Shows the wildcard editor when ComboBox1 has item 1 selected, hides it otherwise.
  void UpdateWildcardEditor();
  // The filter controls as the walk reads them, at every call.
  const TFilterOptions& FilterOptions() const;
};
