/*
 * Builds the settings tabs of a Qt widget, wires the rules between their controls and checks the
 * wildcard patterns typed into them. The constructor creates the controls page by page, then
 * connects the signals, then makes the filter object from the finished page. The controls
 * themselves hold the settings, and gui/settings_store.cpp uses the object names given here as
 * keys, so renaming a stored control changes its key. Both pattern editors share one path: an Add
 * button or the Enter key leads to AddPattern, which asks AcceptedPattern whether the text may
 * join the list.
 */
#include "settings_page.h"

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
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <limits>

#include "ascii_text.h"
#include "mask_match.h"
#include "page_filter_options.h"

namespace {

constexpr int kTabHeight = 24;
constexpr int kBorderWidth = 6;
constexpr int kIndent = 20;

// Only the height of Qt's own hint is replaced, so a tab's width still follows its caption.
class TTabBar : public QTabBar {
public:
  using QTabBar::QTabBar;

protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(kTabHeight);
    return size;
  }
};

// A page control whose tabs are kTabHeight pixels high.
class TPageControl : public QTabWidget {
public:
  // setTabBar is protected in QTabWidget and has to run before the first tab is added, hence a
  // subclass that calls it in its constructor.
  explicit TPageControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new TTabBar(this)); }
};

QTabWidget* NewPageControl(QWidget* parent, const char* name) {
  auto* pages = new TPageControl(parent);
  pages->setObjectName(QString::fromLatin1(name));
  return pages;
}

void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible) {
  for (QWidget* control : controls) control->setVisible(visible);
}

// Returns the same pointer with its own type, so a control can be created, named and stored in a
// typed field in one expression. Names must stay unique on the form, since findChild and the
// settings file both identify controls by them.
template <typename TControl>
TControl* Named(TControl* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The sheet has no parent yet; addTab puts it into the page control, which then owns it together
// with its controls.
QWidget* NewSheet(const char* name) { return Named(new QWidget, name); }

QLabel* NewHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  return label;
}

QLabel* NewNote(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(192, 192, 192));
  label->setPalette(palette);
  return label;
}

// The Testing and Reports pages end alike: their logs folder's open button and auto-open box.
void AddLogsFolderControls(QVBoxLayout* layout, QWidget* sheet, QPushButton*& open,
                           const char* openName, QCheckBox*& autoOpen, const char* autoOpenName) {
  open = Named(new QPushButton(QStringLiteral("Open Logs Folder..."), sheet), openName);
  layout->addWidget(open, 0, Qt::AlignLeft);
  autoOpen = Named(new QCheckBox(QStringLiteral("Automatically open the logs folder on completion"), sheet),
                   autoOpenName);
  layout->addWidget(autoOpen);
  layout->addWidget(NewNote(QStringLiteral("Only if the active log file is not empty"), sheet));
  // The stretch takes up the spare height and keeps the controls at the top; anything added after
  // it would land at the bottom.
  layout->addStretch();
}

QSpinBox* NewSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int value) {
  auto* spin = Named(new QSpinBox(parent), name);
  // The range is set before the value because setValue clamps to the current range, and a new
  // QSpinBox allows only 0 to 99.
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  // When editing ends on a number outside the range, the nearest limit replaces it instead of the
  // last valid value: 0 typed into spEdit3, which starts at 1, becomes 1.
  spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  spin->setMinimumWidth(120);
  return spin;
}

// A row that starts kIndent pixels to the right of the one above.
QHBoxLayout* NewIndentedRow() {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kIndent, 0, 0, 0);
  return row;
}

QString PatternHint() {
  return QStringLiteral("Example: *%1file.txt or *.pdf")
      .arg(QChar(static_cast<char16_t>(kPathSeparator)));
}

QStringList Entries(const QListWidget& list) {
  QStringList entries;
  for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
  return entries;
}

