/*
 * Runs a private PostgreSQL cluster for a test through initdb and pg_ctl, with all its files under
 * one temporary folder. start() calls initCluster(), which calls findBinaries(), then starts the
 * server on a probed free port; stop() shuts it down in fast mode, thawing it first when it is
 * frozen. freeze() and thaw() send SIGSTOP or SIGCONT to the postmaster and to the children found
 * in /proc. createDatabase() needs a running server and connects over TCP as the postgres
 * superuser. Each failure leaves its cause in reason for whyNot().
 */
#include "postgresserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {
// The superuser name given to initdb -U and used for every connection; when the tests run as root,
// it is also the system account the tools run as.
const char *const superUser = "postgres";

#ifdef Q_OS_UNIX
// The processes whose parent is parent, from /proc (Linux).
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    // Only numeric entries are processes; names such as "sys" fail toLongLong and are skipped.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may exit between the listing and the open; its entry is then skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        // Splitting after the last ')' skips the name, and +2 steps over ") ", so the list starts
        // at the state and its second field is the parent pid: "42 (a b) S 7 ..." gives ["S", "7",
        // ...] and parent 7.
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after.at(1).toLongLong() == parent)
            children << pid;
    }
    return children;
}
#endif

int freePort()
{
    // Listening on port 0 lets the system pick a free port; the probe closes at the end of the
    // function, so another process can take that port before pg_ctl binds it, which is why start()
    // retries. Gives 0 when listening fails.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// The Debian layout first (newest version), then whatever is on the PATH.
QString binaryFolder()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, highest first, so "16" comes before "9"; a name that is not a number
    // sorts as 0.
    std::sort(found.begin(), found.end(),
              [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // Only a version folder that holds an executable initdb counts; otherwise the next one is
        // tried.
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    // pg_ctl is later run from this same folder, since runTool joins every tool name to binDir.
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
}
} // namespace

PostgresServer::PostgresServer() = default;

PostgresServer::~PostgresServer()
{
    // Only a running server is stopped; the temporary folder and its cluster go when dir is
    // destroyed after this body.
    if (running)
        stop();
}

bool PostgresServer::findBinaries()
{
    // Checked first: without the QPSQL driver, createDatabase() could not connect even with a
    // server up.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        reason = QStringLiteral("the Qt PostgreSQL driver (libqt5sql5-psql) is not installed");
        return false;
    }
    binDir = binaryFolder();
    if (binDir.isEmpty()) {
        reason = QStringLiteral("no PostgreSQL server binaries (initdb, pg_ctl) found: "
                                "install the postgresql package");
        return false;
    }
#ifndef Q_OS_UNIX
    return true;
#else
    // Only root needs another account; any other user runs the tools directly.
    if (geteuid() != 0)
        return true;
    // The server refuses to run as root: its files belong to "postgres".
    const passwd *account = getpwnam(superUser);
    if (!account) {
        reason = QStringLiteral("running as root and there is no \"postgres\" user to run the "
                                "server as");
        return false;
    }
    runAs = QString::fromLatin1(superUser);
    const QByteArray path = QFile::encodeName(dir.path());
    // The whole temporary folder goes to postgres so that initdb can create data there and the
    // server can write its log and socket.
    if (chown(path.constData(), account->pw_uid, account->pw_gid) != 0) {
        reason = QStringLiteral("cannot give the temporary folder to the postgres user");
        return false;
    }
    return true;
#endif
}

bool PostgresServer::runTool(const QString &tool, const QStringList &arguments, QString *output)
{
    QProcess process;
    // Standard output and error are merged so the caller gets one text holding the tool's error
    // messages for reason.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(dir.path());
    const QString binary = binDir + QLatin1Char('/') + tool;
    // As root the tool runs as "runuser -u postgres -- <binDir>/<tool> <arguments>".
    if (runAs.isEmpty())
        process.start(binary, arguments);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), runAs, QStringLiteral("--"), binary} +
                          arguments);
    // Waits up to two minutes; the output is read even after a failure or a timeout so that it can
    // be reported.
    const bool finished = process.waitForFinished(120000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PostgresServer::initCluster()
{
    // The cluster is made once per object; later starts reuse the same data folder.
    if (initialised)
        return true;
    if (!dir.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return false;
    }
    if (!findBinaries())
        return false;
    QString output;
    // C locale and UTF-8: the same order and the same text on every machine.
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dir.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                  QString::fromLatin1(superUser), QStringLiteral("--auth=trust"),
                  QStringLiteral("--no-locale"), QStringLiteral("-E"), QStringLiteral("UTF8")},
                 &output)) {
        reason = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    initialised = true;
    return true;
}

