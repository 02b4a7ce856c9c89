// The desktop program's entry.
#include <QApplication>

#include "main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quellix"));  // the application title
  QApplication::setApplicationVersion(QStringLiteral("3.8.0"));
  QApplication::setDesktopFileName(QStringLiteral(QUELLIX_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  TPlatform& os = DefaultPlatform();
  TForm1 form(os, DefaultFormServices(os));
  // The parameters mean nothing else; with two or more the program runs without a window.
  if (MainWindowShownAtStart(QApplication::arguments())) form.show();
  return QApplication::exec();
}
