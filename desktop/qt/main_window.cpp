#include "main_window.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "about_box.h"
#include "about_box_opening.h"
#include "font_sizes.h"
#include "pictures.h"
#include "product.h"
#include "product_texts.h"
#include "qt_text.h"
#include "settings_page_widget.h"
#include "window_sizes.h"

namespace {

constexpr int kTimer1IntervalMs = 100;
const QColor kHeaderColour(36, 138, 204);
const QString kProduct = QString::fromUtf8(kProductName);

// The list view's grid lines: a light line under and right of every cell.
class TGridLinesDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The cell is painted first so that the lines lie over its background, selected or not. Saving
  // and restoring the painter keeps the grey pen from reaching whatever is painted next.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(224, 224, 224));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

QWidget* FlatPanel(const QString& name, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  return panel;
}

QPushButton* PanelButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// At least the design's size in the widget's font, and never smaller than its text needs.
void SetLeastSize(QWidget* widget, QSize designSize) {
  widget->setMinimumSize(FontScaled(designSize, *widget).expandedTo(widget->sizeHint()));
}

// A column's starting width: the design's in the list's font, and at least what its heading needs.
int StartingColumnWidth(const QTreeWidget& lv, int column) {
  return std::max(FontScaled(kQueueColumnWidths[static_cast<std::size_t>(column)], lv),
                  lv.header()->sectionSizeHint(column));
}

// The menu owns the action. The object name is for lookups; the caption is what the user sees.
QAction* MenuItem(QMenu* menu, const QString& name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  return item;
}

}  // namespace

// Gathers the real services of the desktop. Apart from the paths each entry is a function object,
// so a caller of the window's constructor can supply its own set.
TFormServices DefaultFormServices(TPlatform& os) {
  TFormServices services;
  TDesktopServices& core = services.Core;
  core.Paths = DefaultDesktopPaths(os);
  // A cancelled dialog gives an empty name: the result is then false and `folder` keeps its old
  // value. Qt spells paths with "/", so a chosen one is converted to the platform's separators
  // before the core gets it.
  core.BrowseForFolder = [](const NativeString& title, NativeString& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQt(title), QDir::homePath());
    if (chosen.isEmpty()) return false;
    folder = FromQt(QDir::toNativeSeparators(chosen));
    return true;
  };
  core.OpenWebAddress = [](const NativeString& address) { QDesktopServices::openUrl(QUrl(ToQt(address))); };
  // The path goes through fromLocalFile because a "#" or "%" in a file name would otherwise be
  // read as part of an address's syntax.
  core.OpenPath = [](const NativeString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQt(path)));
  };
  // exit(), not quit(): Qt 6's quit() closes the windows first, and the close handler saves.
  core.EndProgram = [] { QCoreApplication::exit(0); };
  core.Beep = [] { QApplication::beep(); };
  core.ShowMessage = [](const NativeString& text) {
    QMessageBox::warning(QApplication::activeWindow(), kProduct, ToQt(text));
  };
  services.TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
  return services;
}

