// The "  Settings  " page: every option of a GUI run lives in its controls, which other parts
// find by objectName (cbRecurse, cb, Lb2...).
#pragma once

#include <QWidget>

#include <memory>

#include "filters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TSettingsPage : public QWidget {
  Q_OBJECT

public:
  // Builds every control in creation order, each with its objectName, caption and default.
  explicit TSettingsPage(QWidget* parent = nullptr);
  ~TSettingsPage() override;

  // Turns PageControl1 to its first page, "  General  ".
  void TabSheet2Show();
  // Shows the wildcard editor when ComboBox1 has item 1 selected, hides it otherwise.
  void UpdateWildcardEditor();
  // The filter controls as the walk reads them, at every call.
  const TFilterOptions& FilterOptions() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateControls();
  QWidget* CreateGeneralPage();
  QWidget* CreateDeletionPage();
  QWidget* CreateDeletionMethodPage();
  QWidget* CreateFileMatchPage();
  QWidget* CreateAdditionalFiltersPage();
  QWidget* CreateExclusionsPage();
  QWidget* CreateTestingPage();
  QWidget* CreateReportsPage();
  void ConnectHandlers();

  void RadioButton1Click(bool checked);
  void RadioButton2Click(bool checked);
  void RadioButton3Click(bool checked);
  void cbRecurseClick(bool checked);
  void CheckBox2Click(bool checked);
  void ComboBox1Change();
  void Button4Click();
  void Button5Click();
  void Button8Click();
  void Button9Click();

  QTabWidget* PageControl1 = nullptr;
  QTabWidget* PageControl2 = nullptr;
  // General
  QCheckBox* cbWorkBackg = nullptr;
  QCheckBox* cbReduceMem = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* cbExit = nullptr;
  QCheckBox* cbBeep = nullptr;
  // Deletion
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QComboBox* cb = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QCheckBox* cbRecurse = nullptr;
  QCheckBox* cbSkipMain = nullptr;
  // File Match
  QComboBox* ComboBox1 = nullptr;
  QLabel* FWildcardTitle = nullptr;
  QListWidget* Lb2 = nullptr;
  QLabel* FWildcardHint = nullptr;
  QLineEdit* Edit3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  // Additional Filters
  QRadioButton* cbxNoFileAgeCheck = nullptr;
  QRadioButton* cbxDelFileAge = nullptr;
  QSpinBox* SpEdit = nullptr;
  QRadioButton* cbxDelUnmod = nullptr;
  QSpinBox* spEdit2 = nullptr;
  QRadioButton* cbxDelHour = nullptr;
  QSpinBox* spEdit3 = nullptr;
  QRadioButton* cbBigDel = nullptr;
  QSpinBox* spBigDel = nullptr;
  QRadioButton* cbSmallDel = nullptr;
  QSpinBox* spSmallDel = nullptr;
  // Exclusions
  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button9 = nullptr;
  // Testing
  QCheckBox* cbxSimulateDeletion = nullptr;
  QPushButton* btnOpenSimulationFolder = nullptr;
  QCheckBox* cbxAutoOpenSimulationFolder = nullptr;
  // Reports
  QCheckBox* CbSaveReport = nullptr;
  QPushButton* btnOpenFailedDeletionsFolder = nullptr;
  QCheckBox* cbxAutoOpenFailedDeletionsFolder = nullptr;

  std::unique_ptr<TFilterOptions> FFilterOptions;
};

// The text a pattern editor would add for what was typed: blanks and control characters removed
// from both ends. Empty when the pattern is refused: no "?" or "*", a mask the matcher rejects,
// a "|" or a line break (the settings file could not hold it), or already in `listed` (letter
// case ignored, A to Z only).
QString AcceptedPattern(const QString& typed, const QStringList& listed);
