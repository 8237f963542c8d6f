#ifndef VORNA_INSTANCE_SINGLEINSTANCE_H
#define VORNA_INSTANCE_SINGLEINSTANCE_H

#include <QLocalServer>
#include <QObject>
#include <QString>

// One running program per user and settings store. A second start hands its
// request (bring the window to the front, and open a file if it was asked
// to) to the running program and ends, instead of opening the meter's port
// a second time and taking it from the first.
class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // key tells one user's store from another's (the settings file's name);
    // the user's name is added, so two users of one computer each have theirs.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);

    // Asks a running program to take the request; true when it did, and this
    // one should end. An empty file name only brings its window to the front.
    bool handOver(const QString &fileToOpen, int timeoutMs = 5000);
    // Becomes the running program, which later starts hand over to; false
    // when another start became it first (then hand over to that one).
    bool listen();

    QString serverName() const { return name; }

signals:
    // A later start asked for the window (and for this file, if not empty).
    void activationRequested(const QString &fileToOpen);

private:
    void takeConnection();
    void readRequest(QLocalSocket *socket);

    QString name;
    QLocalServer server;
};

#endif
