#ifndef VORNA_ARCHIVE_ARCHIVEDATABASE_H
#define VORNA_ARCHIVE_ARCHIVEDATABASE_H

#include "archive/archivelocation.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// One connection to the archive, opened on a location and brought to the
// current schema by the migrations. Each object has a connection of its own,
// removed again when it goes. Several programs may use one archive at once:
// a write waits for another writer's lock up to lockWaitMs, and writes go in
// transactions that take the write lock at their start (see begin()).
class ArchiveDatabase
{
public:
    // A server that does not answer is given up after this many seconds.
    static constexpr int connectTimeoutSeconds = 3;
    // A statement the server has not finished in this time is cancelled by it.
    static constexpr int statementTimeoutSeconds = 60;
    // TCP keepalives: a host that froze or a network that dropped ends the
    // connection after idle + interval * count seconds without an answer,
    // instead of the system's TCP timeout of many minutes.
    static constexpr int keepaliveIdleSeconds = 10;
    static constexpr int keepaliveIntervalSeconds = 5;
    static constexpr int keepaliveCount = 3;
    // The same while a statement sent waits for the server's acknowledgement,
    // where keepalives are not sent.
    static constexpr int tcpUserTimeoutMs = 25000;
    // How long a statement waits for a lock another connection holds.
    static constexpr int defaultLockWaitMs = 10000;

    ArchiveDatabase();
    ~ArchiveDatabase();
    ArchiveDatabase(const ArchiveDatabase &) = delete;
    ArchiveDatabase &operator=(const ArchiveDatabase &) = delete;

    // Connects and migrates; false with the reason when either fails.
    bool open(const ArchiveLocation &location, QString *error);
    void close();
    bool isOpen() const;
    // Opens the same location again (after the server went away).
    bool reopen(QString *error);
    // Whether the connection still answers (a server may have dropped it).
    bool isAlive() const;

    // From the next open on.
    void setLockWait(int milliseconds) { lockWaitMs = milliseconds; }

    // A write transaction. On SQLite it holds the database's write lock from
    // the start, so that two writers never both read and then both try to
    // write (which SQLite can only refuse); each waits its turn instead.
    bool begin(QSqlError *error);
    bool commit(QSqlError *error);
    void rollback();

    ArchiveLocation location() const { return where; }
    QSqlDatabase connection() const;
    bool isPostgres() const { return where.kind() == ArchiveLocation::Kind::PostgreSQL; }

private:
    bool connect(QString *error);
    bool migrate(QString *error);
    bool exec(const QString &statement, QSqlError *error) const;

    QString connectionName;
    ArchiveLocation where;
    int lockWaitMs = defaultLockWaitMs;
    bool inTransaction = false;
};

#endif