// Registers the pictures itself because main asks for the icon before any window exists. The
// window's constructor registers them again, so RegisterPictures has to bear repeated calls.
QIcon ProgramIcon() {
  RegisterPictures();
  QIcon icon;
  // One picture for each size, so that Qt can choose a fitting one instead of scaling a single
  // picture; 16 gives the name quellix-16.png.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/quellix/quellix-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

TForm1::TForm1(TPlatform& os, TFormServices services, QWidget* parent)
    : QMainWindow(parent), FServices(std::move(services)) {
  RegisterPictures();
  FFolderIcon = QIcon(QStringLiteral(":/quellix/folder-16.png"));
  CreateControls();
  FCore = std::make_unique<TMainForm>(os, FServices.Core, *this, *this, *TabSheet2);
  TabSheet2->ConnectTo(FCore->Settings());
  ConnectHandlers();
  FormCreate();
  FrmAbout = new TFrmAbout(WebAddress(), this);
  connect(FrmAbout, &TFrmAbout::OpenUrlRequested, this,
          [this](const QUrl& url) { FServices.Core.OpenWebAddress(FromQt(url.toString())); });
  connect(FrmAbout, &TFrmAbout::EulaRequested, this, [this] { FCore->OpenEula1Click(); });
}

// The core goes before the controls that report to it: no control may reach it while the window
// takes itself apart.
TForm1::~TForm1() {
  // A widget can still emit signals while it is being deleted. The search goes through all depths,
  // so controls inside the settings page are covered too, and lambdas connected with one of the
  // two objects as context are cut as well.
  for (QObject* control : findChildren<QObject*>()) {
    control->disconnect(this);
    control->disconnect(TabSheet2);
  }
}

void TForm1::CreateControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQt(MainWindowCaption()));
  setWindowIcon(ProgramIcon());
  CreateMenus();
  auto* client = new QWidget(this);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);
  CreateHeader(client);
  clientLayout->addWidget(Panel1);

  // The empty margin panels around the page control are layout margins here.
  auto* pageArea = new QVBoxLayout();
  pageArea->setContentsMargins(FontScaled(11, *this), FontScaled(15, *this), FontScaled(10, *this),
                               FontScaled(12, *this));
  PC1 = new QTabWidget(client);
  PC1->setObjectName(QStringLiteral("PC1"));
  PC1->addTab(CreateMainPage(), QStringLiteral("  Main  "));
  TabSheet2 = new TSettingsPageWidget(PC1);
  PC1->addTab(TabSheet2, QStringLiteral("  Settings  "));
  pageArea->addWidget(PC1);
  clientLayout->addLayout(pageArea, 1);
  setCentralWidget(client);
  CreateTray();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimer1IntervalMs);
  Timer1->start();  // always running; it writes only while a folder runs

  const QSize designSize = FontScaled(QSize(kMainWindowClientWidth, kMainWindowClientHeight), *this) +
                           QSize(0, MainMenu1->sizeHint().height());
  // Within the screen where it can, and never smaller than its texts need.
  resize(designSize.boundedTo(screen()->availableGeometry().size()).expandedTo(minimumSizeHint()));
  move(screen()->availableGeometry().center() - rect().center());
}

