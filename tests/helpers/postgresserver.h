#ifndef VORNA_TESTS_HELPERS_POSTGRESSERVER_H
#define VORNA_TESTS_HELPERS_POSTGRESSERVER_H

#include <QString>
#include <QTemporaryDir>

// A throw-away PostgreSQL cluster for a test: initdb in a temporary folder,
// pg_ctl start on a free local port (and a socket in that folder), stopped
// and removed when the object goes. Run as the "postgres" user when the
// tests run as root, since the server refuses to run as root.
//
//     PostgresServer server;
//     if (!server.start())
//         QSKIP(qPrintable(server.whyNot()));
//     const QString url = server.createDatabase("archive_a");
class PostgresServer
{
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // Creates the cluster on first use and starts the server (again on the
    // same port after a stop); false with whyNot() when no server can run here.
    bool start();
    bool stop();
    bool isRunning() const { return running; }
    // Stops every process of the server with SIGSTOP, as a frozen host
    // would: connections stay open and nothing answers; thaw() goes on
    // (SIGCONT). False where that cannot be done (not on Unix).
    bool freeze();
    bool thaw();
    QString whyNot() const { return reason; }

    int port() const { return portNumber; }
    // A new empty database; its URL as the program takes it, empty on failure.
    QString createDatabase(const QString &name);

private:
    bool findBinaries();
    bool initCluster();
    bool runTool(const QString &tool, const QStringList &arguments, QString *output);
    bool signalAll(int signal);

    QTemporaryDir dir;
    QString binDir;
    QString runAs;
    int portNumber = 0;
    bool initialised = false;
    bool running = false;
    bool frozen = false;
    QString reason;
};

#endif
