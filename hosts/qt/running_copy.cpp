#include "hosts/qt/running_copy.h"

#include "shell/single_instance.h"

#include <QApplication>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

namespace kr::qt {
namespace {

// A request longer than this is no request of ours: the connection is closed.
constexpr qint64 kLongestRequest = 64;
// How long a connection may take to send its request, in milliseconds.
constexpr int kRequestTimeMs = 2000;

// Answers the request once it is all there; a wrong one is closed unanswered.
void Answer(QLocalSocket& socket, const std::function<void()>& show) {
    const QByteArray wanted(kShowRequest.data(), static_cast<qsizetype>(kShowRequest.size()));
    const QByteArray got = socket.peek(kLongestRequest);
    if (got.size() < wanted.size() && wanted.startsWith(got)) {
        return; // the rest is still coming
    }
    socket.readAll();
    if (got == wanted) {
        show();
        socket.write(kShownAnswer.data(), static_cast<qint64>(kShownAnswer.size()));
        socket.flush();
    }
    socket.disconnectFromServer();
}

} // namespace

std::unique_ptr<QLocalServer> ServeShowRequests(const QString& socketPath,
                                                std::function<void()> show, QString& problem) {
    auto server = std::make_unique<QLocalServer>();
    // Only the lock's holder gets here, so a socket file left there is a dead copy's.
    QLocalServer::removeServer(socketPath);
    // The folder is the user's private one already; the socket is the user's alone as well.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath)) {
        problem = QStringLiteral("cannot listen on %1: %2; a second start cannot bring this "
                                 "window to the front")
                      .arg(socketPath, server->errorString());
        return nullptr;
    }
    QLocalServer* listening = server.get();
    QObject::connect(listening, &QLocalServer::newConnection, listening, [listening, show] {
        while (QLocalSocket* socket = listening->nextPendingConnection()) {
            socket->setReadBufferSize(kLongestRequest);
            QObject::connect(socket, &QLocalSocket::disconnected, socket,
                             &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [socket, show] { Answer(*socket, show); });
            // A caller that never finishes its request does not keep the connection.
            QTimer::singleShot(kRequestTimeMs, socket, [socket] { socket->abort(); });
            if (socket->bytesAvailable() > 0) {
                Answer(*socket, show);
            }
        }
    });
    return server;
}

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.show();
    window.raise();
    window.activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace kr::qt
