#include "instance/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QPointer>

namespace {
// The request: one line, "open" and a tab and the file, or "raise".
const QByteArray kOpen = "open\t";
const QByteArray kRaise = "raise";
const QByteArray kTaken = "ok\n";

QString userName()
{
    const QByteArray windowsUser = qgetenv("USERNAME");
    return QString::fromLocal8Bit(windowsUser.isEmpty() ? qgetenv("USER") : windowsUser);
}
} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent)
{
    // A short name: a local socket's path has a small limit on Linux.
    const QByteArray digest =
        QCryptographicHash::hash((userName() + QLatin1Char('\n') + key).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    name = QStringLiteral("vorna-") + QString::fromLatin1(digest);
    connect(&server, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

bool SingleInstance::handOver(const QString &fileToOpen, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const QByteArray request =
        (fileToOpen.isEmpty() ? kRaise : kOpen + fileToOpen.toUtf8()) + QByteArrayLiteral("\n");
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // A running program that is busy still has the port: this one ends even
    // when the answer is late.
    while (!socket.canReadLine() && socket.waitForReadyRead(timeoutMs)) {
    }
    return true;
}

bool SingleInstance::listen()
{
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (server.listen(name))
        return true;
    // Another start that came at the same moment listens already.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        return false;
    // What a killed program left behind (a socket file on Linux).
    QLocalServer::removeServer(name);
    return server.listen(name);
}

void SingleInstance::takeConnection()
{
    while (QLocalSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        if (socket->canReadLine())
            readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    QByteArray line = socket->readLine();
    line.chop(line.endsWith('\n') ? 1 : 0);
    socket->write(kTaken);
    socket->flush();
    QString file;
    if (line.startsWith(kOpen))
        file = QString::fromUtf8(line.mid(kOpen.size()));
    else if (line != kRaise)
        return;
    emit activationRequested(file);
}
