#include "settings_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>
#include <utility>

#include "control_names.h"
#include "font_sizes.h"
#include "qt_text.h"
#include "settings_page.h"
#include "settings_table.h"

namespace {

constexpr int kBorderWidth = 6;
constexpr int kIndent = 20;

QTabWidget* NewPageControl(QWidget* parent, const char* name) {
  auto* pages = new QTabWidget(parent);
  pages->setObjectName(QString::fromLatin1(name));
  return pages;
}

// The sheet starts without a parent. addTab takes it over, so a sheet has to end up in a page
// control to be owned and deleted with it.
QWidget* NewSheet(const char* name) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QString::fromLatin1(name));
  return sheet;
}

QLabel* NewHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont underlined;  // only the underline: the rest follows the page's font
  underlined.setUnderline(true);
  label->setFont(underlined);
  return label;
}

// QLabel draws its text with the WindowText role. The colour is set for all palette groups at
// once, so a note has the same grey whether it is enabled or disabled.
QLabel* NewNote(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
  label->setPalette(palette);
  return label;
}

// A row that starts kIndent design pixels to the right of the one above.
QHBoxLayout* NewIndentedRow(const QWidget& parent) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(FontScaled(kIndent, parent), 0, 0, 0);
  return row;
}

QString PatternHint() {
  return QStringLiteral("Example: *%1file.txt or *.pdf")
      .arg(QChar(static_cast<char16_t>(kPathSeparator)));
}

// The selected entry of a list, -1 for none.
int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.first());
}

// Marks the controls as set by the core while it lasts: what they raise then is no user's change.
class TShowing {
public:
  explicit TShowing(bool& showing) : FShowing(showing), FBefore(std::exchange(showing, true)) {}
  ~TShowing() { FShowing = FBefore; }
  TShowing(const TShowing&) = delete;
  TShowing& operator=(const TShowing&) = delete;

private:
  bool& FShowing;
  bool FBefore;
};

}  // namespace

TSettingsPageWidget::TSettingsPageWidget(QWidget* parent) : QWidget(parent) {
  CreateControls();
}

TSettingsPageWidget::~TSettingsPageWidget() = default;

// Registers a control under its name and returns it with its own type, so creation and
// registration fit in one expression. The length is passed along because a string_view need not
// end in a zero. Names must be unique: emplace keeps the first entry, and a second control with
// the same name could not be reached through Control. The map holds plain pointers; the widgets
// belong to their Qt parents.
template <typename TControl>
TControl* TSettingsPageWidget::Named(TControl* control, std::string_view name) {
  control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  FControls.emplace(name, control);
  return control;
}

// The caller must ask for the type the control was registered with, or a base of it, because
// static_cast does not check. QAbstractButton, for example, serves both check boxes and radio
// buttons. An unregistered name is a programming error, caught by the assert in builds that keep
// asserts.
template <typename TControl>
TControl* TSettingsPageWidget::Control(std::string_view name) const {
  const auto found = FControls.find(name);
  assert(found != FControls.end());
  return static_cast<TControl*>(found->second);
}

QCheckBox* TSettingsPageWidget::NewCheckBox(std::string_view name, const QString& caption, QWidget* parent) {
  return Named(new QCheckBox(caption, parent), name);
}

QRadioButton* TSettingsPageWidget::NewRadioButton(std::string_view name, const QString& caption,
                                                  QWidget* parent) {
  return Named(new QRadioButton(caption, parent), name);
}

QSpinBox* TSettingsPageWidget::NewSpinEdit(std::string_view name, QWidget* parent) {
  const TStoredControl& stored = StoredControl(name);
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(stored.Minimum, stored.Maximum);
  spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  spin->setMinimumWidth(std::max(FontScaled(120, *spin), spin->minimumSizeHint().width()));
  return spin;
}

