// The program's one window in the user's session. The running window listens on a local socket
// in the user's runtime folder; a later start connects, hands its start folders over
// (folder_hand_over.h), waits for the one-byte answer and ends without a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QLockFile>
#include <QObject>
#include <QString>

#include "folder_hand_over.h"

class QLocalServer;
class QLocalSocket;

// The socket's full path, in the runtime folder ($XDG_RUNTIME_DIR, which only its user may
// enter), so each runtime folder has an instance of its own. Empty where there is none.
QString InstanceServerName();

// Hands `message` to the instance that listens at `name` and waits for its answer. hoNoInstance
// when none listens there (no socket, or one that an instance which crashed left behind), or it
// gave no answer.
THandOverResult HandOverToInstance(const QString& name, const std::string& message);

// Taken while a start decides whether it is the one instance, until it listens: of two starts at
// once, one listens and the other hands over to it.
class TInstanceStartLock {
public:
  explicit TInstanceStartLock(const QString& name);
  bool Held() const { return FLock.isLocked(); }
  void Release() { FLock.unlock(); }

private:
  QLockFile FLock;
};

// The running window's end of the socket.
class TInstanceServer : public QObject {
public:
  // TMainForm::FoldersHandedOver.
  using TTake =
      std::function<THandOverRead(std::string_view message, const std::function<void(char)>& answer)>;

  explicit TInstanceServer(TTake take, QObject* parent = nullptr);

  // Listens at `name`, where only this user may connect. The caller holds the start lock and
  // found no instance there, so a socket left at `name` is a crashed instance's and is removed.
  // False when it cannot listen: the window then runs alone.
  bool Listen(const QString& name);

private:
  void Serve(QLocalSocket* client);

  TTake FTake;
  QLocalServer* FServer;
};