void TForm1::CreateHeader(QWidget* parent) {
  Panel1 = FlatPanel(QStringLiteral("Panel1"), parent);
  Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Panel1->setAutoFillBackground(true);
  QPalette headerPalette = Panel1->palette();
  headerPalette.setColor(QPalette::Window, kHeaderColour);
  headerPalette.setColor(QPalette::WindowText, Qt::white);
  Panel1->setPalette(headerPalette);

  // The logo keeps its place and lets the band cut it; the texts are laid out beside it.
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap(QStringLiteral(":/quellix/logo-header.png")));
  Image1->setGeometry(12, 0, 107, 65);
  Label2 = new QLabel(kProduct, Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(ScaledFont(font(), 14.0 / 8.0));  // the design's 14 pt beside its 8 pt

  auto* headerLayout = new QHBoxLayout(Panel1);
  const int margin = FontScaled(8, *this);
  headerLayout->setContentsMargins(Image1->geometry().right() + 1 + FontScaled(12, *this), margin, 0, margin);
  headerLayout->addStrut(57 - 2 * margin);  // the logo's band of 57; a larger font makes it taller
  headerLayout->addWidget(Label2, 0, Qt::AlignVCenter);
  headerLayout->addStretch(1);
  Panel11 = FlatPanel(QStringLiteral("Panel11"), Panel1);
  headerLayout->addWidget(Panel11);
  auto* linkLayout = new QVBoxLayout(Panel11);
  linkLayout->setContentsMargins(0, 0, FontScaled(8, *this), 0);
  Label9 = new TLinkLabel(Panel11);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setText(ToQt(WebAddressText(WebAddress())));
  Label9->setFont(BoldFont());
  linkLayout->addWidget(Label9, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QWidget* TForm1::CreateMainPage() {
  TabSheet1 = FlatPanel(QStringLiteral("TabSheet1"), PC1);
  auto* pageLayout = new QVBoxLayout(TabSheet1);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->setSpacing(0);

  Panel2 = FlatPanel(QStringLiteral("Panel2"), TabSheet1);
  Panel2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  opnFld = PanelButton(QStringLiteral("opnFld"), QStringLiteral("&Add Folder..."), Panel2);
  opnFld->setToolTip(QStringLiteral("Browse..."));
  Delete = PanelButton(QStringLiteral("Delete"), QStringLiteral("&Delete"), Panel2);
  Delete->setFont(BoldFont());
  btnStop = PanelButton(QStringLiteral("btnStop"), QStringLiteral("&Stop"), Panel2);
  btnStop->setEnabled(false);
  SetLeastSize(opnFld, QSize(130, 25));
  SetLeastSize(Delete, QSize(105, 25));
  SetLeastSize(btnStop, QSize(105, 25));
  auto* buttonRow = new QHBoxLayout(Panel2);
  buttonRow->setContentsMargins(FontScaled(7, *this), FontScaled(21, *this), 0, FontScaled(16, *this));
  buttonRow->setSpacing(FontScaled(6, *this));
  for (QPushButton* button : {opnFld, Delete, btnStop}) buttonRow->addWidget(button);
  buttonRow->addStretch(1);
  pageLayout->addWidget(Panel2);

  // Panel4 and Panel5, the margins beside the list, are layout margins here.
  auto* listArea = new QHBoxLayout();
  listArea->setContentsMargins(FontScaled(8, *this), 0, FontScaled(9, *this), 0);
  CreateQueueList(TabSheet1);
  listArea->addWidget(Lv);
  pageLayout->addLayout(listArea, 1);

  // Inner border 8, then the 6-pixel strips Panel10 above and Panel12 below the bar.
  Panel3 = FlatPanel(QStringLiteral("Panel3"), TabSheet1);
  Panel3->setFixedHeight(FontScaled(52, *this));
  auto* barLayout = new QVBoxLayout(Panel3);
  const int border = FontScaled(8, *this);
  const int strip = FontScaled(6, *this);
  barLayout->setContentsMargins(border, border + strip, border, border + strip);
  ProgressBar1 = new QProgressBar(Panel3);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  barLayout->addWidget(ProgressBar1);
  pageLayout->addWidget(Panel3);
  return TabSheet1;
}

void TForm1::CreateQueueList(QWidget* parent) {
  Lv = new QTreeWidget(parent);
  Lv->setObjectName(QStringLiteral("Lv"));
  Lv->setColumnCount(4);
  Lv->setHeaderLabels({QStringLiteral("Folder"), QStringLiteral("Status"),
                       QStringLiteral("Files Deleted"), QStringLiteral("Elapsed Time")});
  Lv->setRootIsDecorated(false);
  Lv->setItemsExpandable(false);
  Lv->setUniformRowHeights(true);
  Lv->setAllColumnsShowFocus(true);
  Lv->setSelectionBehavior(QAbstractItemView::SelectRows);
  Lv->setSelectionMode(QAbstractItemView::SingleSelection);
  Lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Lv->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its last folder in sight
  Lv->setSortingEnabled(false);
  Lv->setItemDelegate(new TGridLinesDelegate(Lv));
  Lv->setContextMenuPolicy(Qt::CustomContextMenu);
  QHeaderView* header = Lv->header();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  for (int column = 0; column < kQueueColumns; ++column)
    Lv->setColumnWidth(column, StartingColumnWidth(*Lv, column));

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  ClearSelected1 =
      MenuItem(PopupMenu2, QStringLiteral("ClearSelected1"), QStringLiteral("Clear &Selected"));
  // Shown beside the item; Del on the list itself is LvDeleteKey.
  ClearSelected1->setShortcut(QKeySequence::Delete);
  ClearSelected1->setShortcutContext(Qt::WidgetShortcut);
  PopupMenu2->addSeparator();
  ClearAll1 = MenuItem(PopupMenu2, QStringLiteral("ClearAll1"), QStringLiteral("Clear &All"));
}

void TForm1::CreateMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);
  QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  SelectDirectory1 =
      MenuItem(file, QStringLiteral("SelectDirectory1"), QStringLiteral("Select &Directory..."));
  file->addSeparator();
  OpenChangelog1 =
      MenuItem(file, QStringLiteral("OpenChangelog1"), QStringLiteral("Open &Changelog"));
  OpenEula1 = MenuItem(file, QStringLiteral("OpenEula1"), QStringLiteral("Open &EULA"));
  file->addSeparator();
  Exit1 = MenuItem(file, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
  QMenu* help = MainMenu1->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  Homepage1 = MenuItem(help, QStringLiteral("Homepage1"), QStringLiteral("&Homepage"));
  About1 = MenuItem(help, QStringLiteral("About1"), QStringLiteral("&About"));
}

void TForm1::CreateTray() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  ShowWindow1 =
      MenuItem(PopupMenu1, QStringLiteral("ShowWindow1"), QStringLiteral("&Show/Hide Window"));
  Stop1 = MenuItem(PopupMenu1, QStringLiteral("Stop1"), QStringLiteral("S&top"));
  PopupMenu1->addSeparator();
  Homepage2 = MenuItem(PopupMenu1, QStringLiteral("Homepage2"), QStringLiteral("&Homepage"));
  About2 = MenuItem(PopupMenu1, QStringLiteral("About2"), QStringLiteral("&About"));
  PopupMenu1->addSeparator();
  Exit2 = MenuItem(PopupMenu1, QStringLiteral("Exit2"), QStringLiteral("E&xit"));
  TrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
  TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
  TrayIcon1->setContextMenu(PopupMenu1);
}