void AddPattern(QLineEdit& edit, QListWidget& list) {
  const QString pattern = AcceptedPattern(edit.text(), Entries(list));
  // New patterns go to the top. PatternListValue saves from row 0 down and ReadPatternList
  // appends, so this order survives a save and a load.
  if (!pattern.isEmpty()) list.insertItem(0, pattern);
  // The field is emptied whether or not the pattern was taken.
  edit.clear();
}

void RemoveSelectedPattern(QListWidget& list) {
  // Both lists use SingleSelection, so the first selected item is the whole selection.
  const QList<QListWidgetItem*> selected = list.selectedItems();
  if (selected.isEmpty()) return;
  // takeItem removes the row and hands over ownership of the item, so it has to be deleted here.
  delete list.takeItem(list.row(selected.first()));
  // The list moves its current row to a neighbour; a second Remove must not take that one too.
  list.clearSelection();
}

}  // namespace

QString AcceptedPattern(const QString& typed, const QStringList& listed) {
  // Trimmed as the engine trims the entries it uses.
  const QString pattern = FromNativeString(TrimBlanksAndControls(ToNativeString(typed)));
  // A name without a wildcard is refused, and so is empty text, since it contains neither
  // character.
  if (!pattern.contains(u'?') && !pattern.contains(u'*')) return {};
  // The settings file keeps a list as one line with "|" before each entry.
  if (pattern.contains(u'|') || pattern.contains(u'\n') || pattern.contains(u'\r')) return {};
  const NativeString native = ToNativeString(pattern);
  if (InvalidMaskError(native)) return {};
  // With "*.TMP" listed, typing " *.tmp " is trimmed to "*.tmp", gets past the checks above and is
  // refused here as a duplicate.
  for (const QString& entry : listed)
    if (SameTextAscii(ToNativeString(entry), native)) return {};
  return pattern;
}

// The order matters. ConnectHandlers needs the control pointers, which are null until
// CreateControls has run. Because nothing is connected during creation, setting a default there,
// such as checking RadioButton1 before cb exists, runs no handler; dependent controls therefore
// get their starting enabled state by hand.
TSettingsPage::TSettingsPage(QWidget* parent) : QWidget(parent) {
  CreateControls();
  ConnectHandlers();
  FFilterOptions = std::make_unique<TPageFilterOptions>(*this);
}

// Members are destroyed before the QWidget base deletes the child controls, so FFilterOptions goes
// while the page's controls still exist.
TSettingsPage::~TSettingsPage() = default;