bool PostgresServer::start()
{
    if (running)
        return true;
    if (!initCluster())
        return false;
    // A port taken between the probe and the start: try a few. A restart
    // tries the old port first, so that clients find the server again.
    QString output;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt keeps the port of an earlier start; every retry, and a first start,
        // probes a new one. After a stop on 5433, a restart tries 5433 and then up to four fresh
        // ports.
        if (attempt > 0 || portNumber == 0)
            portNumber = freePort();
        // -k puts the Unix socket in the temporary folder, listen_addresses limits TCP to the
        // loopback address, and fsync=off skips disk flushes.
        const QString options =
            QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                .arg(portNumber)
                .arg(dir.path());
        // -w makes pg_ctl wait until the server is up, so a success here means clients can
        // connect.
        if (runTool(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dir.filePath(QStringLiteral("data")),
                     QStringLiteral("-l"), dir.filePath(QStringLiteral("server.log")),
                     QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")},
                    &output)) {
            running = true;
            return true;
        }
    }
    // Only the output of the last attempt is kept.
    reason = QStringLiteral("pg_ctl start failed: ") + output;
    return false;
}

bool PostgresServer::stop()
{
    if (!running)
        return true;
    // A process stopped with SIGSTOP cannot act on the shutdown request, so the server is resumed
    // first.
    if (frozen)
        thaw();
    QString output;
    const bool stopped =
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                &output);
    // A failed stop leaves running true, so the destructor tries again.
    running = !stopped;
    return stopped;
}

bool PostgresServer::freeze()
{
#ifdef Q_OS_UNIX
    // frozen becomes true only when the postmaster itself received the signal.
    frozen = signalAll(SIGSTOP);
    return frozen;
#else
    return false;
#endif
}

bool PostgresServer::thaw()
{
#ifdef Q_OS_UNIX
    // Cleared before signalling, so even a failed SIGCONT counts as thawed and stop() does not
    // send it again.
    frozen = false;
    return signalAll(SIGCONT);
#else
    return false;
#endif
}

// The postmaster (first line of postmaster.pid) and the backends it started.
bool PostgresServer::signalAll(int signal)
{
#ifdef Q_OS_UNIX
    QFile pidFile(dir.filePath(QStringLiteral("data/postmaster.pid")));
    if (!running || !pidFile.open(QIODevice::ReadOnly))
        return false;
    const qint64 postmaster = pidFile.readLine().trimmed().toLongLong();
    // The children are listed from /proc on each call, so backends started between freeze and thaw
    // are reached too; a failed kill of a child is not reported.
    if (postmaster <= 0 || ::kill(pid_t(postmaster), signal) != 0)
        return false;
    for (qint64 child : childrenOf(postmaster))
        ::kill(pid_t(child), signal);
    return true;
#else
    Q_UNUSED(signal)
    return false;
#endif
}

QString PostgresServer::createDatabase(const QString &name)
{
    if (!running)
        return QString();
    // A named connection, so the default connection a test may use is left alone.
    const QString connection = QStringLiteral("postgres-server-admin");
    bool created = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(portNumber);
        db.setUserName(QString::fromLatin1(superUser));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery query(db);
            // Test names only (letters, digits, underscores): quoted as identifiers.
            created = query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!created)
                reason = query.lastError().text();
            db.close();
        } else {
            reason = db.lastError().text();
        }
    }
    // Called after the block has destroyed db: Qt warns when a connection is removed while a
    // QSqlDatabase object still uses it.
    QSqlDatabase::removeDatabase(connection);
    if (!created)
        return QString();
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
        .arg(QString::fromLatin1(superUser))
        .arg(portNumber)
        .arg(name);
}
