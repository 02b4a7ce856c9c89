#include "single_instance.h"

#include <memory>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Generous: the sanitizer build on a busy machine starts slowly, and the running window answers
// from its message loop, also from a batch's pump.
constexpr int kConnectWaitMs = 5000;
constexpr int kAnswerWaitMs = 30000;
constexpr int kStartLockWaitMs = 30000;

struct TClient {
  QByteArray Bytes;
  bool Taking = false;  // the window is taking the message; the socket must outlive that
};

}  // namespace

QString InstanceServerName() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) return {};
  return runtime + QStringLiteral("/quellix.instance");
}

THandOverResult HandOverToInstance(const QString& name, const std::string& message) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectWaitMs)) return hoNoInstance;
  socket.write(message.data(), static_cast<qint64>(message.size()));
  if (!socket.waitForBytesWritten(kConnectWaitMs)) return hoNoInstance;
  while (socket.bytesAvailable() == 0)
    if (!socket.waitForReadyRead(kAnswerWaitMs)) return hoNoInstance;
  char answer = 0;
  socket.getChar(&answer);
  if (answer == kHandOverQueued) return hoQueued;
  return answer == kHandOverRefused ? hoRefused : hoNoInstance;
}

TInstanceStartLock::TInstanceStartLock(const QString& name) : FLock(name + QStringLiteral(".lock")) {
  // A lock whose process has ended is taken over at once; a living one is held only briefly.
  if (!name.isEmpty()) FLock.tryLock(kStartLockWaitMs);
}

TInstanceServer::TInstanceServer(TTake take, QObject* parent)
    : QObject(parent), FTake(std::move(take)), FServer(new QLocalServer(this)) {
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(FServer, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = FServer->nextPendingConnection()) Serve(client);
  });
}

bool TInstanceServer::Listen(const QString& name) {
  if (FServer->listen(name)) return true;
  QLocalServer::removeServer(name);
  return FServer->listen(name);
}

// Taking a message may show a box with a loop of its own (a refused root), in which the later
// start, answered already, goes away: the socket is deleted only once the message is taken.
void TInstanceServer::Serve(QLocalSocket* client) {
  auto state = std::make_shared<TClient>();
  connect(client, &QLocalSocket::disconnected, client, [client, state] {
    if (!state->Taking) client->deleteLater();
  });
  connect(client, &QLocalSocket::readyRead, client, [this, client, state] {
    if (state->Taking) return;
    state->Bytes += client->readAll();
    state->Taking = true;
    const THandOverRead read =
        FTake(std::string_view(state->Bytes.constData(), static_cast<std::size_t>(state->Bytes.size())),
              [client](char answer) {
                client->write(&answer, 1);
                client->flush();
              });
    state->Taking = false;
    if (read == hrIncomplete) return;
    client->disconnectFromServer();
    client->deleteLater();
  });
}