void TSettingsPage::CreateControls() {
  setObjectName(QStringLiteral("TabSheet2"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
  PageControl1 = NewPageControl(this, "PageControl1");
  layout->addWidget(PageControl1);
  // The order of these calls sets the page indexes: TabSheet2Show expects the General page at 0,
  // and the settings store visits the pages by index.
  PageControl1->addTab(CreateGeneralPage(), QStringLiteral("  General  "));
  PageControl1->addTab(CreateDeletionPage(), QStringLiteral("  Deletion  "));
  PageControl1->addTab(CreateTestingPage(), QStringLiteral(" Testing "));
  PageControl1->addTab(CreateReportsPage(), QStringLiteral("  Reports  "));
}

QWidget* TSettingsPage::CreateGeneralPage() {
  QWidget* sheet = NewSheet("TabSheet5");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(NewHeading(QStringLiteral("General Options"), sheet));
  cbWorkBackg = Named(new QCheckBox(QStringLiteral("Work in background from system tray (faster)"), sheet),
                      "cbWorkBackg");
  layout->addWidget(cbWorkBackg);
  cbReduceMem = Named(new QCheckBox(QStringLiteral("Reduce memory usage (slower)"), sheet), "cbReduceMem");
  layout->addWidget(cbReduceMem);
  layout->addSpacing(12);
  layout->addWidget(NewHeading(QStringLiteral("On-Completion Events"), sheet));
  // The settings store skips the name CheckBox1 both when saving and when loading, which is what
  // makes the note below it true.
  CheckBox1 = Named(new QCheckBox(QStringLiteral("Shutdown computer when finished"), sheet), "CheckBox1");
  layout->addWidget(CheckBox1);
  QHBoxLayout* noteRow = NewIndentedRow();
  noteRow->addWidget(
      NewNote(QStringLiteral("The above option will be unchecked at the next application start"), sheet));
  layout->addLayout(noteRow);
  cbExit = Named(new QCheckBox(QStringLiteral("Exit application when finished"), sheet), "cbExit");
  layout->addWidget(cbExit);
  cbBeep = Named(new QCheckBox(QStringLiteral("Play beep sound when finished"), sheet), "cbBeep");
  layout->addWidget(cbBeep);
  layout->addStretch();
  return sheet;
}

QWidget* TSettingsPage::CreateDeletionPage() {
  QWidget* sheet = NewSheet("TabSheet3");
  auto* layout = new QVBoxLayout(sheet);
  PageControl2 = NewPageControl(sheet, "PageControl2");
  layout->addWidget(PageControl2);
  PageControl2->addTab(CreateDeletionMethodPage(), QStringLiteral(" Deletion "));
  PageControl2->addTab(CreateFileMatchPage(), QStringLiteral(" File Match "));
  PageControl2->addTab(CreateAdditionalFiltersPage(), QStringLiteral(" Additional Filters "));
  PageControl2->addTab(CreateExclusionsPage(), QStringLiteral(" Exclusions "));
  return sheet;
}

QWidget* TSettingsPage::CreateDeletionMethodPage() {
  QWidget* sheet = NewSheet("TabSheet4");
  auto* layout = new QVBoxLayout(sheet);

  // The radio buttons share this group box as parent, and Qt makes sibling radio buttons exclusive
  // by default, so no QButtonGroup is needed. Giving one of them another parent would break that.
  auto* method = new QGroupBox(QStringLiteral(" Deletion Method "), sheet);
  auto* methodLayout = new QVBoxLayout(method);
  RadioButton1 = Named(new QRadioButton(QStringLiteral("Standard file deletion"), method), "RadioButton1");
  RadioButton1->setChecked(true);
  methodLayout->addWidget(RadioButton1);
  RadioButton2 =
      Named(new QRadioButton(QStringLiteral("Secure file deletion (overwrite file)"), method), "RadioButton2");
  methodLayout->addWidget(RadioButton2);
  cb = Named(new QComboBox(method), "cb");
  // The settings file stores the chosen index, not the caption, so reordering these entries would
  // change what a saved value means.
  cb->addItems({QStringLiteral("One (1 Pass)"), QStringLiteral("DoD (3 Passes)"),
                QStringLiteral("NSA (7 Passes)"), QStringLiteral("Gutmann (35 Passes)")});
  cb->setCurrentIndex(0);
  // Matches the default RadioButton1; RadioButton2Click enables the box.
  cb->setEnabled(false);
  QHBoxLayout* levelRow = NewIndentedRow();
  levelRow->addWidget(cb);
  levelRow->addStretch();
  methodLayout->addLayout(levelRow);
  RadioButton3 = Named(new QRadioButton(QStringLiteral("Delete files after reboot"), method), "RadioButton3");
  methodLayout->addWidget(RadioButton3);
  layout->addWidget(method);

  auto* options = new QGroupBox(QStringLiteral(" Additional Options "), sheet);
  auto* optionsLayout = new QVBoxLayout(options);
  // Created ahead of cbSkipMain so that loading handles it first: a stored "0" runs
  // cbRecurseClick, which disables cbSkipMain, and LoadControls then skips that box.
  cbRecurse = Named(new QCheckBox(QStringLiteral("Recurse child directories"), options), "cbRecurse");
  cbRecurse->setChecked(true);
  optionsLayout->addWidget(cbRecurse);
  cbSkipMain = Named(new QCheckBox(QStringLiteral("Skip files in main directory"), options), "cbSkipMain");
  QHBoxLayout* skipRow = NewIndentedRow();
  skipRow->addWidget(cbSkipMain);
  optionsLayout->addLayout(skipRow);
  layout->addWidget(options);
  layout->addStretch();
  return sheet;
}

QWidget* TSettingsPage::CreateFileMatchPage() {
  QWidget* sheet = NewSheet("TabSheet9");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(new QLabel(QStringLiteral("Select what type of files to delete:"), sheet));
  ComboBox1 = Named(new QComboBox(sheet), "ComboBox1");
  // UpdateWildcardEditor tests for index 1, and the settings file holds the index, so these two
  // entries must keep their places.
  ComboBox1->addItems({QStringLiteral("Delete all files"),
                       QStringLiteral("Delete only specific files which match wildcards")});
  ComboBox1->setCurrentIndex(0);
  layout->addWidget(ComboBox1);

  FWildcardTitle = new QLabel(QStringLiteral("Manage Wildcards:"), sheet);
  QFont bold = FWildcardTitle->font();
  bold.setBold(true);
  FWildcardTitle->setFont(bold);
  layout->addWidget(FWildcardTitle);
  Lb2 = Named(new QListWidget(sheet), "Lb2");
  Lb2->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(Lb2);
  FWildcardHint =
      new QLabel(QStringLiteral("Enter wildcard to match full filename (allowed ? and * chars):"), sheet);
  layout->addWidget(FWildcardHint);
  Edit3 = Named(new QLineEdit(sheet), "Edit3");
  Edit3->setToolTip(PatternHint());
  layout->addWidget(Edit3);
  auto* buttons = new QHBoxLayout;
  Button4 = Named(new QPushButton(QStringLiteral("Add"), sheet), "Button4");
  Button5 = Named(new QPushButton(QStringLiteral("Remove"), sheet), "Button5");
  buttons->addWidget(Button4);
  buttons->addWidget(Button5);
  buttons->addStretch();
  layout->addLayout(buttons);

  // Hidden until the main window is first shown; the labels carry no state of their own.
  SetVisible({FWildcardTitle, FWildcardHint, Lb2, Edit3, Button4, Button5}, false);
  SetEnabled({Lb2, Edit3, Button4, Button5}, false);
  return sheet;
}

QWidget* TSettingsPage::CreateAdditionalFiltersPage() {
  QWidget* sheet = NewSheet("TabSheet8");
  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(new QLabel(QStringLiteral("Apply the following filters before deleting a file:"), sheet));
  auto* group = new QGroupBox(sheet);
  auto* groupLayout = new QVBoxLayout(group);

  // All filter buttons get the same group box as parent, so checking one unchecks the one before
  // it and a single filter is chosen at a time.
  const auto addFilter = [&](const char* name, const QString& caption) {
    auto* button = Named(new QRadioButton(caption, group), name);
    groupLayout->addWidget(button);
    return button;
  };
  // Adds the number field as an indented row below the radio button created just before it. The
  // page leaves the field enabled whichever button is checked, so its value is saved even while
  // its filter is off.
  const auto addValue = [&](const char* name, int minimum, int maximum, int value, const QString& unit) {
    QSpinBox* spin = NewSpinEdit(group, name, minimum, maximum, value);
    QHBoxLayout* row = NewIndentedRow();
    row->addWidget(spin);
    row->addWidget(new QLabel(unit, group));
    row->addStretch();
    groupLayout->addLayout(row);
    return spin;
  };
  // QSpinBox holds an int, so the size fields take the full range of that type; the largest size
  // that can be entered is 2147483647 bytes.
  constexpr int kMinInt = std::numeric_limits<int>::min();
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  const QString days = QStringLiteral("Day(s)");
  const QString bytes = QStringLiteral("Byte(s)");

  cbxNoFileAgeCheck = addFilter("cbxNoFileAgeCheck", QStringLiteral("Do not apply any filter"));
  cbxNoFileAgeCheck->setChecked(true);
  cbxDelFileAge = addFilter("cbxDelFileAge", QStringLiteral("Delete only files which are N day(s) old"));
  SpEdit = addValue("SpEdit", 0, 99999, 2, days);
  cbxDelUnmod = addFilter("cbxDelUnmod", QStringLiteral("Delete only files which are unmodified in N day(s)"));
  spEdit2 = addValue("spEdit2", 0, 999999, 2, days);
  cbxDelHour = addFilter("cbxDelHour", QStringLiteral("Delete only files which are N hour(s) old"));
  spEdit3 = addValue("spEdit3", 1, 999999999, 12, QStringLiteral("Hour(s)"));
  cbBigDel = addFilter("cbBigDel", QStringLiteral("Delete only files larger than N bytes"));
  spBigDel = addValue("spBigDel", kMinInt, kMaxInt, 1, bytes);
  cbSmallDel = addFilter("cbSmallDel", QStringLiteral("Delete only files smaller than N bytes"));
  spSmallDel = addValue("spSmallDel", kMinInt, kMaxInt, 1, bytes);

  layout->addWidget(group);
  layout->addStretch();
  return sheet;
}

QWidget* TSettingsPage::CreateExclusionsPage() {
  QWidget* sheet = NewSheet("TabSheet11");
  auto* layout = new QVBoxLayout(sheet);
  ListBox1 = Named(new QListWidget(sheet), "ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* hint =
      new QLabel(QStringLiteral("Enter wildcard to match full filename (allowed ? and * chars):"), sheet);
  Edit4 = Named(new QLineEdit(sheet), "Edit4");
  Edit4->setToolTip(PatternHint());
  CheckBox2 = Named(new QCheckBox(QStringLiteral("Exclude files that match the following wildcards:"), sheet),
                    "CheckBox2");
  Button8 = Named(new QPushButton(QStringLiteral("Add"), sheet), "Button8");
  Button9 = Named(new QPushButton(QStringLiteral("Remove"), sheet), "Button9");
  // Matches the unchecked CheckBox2; CheckBox2Click switches the same four controls.
  SetEnabled({ListBox1, Edit4, Button8, Button9}, false);

  // The rows are not laid out in creation order: the check box goes on top although the list was
  // made first. The screen follows these calls, while StoredControls follows creation.
  layout->addWidget(CheckBox2);
  layout->addWidget(ListBox1);
  layout->addWidget(hint);
  layout->addWidget(Edit4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button8);
  buttons->addWidget(Button9);
  buttons->addStretch();
  layout->addLayout(buttons);
  return sheet;
}

QWidget* TSettingsPage::CreateTestingPage() {
  QWidget* sheet = NewSheet("TabSheet12");
  auto* layout = new QVBoxLayout(sheet);
  cbxSimulateDeletion = Named(
      new QCheckBox(QStringLiteral("Log files to delete without deleting them"), sheet), "cbxSimulateDeletion");
  layout->addWidget(cbxSimulateDeletion);
  layout->addWidget(NewNote(QStringLiteral("Useful to test file deletion options without deleting files"), sheet));
  AddLogsFolderControls(layout, sheet, btnOpenSimulationFolder, "btnOpenSimulationFolder",
                        cbxAutoOpenSimulationFolder, "cbxAutoOpenSimulationFolder");
  return sheet;
}

QWidget* TSettingsPage::CreateReportsPage() {
  QWidget* sheet = NewSheet("TabSheet7");
  auto* layout = new QVBoxLayout(sheet);
  CbSaveReport = Named(new QCheckBox(QStringLiteral("Save reports of unsuccessful file deletions"), sheet),
                       "CbSaveReport");
  // Stays checked when the settings file has no value for it, because ReadCheckSetting then leaves
  // the box alone.
  CbSaveReport->setChecked(true);
  layout->addWidget(CbSaveReport);
  layout->addWidget(NewNote(QStringLiteral("Useful to find out files that could not be deleted"), sheet));
  AddLogsFolderControls(layout, sheet, btnOpenFailedDeletionsFolder, "btnOpenFailedDeletionsFolder",
                        cbxAutoOpenFailedDeletionsFolder, "cbxAutoOpenFailedDeletionsFolder");
  return sheet;
}

// toggled also fires when code (LoadSettings) sets a box, so restoring runs the same rules.
void TSettingsPage::ConnectHandlers() {
  // The handlers run directly inside setChecked, so during loading the enabled states are already
  // up to date when the next control is read.
  connect(RadioButton1, &QRadioButton::toggled, this, &TSettingsPage::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::toggled, this, &TSettingsPage::RadioButton2Click);
  connect(RadioButton3, &QRadioButton::toggled, this, &TSettingsPage::RadioButton3Click);
  connect(cbRecurse, &QCheckBox::toggled, this, &TSettingsPage::cbRecurseClick);
  connect(CheckBox2, &QCheckBox::toggled, this, &TSettingsPage::CheckBox2Click);
  // activated fires when the user picks an entry, not when code sets the index. After loading has
  // set ComboBox1, the editor follows only once UpdateWildcardEditor is called.
  connect(ComboBox1, &QComboBox::activated, this, &TSettingsPage::ComboBox1Change);
  connect(Button4, &QPushButton::clicked, this, &TSettingsPage::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TSettingsPage::Button5Click);
  connect(Button8, &QPushButton::clicked, this, &TSettingsPage::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TSettingsPage::Button9Click);
  // Goes through the button's click rather than the slot, so Enter in the field does nothing while
  // the button is disabled.
  connect(Edit3, &QLineEdit::returnPressed, Button4, &QPushButton::click);
  connect(Edit4, &QLineEdit::returnPressed, Button8, &QPushButton::click);
  Button4->installEventFilter(this);
  Button8->installEventFilter(this);
}

void TSettingsPage::TabSheet2Show() { PageControl1->setCurrentIndex(0); }

void TSettingsPage::UpdateWildcardEditor() {
  SetVisible({FWildcardTitle, FWildcardHint, Lb2, Edit3, Button4, Button5}, ComboBox1->currentIndex() == 1);
  // Enabling is unconditional, since a hidden control cannot be used anyway; it ends the disabled
  // state set in CreateFileMatchPage.
  SetEnabled({Lb2, Edit3, Button4, Button5}, true);
}

// The page owns this object, so the reference is valid only as long as the page exists.
const TFilterOptions& TSettingsPage::FilterOptions() const { return *FFilterOptions; }

// Enter on a focused Add button: a plain push button outside a dialog would ignore it.
bool TSettingsPage::eventFilter(QObject* watched, QEvent* event) {
  // Both watched buttons are QPushButton, which makes the cast below valid; the event may be cast
  // to QKeyEvent only after the type test.
  if ((watched == Button4 || watched == Button8) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QPushButton*>(watched)->click();
      // Returning true stops the event here, so it does not go on to the button itself.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Acts only on being checked. When this button is unchecked, the newly checked one decides about
// cb, so the result does not depend on which of the two toggled signals comes first.
void TSettingsPage::RadioButton1Click(bool checked) {
  if (checked) cb->setEnabled(false);
}

void TSettingsPage::RadioButton2Click(bool checked) { cb->setEnabled(checked); }

void TSettingsPage::RadioButton3Click(bool checked) {
  if (checked) cb->setEnabled(false);
}

// Unchecking cbRecurse clears cbSkipMain as well as disabling it; checking cbRecurse again enables
// the box but does not bring the old tick back.
void TSettingsPage::cbRecurseClick(bool checked) {
  cbSkipMain->setEnabled(checked);
  if (!checked) cbSkipMain->setChecked(false);
}

// The patterns stay in the list while it is disabled, and SavePatternList still writes them.
void TSettingsPage::CheckBox2Click(bool checked) {
  SetEnabled({Edit4, Button8, Button9, ListBox1}, checked);
}

void TSettingsPage::ComboBox1Change() { UpdateWildcardEditor(); }

// Reached from a click, from Enter in Edit3 through its connection, and from Enter on the focused
// button through eventFilter.
void TSettingsPage::Button4Click() { AddPattern(*Edit3, *Lb2); }

void TSettingsPage::Button5Click() { RemoveSelectedPattern(*Lb2); }

void TSettingsPage::Button8Click() { AddPattern(*Edit4, *ListBox1); }

void TSettingsPage::Button9Click() { RemoveSelectedPattern(*ListBox1); }
