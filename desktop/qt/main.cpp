// The desktop program's entry.
#include <QApplication>

#include "main_window.h"
#include "product.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kProductName));  // the application title
  QApplication::setApplicationVersion(QString::fromUtf8(kProductVersion));
  QApplication::setDesktopFileName(QStringLiteral(QUELLIX_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  TPlatform& os = DefaultPlatform();
  TForm1 form(os, DefaultFormServices(os));
  // The parameters mean nothing else; with two or more the program runs without a window.
  if (MainWindowShownAtStart(static_cast<int>(QApplication::arguments().size()) - 1)) form.show();
  return QApplication::exec();
}