// Each control's event runs the core's handler itself.
void TForm1::ConnectHandlers() {
  TMainForm* core = FCore.get();
  connect(opnFld, &QPushButton::clicked, this, [core] { core->opnFldClick(); });
  connect(Delete, &QPushButton::clicked, this, [core] { core->DeleteClick(); });
  connect(btnStop, &QPushButton::clicked, this, [core] { core->Batch().btnStopClick(); });
  connect(Timer1, &QTimer::timeout, this, [core] { core->Batch().Timer1Timer(); });
  connect(PC1, &QTabWidget::currentChanged, this, &TForm1::PC1Change);
  connect(Lv, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& place) { PopupMenu2->popup(Lv->viewport()->mapToGlobal(place)); });
  connect(Lv->header(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column != qcFolder) FitFolderColumn();
  });
  connect(PopupMenu2, &QMenu::aboutToShow, this, [core] { core->PopupMenu2Popup(); });
  connect(ClearSelected1, &QAction::triggered, this, [core] { core->ClearSelected1Click(); });
  connect(ClearAll1, &QAction::triggered, this, [core] { core->ClearAll1Click(); });
  connect(Label9, &TLinkLabel::clicked, this, [core] { core->OpenHomepage(); });
  connect(TabSheet2->findChild<QPushButton*>(QStringLiteral("btnOpenFailedDeletionsFolder")),
          &QPushButton::clicked, this, [core] { core->btnOpenFailedDeletionsFolderClick(); });
  connect(TabSheet2->findChild<QPushButton*>(QStringLiteral("btnOpenSimulationFolder")),
          &QPushButton::clicked, this, [core] { core->btnOpenSimulationFolderClick(); });

  connect(SelectDirectory1, &QAction::triggered, this, [core] { core->SelectDirectory1Click(); });
  connect(OpenChangelog1, &QAction::triggered, this, [core] { core->OpenChangelog1Click(); });
  connect(OpenEula1, &QAction::triggered, this, [core] { core->OpenEula1Click(); });
  connect(Exit1, &QAction::triggered, this, [core] { core->Exit1Click(); });
  connect(Homepage1, &QAction::triggered, this, [core] { core->OpenHomepage(); });
  connect(About1, &QAction::triggered, this, [this] { OpenAboutFromMainMenu(*FrmAbout); });

  connect(ShowWindow1, &QAction::triggered, this, [core] { core->ShowWindow1Click(); });
  connect(Stop1, &QAction::triggered, this, [core] { core->Batch().btnStopClick(); });
  connect(Homepage2, &QAction::triggered, this, [core] { core->OpenHomepage(); });
  connect(About2, &QAction::triggered, this, [this] { OpenAboutFromTray(*FrmAbout); });
  connect(Exit2, &QAction::triggered, Exit1, &QAction::trigger);  // Exit2 clicks Exit1
  // TrayIcon1DblClick clicks ShowWindow1.
  connect(TrayIcon1, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) ShowWindow1->trigger();
          });
}