// The Testing and Reports pages end alike: their logs folder's open button and auto-open box.
void TSettingsPageWidget::AddLogsFolderControls(QVBoxLayout* layout, QWidget* sheet,
                                                std::string_view openName, std::string_view autoOpenName) {
  layout->addWidget(Named(new QPushButton(QStringLiteral("&Open Logs Folder..."), sheet), openName), 0,
                    Qt::AlignLeft);
  layout->addWidget(
      NewCheckBox(autoOpenName, QStringLiteral("Automatically open the logs folder on completion"), sheet));
  layout->addWidget(NewNote(QStringLiteral("Only if the active log file is not empty"), sheet));
  layout->addStretch();
}

void TSettingsPageWidget::CreateControls() {
  setObjectName(QStringLiteral("TabSheet2"));
  auto* layout = new QVBoxLayout(this);
  const int border = FontScaled(kBorderWidth, *this);
  layout->setContentsMargins(border, border, border, border);
  PageControl1 = NewPageControl(this, "PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(CreateGeneralPage(), QStringLiteral("  General  "));
  PageControl1->addTab(CreateDeletionPage(), QStringLiteral("  Deletion  "));
  PageControl1->addTab(CreateTestingPage(), QStringLiteral(" Testing "));
  PageControl1->addTab(CreateReportsPage(), QStringLiteral("  Reports  "));
}

QWidget* TSettingsPageWidget::CreateGeneralPage() {
  QWidget* sheet = NewSheet("TabSheet5");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(NewHeading(QStringLiteral("General Options"), sheet));
  layout->addWidget(
      NewCheckBox(kWorkInBackgroundBox, QStringLiteral("Work in background from system tray (faster)"),
                  sheet));
  layout->addWidget(NewCheckBox(kReduceMemoryBox, QStringLiteral("Reduce memory usage (slower)"), sheet));
  layout->addSpacing(12);
  layout->addWidget(NewHeading(QStringLiteral("On-Completion Events"), sheet));
  layout->addWidget(NewCheckBox(kPowerOffBox, QStringLiteral("Shutdown computer when finished"), sheet));
  QHBoxLayout* noteRow = NewIndentedRow(*sheet);
  noteRow->addWidget(
      NewNote(QStringLiteral("The above option will be unchecked at the next application start"), sheet));
  layout->addLayout(noteRow);
  layout->addWidget(
      NewCheckBox(kExitWhenFinishedBox, QStringLiteral("Exit application when finished"), sheet));
  layout->addWidget(
      NewCheckBox(kBeepWhenFinishedBox, QStringLiteral("Play beep sound when finished"), sheet));
  layout->addStretch();
  return sheet;
}

// The deletion settings are spread over a second page control nested inside this sheet. Its pages
// register in the same FControls map, so the core's access by name does not depend on the nesting.
QWidget* TSettingsPageWidget::CreateDeletionPage() {
  QWidget* sheet = NewSheet("TabSheet3");
  auto* layout = new QVBoxLayout(sheet);
  QTabWidget* pages = NewPageControl(sheet, "PageControl2");
  layout->addWidget(pages);
  pages->addTab(CreateDeletionMethodPage(), QStringLiteral(" Deletion "));
  pages->addTab(CreateFileMatchPage(), QStringLiteral(" File Match "));
  pages->addTab(CreateAdditionalFiltersPage(), QStringLiteral(" Additional Filters "));
  pages->addTab(CreateExclusionsPage(), QStringLiteral(" Exclusions "));
  return sheet;
}

QWidget* TSettingsPageWidget::CreateDeletionMethodPage() {
  QWidget* sheet = NewSheet("TabSheet4");
  auto* layout = new QVBoxLayout(sheet);

  auto* method = new QGroupBox(QStringLiteral(" Deletion Method "), sheet);
  auto* methodLayout = new QVBoxLayout(method);
  methodLayout->addWidget(
      NewRadioButton(kStandardDeletionButton, QStringLiteral("Standard file deletion"), method));
  methodLayout->addWidget(
      NewRadioButton(kSecureDeletionButton, QStringLiteral("Secure file deletion (overwrite file)"), method));
  auto* cb = Named(new QComboBox(method), kWipeLevelCombo);
  cb->addItems({QStringLiteral("One (1 Pass)"), QStringLiteral("DoD (3 Passes)"),
                QStringLiteral("NSA (7 Passes)"), QStringLiteral("Gutmann (35 Passes)")});
  QHBoxLayout* levelRow = NewIndentedRow(*method);
  levelRow->addWidget(cb);
  levelRow->addStretch();
  methodLayout->addLayout(levelRow);
  methodLayout->addWidget(
      NewRadioButton(kDeleteAtRebootButton, QStringLiteral("Delete files after reboot"), method));
  layout->addWidget(method);

  auto* options = new QGroupBox(QStringLiteral(" Additional Options "), sheet);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(NewCheckBox(kRecurseBox, QStringLiteral("Recurse child directories"), options));
  QHBoxLayout* skipRow = NewIndentedRow(*options);
  skipRow->addWidget(
      NewCheckBox(kSkipMainFolderBox, QStringLiteral("Skip files in main directory"), options));
  optionsLayout->addLayout(skipRow);
  layout->addWidget(options);
  layout->addStretch();
  return sheet;
}

QWidget* TSettingsPageWidget::CreateFileMatchPage() {
  QWidget* sheet = NewSheet("TabSheet9");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(new QLabel(QStringLiteral("Select what type of files to delete:"), sheet));
  auto* match = Named(new QComboBox(sheet), kFileMatchCombo);
  match->addItems({QStringLiteral("Delete all files"),
                   QStringLiteral("Delete only specific files which match wildcards")});
  layout->addWidget(match);

  // The labels have no name of their own; the core shows and hides them with the editor.
  auto* title = new QLabel(QStringLiteral("Manage Wildcards:"), sheet);
  FControls.emplace(kWildcardTitleLabel, title);
  title->setFont(BoldFont());
  layout->addWidget(title);
  auto* list = Named(new QListWidget(sheet), kWildcardList);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list);
  auto* hint =
      new QLabel(QStringLiteral("Enter wildcard to match full filename (allowed ? and * chars):"), sheet);
  FControls.emplace(kWildcardHintLabel, hint);
  layout->addWidget(hint);
  auto* edit = Named(new QLineEdit(sheet), kWildcardEdit);
  edit->setToolTip(PatternHint());
  layout->addWidget(edit);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Named(new QPushButton(QStringLiteral("&Add"), sheet), kAddWildcardButton));
  buttons->addWidget(Named(new QPushButton(QStringLiteral("&Remove"), sheet), kRemoveWildcardButton));
  buttons->addStretch();
  layout->addLayout(buttons);
  return sheet;
}

