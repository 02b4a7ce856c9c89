// The desktop program's entry: the one window of the user's session, which a later start hands
// its folders to.
#include <QApplication>

#include <vector>

#include "folder_hand_over.h"
#include "main_window.h"
#include "product.h"
#include "single_instance.h"

namespace {

// The parameters as the system gave their bytes; Qt has taken out the ones it reads itself.
std::vector<NativeString> Parameters(int argc, char** argv) {
  std::vector<NativeString> parameters;
  for (int index = 1; index < argc; ++index) parameters.emplace_back(argv[index]);
  return parameters;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(kProductName));  // the application title
  QApplication::setApplicationVersion(QString::fromUtf8(kProductVersion));
  QApplication::setDesktopFileName(QStringLiteral(QUELLIX_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  TPlatform& os = DefaultPlatform();
  const std::vector<NativeString> folders = StartFolders(os, Parameters(argc, argv));
  const QString instance = InstanceServerName();
  TInstanceStartLock startLock(instance);
  if (startLock.Held()) {
    switch (HandOverToInstance(instance, FolderHandOverMessage(folders))) {
      case hoQueued: return 0;
      case hoRefused:
        DefaultFormServices(os).Core.ShowMessage(HandOverRefusal());
        return 1;
      case hoNoInstance: break;
    }
  }
  TForm1 form(os, DefaultFormServices(os));
  TInstanceServer server([&form](std::string_view message, const std::function<void(char)>& answer) {
    return form.Core().FoldersHandedOver(message, answer);
  });
  if (startLock.Held()) server.Listen(instance);
  startLock.Release();
  form.show();
  form.Core().QueueStartFolders(folders);
  return QApplication::exec();
}