void TForm1::FormCreate() {
  PC1->setCurrentIndex(0);
  TrayIcon1->setToolTip(kProduct);
  FCore->FormCreate();
  Lv->viewport()->installEventFilter(this);
  Lv->installEventFilter(this);
  Lv->setAcceptDrops(true);
  Lv->viewport()->setAcceptDrops(true);
  Lv->setToolTip(QStringLiteral("Drag & Drop"));
}

// Skips addresses that are not local files. The core is asked even when no name is left, so the
// result tells whether drops are accepted at present, not whether a row was added.
bool TForm1::AddDroppedFolders(const QList<QUrl>& urls) {
  std::vector<TDroppedName> names;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString name = url.toLocalFile();
    // A name Qt could not spell (bytes that are not text) is trusted only for its folder.
    names.push_back(TDroppedName{FromQt(name), !name.contains(QChar::ReplacementCharacter)});
  }
  return FCore->AddDroppedFolders(names);
}

void TForm1::SetCommandEnabled(TCommand command, bool enabled) {
  QObject* const controls[kCommands] = {Delete, btnStop, opnFld, ClearSelected1, ClearAll1};
  if (auto* button = qobject_cast<QPushButton*>(controls[command])) button->setEnabled(enabled);
  else static_cast<QAction*>(controls[command])->setEnabled(enabled);
  if (command == cmStop) Stop1->setEnabled(enabled);
}

// A range of 0 to 0 makes Qt show a moving busy bar. Going back to 0 to 100 also needs the value
// set to 0, so that the bar ends up empty.
void TForm1::ShowMarquee(bool moving) {
  ProgressBar1->setRange(0, moving ? 0 : 100);
  if (!moving) ProgressBar1->setValue(0);
}

void TForm1::ShowMainPage() { PC1->setCurrentIndex(0); }

// Handles the events that are waiting, so a click or a timer tick can reach the core in the middle
// of a batch. This is why the core's commands that clear rows test whether a batch is running.
void TForm1::PumpMessages() { QCoreApplication::processEvents(); }

// The cells come in column order. The tree owns the new item, and its position is the row number
// that later calls use.
void TForm1::AppendRow(const TQueueRow& cells) {
  QStringList texts;
  for (const NativeString& cell : cells) texts.append(ToQt(cell));
  auto* row = new QTreeWidgetItem(texts);
  row->setIcon(qcFolder, FFolderIcon);
  Lv->addTopLevelItem(row);
}

// `row` has to be the position of an existing row.
void TForm1::SetCell(int row, TQueueColumn column, const NativeString& text) {
  Lv->topLevelItem(row)->setText(column, ToQt(text));
}

// Taking the item out passes its ownership to the caller, so it is deleted here. The rows below it
// move up by one.
void TForm1::DeleteRow(int row) { delete Lv->takeTopLevelItem(row); }

void TForm1::DeleteAllRows() { Lv->clear(); }

// Gives -1 when nothing is selected.
int TForm1::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = Lv->selectedItems();
  return selected.isEmpty() ? -1 : Lv->indexOfTopLevelItem(selected.first());
}