QWidget* TSettingsPageWidget::CreateAdditionalFiltersPage() {
  QWidget* sheet = NewSheet("TabSheet8");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(new QLabel(QStringLiteral("Apply the following filters before deleting a file:"), sheet));
  auto* group = new QGroupBox(sheet);
  auto* groupLayout = new QVBoxLayout(group);

  const auto addFilter = [&](std::string_view name, const QString& caption) {
    groupLayout->addWidget(NewRadioButton(name, caption, group));
  };
  const auto addValue = [&](std::string_view name, const QString& unit) {
    QHBoxLayout* row = NewIndentedRow(*group);
    row->addWidget(NewSpinEdit(name, group));
    row->addWidget(new QLabel(unit, group));
    row->addStretch();
    groupLayout->addLayout(row);
  };
  const QString days = QStringLiteral("Day(s)");
  const QString bytes = QStringLiteral("Byte(s)");

  addFilter(kNoFilterButton, QStringLiteral("Do not apply any filter"));
  addFilter(kOlderThanDaysButton, QStringLiteral("Delete only files which are N day(s) old"));
  addValue(kOlderThanDaysSpin, days);
  addFilter(kUnmodifiedDaysButton, QStringLiteral("Delete only files which are unmodified in N day(s)"));
  addValue(kUnmodifiedDaysSpin, days);
  addFilter(kOlderThanHoursButton, QStringLiteral("Delete only files which are N hour(s) old"));
  addValue(kOlderThanHoursSpin, QStringLiteral("Hour(s)"));
  addFilter(kLargerThanButton, QStringLiteral("Delete only files larger than N bytes"));
  addValue(kLargerThanSpin, bytes);
  addFilter(kSmallerThanButton, QStringLiteral("Delete only files smaller than N bytes"));
  addValue(kSmallerThanSpin, bytes);

  layout->addWidget(group);
  layout->addStretch();
  return sheet;
}

