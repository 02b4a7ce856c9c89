// The "  Settings  " page in Qt: its controls and their layout. What they mean, and what a change
// of one does to another, is the core's (settings_page.h of the core).
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "views.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TSettingsPage;

// The page's controls, found by the core through their names (control_names.h): the objectName
// of each, and the names the core gives the wildcard editor's two labels.
class TSettingsPageWidget : public QWidget, public TSettingsView {
  Q_OBJECT

public:
  // Builds every control in creation order, each with its objectName and caption; the core
  // shows their state.
  explicit TSettingsPageWidget(QWidget* parent = nullptr);
  ~TSettingsPageWidget() override;

  // From now on what a control holds after a change reaches `page`, and the Add and Remove
  // buttons run its handlers.
  void ConnectTo(TSettingsPage& page);

  void SetChecked(std::string_view name, bool checked) override;
  void SetItemIndex(std::string_view name, int index) override;
  void SetValue(std::string_view name, int value) override;
  void InsertItem(std::string_view name, int index, const NativeString& text) override;
  void DeleteItem(std::string_view name, int index) override;
  void ClearSelection(std::string_view name) override;
  void SetText(std::string_view name, const NativeString& text) override;
  void SetEnabled(std::string_view name, bool enabled) override;
  void SetVisible(std::string_view name, bool visible) override;
  void ShowGeneralPage() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  template <typename TControl>
  TControl* Named(TControl* control, std::string_view name);
  template <typename TControl>
  TControl* Control(std::string_view name) const;

  void CreateControls();
  QWidget* CreateGeneralPage();
  QWidget* CreateDeletionPage();
  QWidget* CreateDeletionMethodPage();
  QWidget* CreateFileMatchPage();
  QWidget* CreateAdditionalFiltersPage();
  QWidget* CreateExclusionsPage();
  QWidget* CreateTestingPage();
  QWidget* CreateReportsPage();
  QCheckBox* NewCheckBox(std::string_view name, const QString& caption, QWidget* parent);
  QRadioButton* NewRadioButton(std::string_view name, const QString& caption, QWidget* parent);
  QSpinBox* NewSpinEdit(std::string_view name, QWidget* parent);
  void AddLogsFolderControls(QVBoxLayout* layout, QWidget* sheet, std::string_view openName,
                             std::string_view autoOpenName);

  std::map<std::string, QWidget*, std::less<>> FControls;
  QTabWidget* PageControl1 = nullptr;
  bool FShowing = false;  // the core is setting a control
};