void TForm1::PC1Change(int index) {
  if (PC1->widget(index) == TabSheet1) FCore->TabSheet1Show();
  if (PC1->widget(index) == TabSheet2) FCore->Settings().TabSheet2Show();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Lv && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    LvDeleteKey();
    return true;
  }
  if (watched == Lv->viewport()) {
    if (event->type() == QEvent::Resize) FitFolderColumn();
    if (ListViewDragEvent(event)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Del on the list is Clear Selected, when the context menu would offer it now.
void TForm1::LvDeleteKey() {
  FCore->PopupMenu2Popup();
  if (FCore->Commands().Enabled(cmClearSelected)) FCore->ClearSelected1Click();
}

// True means the event was answered, even if the answer was a refusal. Drags without addresses are
// left to the tree.
bool TForm1::ListViewDragEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  // Valid for all three types, since Qt's drag-enter event derives from its drag-move event, and
  // that from the drop event.
  auto* drag = static_cast<QDropEvent*>(event);
  if (!drag->mimeData()->hasUrls()) return false;
  // While the drag hovers, the core is only asked; folders are queued at the drop alone. Both use
  // the same test, so the cursor shows what a drop would do.
  const bool accepted =
      type == QEvent::Drop ? AddDroppedFolders(drag->mimeData()->urls()) : FCore->DropAllowed();
  // Copy, never move: a file manager deletes the source of a drop it takes for a move.
  drag->setDropAction(Qt::CopyAction);
  drag->setAccepted(accepted);
  return true;
}

void TForm1::FitFolderColumn() {
  const QHeaderView* header = Lv->header();
  const int others = header->sectionSize(qcStatus) + header->sectionSize(qcFilesDeleted) +
                     header->sectionSize(qcElapsedTime);
  Lv->setColumnWidth(qcFolder,
                     FolderColumnWidth(Lv->viewport()->width(), others, StartingColumnWidth(*Lv, qcFolder)));
}

TWindowShowing TForm1::WindowShowing() const {
  // Tested first because ShowWindowAs leaves a hidden window marked as minimised too, and it would
  // otherwise be reported as minimised.
  if (!isVisible()) return wsHidden;
  return isMinimized() ? wsMinimised : wsNormal;
}

void TForm1::ShowWindowAs(TWindowShowing showing) {
  switch (showing) {
    case wsNormal:
      // Clears only the minimised flag, so a window that was maximised comes back maximised.
      setWindowState(windowState() & ~Qt::WindowMinimized);
      show();
      raise();
      activateWindow();
      break;
    case wsMinimised:
      showMinimized();
      break;
    case wsHidden:
      hide();
      // The flag outlasts the hiding, so the normal case has to clear it before it shows the
      // window.
      setWindowState(windowState() | Qt::WindowMinimized);
      break;
  }
}

// False means that the desktop has no tray and that no icon was shown.
bool TForm1::ShowTrayIcon() {
  if (!FServices.TrayAvailable()) return false;
  TrayIcon1->show();
  return true;
}

void TForm1::HideTrayIcon() { TrayIcon1->hide(); }

bool TForm1::TrayIconVisible() const { return TrayIcon1->isVisible(); }

void TForm1::SetTrayHint(const NativeString& hint) { TrayIcon1->setToolTip(ToQt(hint)); }

// Over the window, or over the screen while the window is hidden to the tray.
TAnswer TForm1::Ask(const TQuestion& question) {
  QMessageBox box(QMessageBox::Warning, kProduct, ToQt(question.Instruction), QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setInformativeText(ToQt(question.Details));
  const QPushButton* confirm = box.addButton(ToQt(question.ConfirmCaption), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(ToQt(question.CancelCaption), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  if (!question.CheckBoxCaption.empty())
    box.setCheckBox(new QCheckBox(ToQt(question.CheckBoxCaption), &box));
  box.exec();
  return TAnswer{box.clickedButton() == confirm, box.checkBox() && box.checkBox()->isChecked()};
}

// A batch that runs keeps the window: it closes with the program once the batch has unwound.
void TForm1::closeEvent(QCloseEvent* event) {
  if (!FCore->FormCloseQuery()) {
    event->ignore();
    return;
  }
  FCore->FormClose();
  QMainWindow::closeEvent(event);
}

// Qt sends this each time the window is shown again, for instance from the tray; the core acts on
// the first one only.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FCore->FormShow();
}