QWidget* TSettingsPageWidget::CreateExclusionsPage() {
  QWidget* sheet = NewSheet("TabSheet11");
  auto* layout = new QVBoxLayout(sheet);
  auto* list = Named(new QListWidget(sheet), kExclusionList);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* hint =
      new QLabel(QStringLiteral("Enter wildcard to match full filename (allowed ? and * chars):"), sheet);
  auto* edit = Named(new QLineEdit(sheet), kExclusionEdit);
  edit->setToolTip(PatternHint());
  QCheckBox* exclude =
      NewCheckBox(kExclusionsBox, QStringLiteral("Exclude files that match the following wildcards:"), sheet);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), sheet), kAddExclusionButton);
  auto* remove = Named(new QPushButton(QStringLiteral("&Remove"), sheet), kRemoveExclusionButton);

  layout->addWidget(exclude);
  layout->addWidget(list);
  layout->addWidget(hint);
  layout->addWidget(edit);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  layout->addLayout(buttons);
  return sheet;
}

QWidget* TSettingsPageWidget::CreateTestingPage() {
  QWidget* sheet = NewSheet("TabSheet12");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(
      NewCheckBox(kSimulateBox, QStringLiteral("Log files to delete without deleting them"), sheet));
  layout->addWidget(NewNote(QStringLiteral("Useful to test file deletion options without deleting files"), sheet));
  AddLogsFolderControls(layout, sheet, "btnOpenSimulationFolder", kOpenSimulationFolderBox);
  return sheet;
}

QWidget* TSettingsPageWidget::CreateReportsPage() {
  QWidget* sheet = NewSheet("TabSheet7");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(
      NewCheckBox(kSaveFailureReportBox, QStringLiteral("Save reports of unsuccessful file deletions"),
                  sheet));
  layout->addWidget(NewNote(QStringLiteral("Useful to find out files that could not be deleted"), sheet));
  AddLogsFolderControls(layout, sheet, "btnOpenFailedDeletionsFolder", kOpenFailureFolderBox);
  return sheet;
}

// What a control holds after a change reaches the core, unless the core itself made the change:
// a box toggled (by the user, or by code outside the core), an item picked (the user's alone:
// `activated`), a value or a text changed, an entry selected.
void TSettingsPageWidget::ConnectTo(TSettingsPage& page) {
  for (const auto& [key, control] : FControls) {
    const std::string_view name = key;
    const auto report = [this, &page, name](const TControlValue& value) {
      if (!FShowing) page.ControlChanged(name, value);
    };
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->isCheckable())
      connect(button, &QAbstractButton::toggled, this, report);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
      connect(combo, &QComboBox::activated, this, report);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
      connect(spin, &QSpinBox::valueChanged, this, report);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
      connect(edit, &QLineEdit::textChanged, this, [report](const QString& text) { report(FromQt(text)); });
    else if (auto* list = qobject_cast<QListWidget*>(control))
      connect(list, &QListWidget::itemSelectionChanged, this, [report, list] { report(SelectedRow(*list)); });
  }
  connect(Control<QPushButton>(kAddWildcardButton), &QPushButton::clicked, this,
          [&page] { page.Button4Click(); });
  connect(Control<QPushButton>(kRemoveWildcardButton), &QPushButton::clicked, this,
          [&page] { page.Button5Click(); });
  connect(Control<QPushButton>(kAddExclusionButton), &QPushButton::clicked, this,
          [&page] { page.Button8Click(); });
  connect(Control<QPushButton>(kRemoveExclusionButton), &QPushButton::clicked, this,
          [&page] { page.Button9Click(); });
  connect(Control<QLineEdit>(kWildcardEdit), &QLineEdit::returnPressed,
          Control<QPushButton>(kAddWildcardButton), &QPushButton::click);
  connect(Control<QLineEdit>(kExclusionEdit), &QLineEdit::returnPressed,
          Control<QPushButton>(kAddExclusionButton), &QPushButton::click);
  Control<QPushButton>(kAddWildcardButton)->installEventFilter(this);
  Control<QPushButton>(kAddExclusionButton)->installEventFilter(this);
}

// Enter on a focused Add button: a plain push button outside a dialog would ignore it.
bool TSettingsPageWidget::eventFilter(QObject* watched, QEvent* event) {
  const bool addButton = watched == Control<QPushButton>(kAddWildcardButton) ||
                         watched == Control<QPushButton>(kAddExclusionButton);
  // Key presses on the two Add buttons alone are handled; other events go on to the base class.
  if (addButton && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QPushButton*>(watched)->click();
      // Marks the key as handled, so neither the button nor its parents process it again.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Qt refuses to uncheck the checked button of an exclusive group; a stored "0" must still take
// effect, and must leave the other buttons alone.
void TSettingsPageWidget::SetChecked(std::string_view name, bool checked) {
  const TShowing showing(FShowing);
  auto* button = Control<QAbstractButton>(name);
  if (checked || !button->isChecked() || !button->autoExclusive()) {
    button->setChecked(checked);
    return;
  }
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

void TSettingsPageWidget::SetItemIndex(std::string_view name, int index) {
  const TShowing showing(FShowing);
  Control<QComboBox>(name)->setCurrentIndex(index);
}

void TSettingsPageWidget::SetValue(std::string_view name, int value) {
  const TShowing showing(FShowing);
  Control<QSpinBox>(name)->setValue(value);
}

void TSettingsPageWidget::InsertItem(std::string_view name, int index, const NativeString& text) {
  const TShowing showing(FShowing);
  Control<QListWidget>(name)->insertItem(index, ToQt(text));
}

void TSettingsPageWidget::DeleteItem(std::string_view name, int index) {
  const TShowing showing(FShowing);
  delete Control<QListWidget>(name)->takeItem(index);
}

void TSettingsPageWidget::ClearSelection(std::string_view name) {
  const TShowing showing(FShowing);
  Control<QListWidget>(name)->clearSelection();
}

void TSettingsPageWidget::SetText(std::string_view name, const NativeString& text) {
  const TShowing showing(FShowing);
  Control<QLineEdit>(name)->setText(ToQt(text));
}

// Sets the control's own flag; Enabled can still give false afterwards if a parent below the
// window is disabled.
void TSettingsPageWidget::SetEnabled(std::string_view name, bool enabled) {
  Control<QWidget>(name)->setEnabled(enabled);
}

// Works for a control on a tab that is not in front: a hidden control stays hidden when its tab is
// opened, and a shown one appears then.
void TSettingsPageWidget::SetVisible(std::string_view name, bool visible) {
  Control<QWidget>(name)->setVisible(visible);
}

// Index 0 is the page that CreateControls adds first. The sub-page chosen inside the Deletion tab
// is left as it was.
void TSettingsPageWidget::ShowGeneralPage() { PageControl1->setCurrentIndex(0); }
