#include "archive/archivedatabase.h"

#include "archive/archivemigrations.h"
#include "archive/archiveretry.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("vorna-archive-%1").arg(counter.fetchAndAddRelaxed(1));
}

// libpq's connection options, as the driver passes them on.
QString postgresOptions()
{
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;"
                          "keepalives_interval=%3;keepalives_count=%4;tcp_user_timeout=%5")
        .arg(ArchiveDatabase::connectTimeoutSeconds)
        .arg(ArchiveDatabase::keepaliveIdleSeconds)
        .arg(ArchiveDatabase::keepaliveIntervalSeconds)
        .arg(ArchiveDatabase::keepaliveCount)
        .arg(ArchiveDatabase::tcpUserTimeoutMs);
}

QString driverFor(ArchiveLocation::Kind kind)
{
    return kind == ArchiveLocation::Kind::PostgreSQL ? QStringLiteral("QPSQL")
                                                     : QStringLiteral("QSQLITE");
}
} // namespace

ArchiveDatabase::ArchiveDatabase() : connectionName(nextConnectionName())
{
}

ArchiveDatabase::~ArchiveDatabase()
{
    close();
}

bool ArchiveDatabase::open(const ArchiveLocation &location, QString *error)
{
    close();
    where = location;
    return connect(error);
}

bool ArchiveDatabase::reopen(QString *error)
{
    close();
    return connect(error);
}

bool ArchiveDatabase::connect(QString *error)
{
    if (!where.isValid()) {
        *error = QStringLiteral("no archive chosen");
        return false;
    }
    const QString driver = driverFor(where.kind());
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        *error = QStringLiteral("the Qt SQL driver %1 is not installed").arg(driver);
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        if (isPostgres()) {
            db.setHostName(where.host());
            db.setPort(where.port());
            db.setDatabaseName(where.database());
            db.setUserName(where.user());
            db.setConnectOptions(postgresOptions());
        } else {
            const QFileInfo file(where.path());
            QDir().mkpath(file.absolutePath());
            db.setDatabaseName(file.absoluteFilePath());
            // Another program (the tool, a second window) may be writing:
            // wait for it instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWaitMs));
        }
        if (!db.open()) {
            *error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            return false;
        }
    }
    if (isPostgres()) {
        // The server's notices ("already exists, skipping") are no news to the user.
        QSqlQuery(connection()).exec(QStringLiteral("SET client_min_messages TO WARNING"));
        // A lock another room keeps too long ends the wait; the write is
        // then tried again.
        QSqlQuery(connection()).exec(QStringLiteral("SET lock_timeout = %1").arg(lockWaitMs));
    }
    if (!migrate(error)) {
        close();
        return false;
    }
    // After the migrations, which may build an index over a large archive.
    if (isPostgres())
        QSqlQuery(connection())
            .exec(QStringLiteral("SET statement_timeout = %1").arg(statementTimeoutSeconds * 1000));
    return true;
}

// Another program migrating the same archive at the same moment holds the
// lock: its wait may run out, and a new try then finds the schema done.
bool ArchiveDatabase::migrate(QString *error)
{
    for (int attempt = 1;; ++attempt) {
        QSqlError failure;
        if (ArchiveMigrations::run(connection(), isPostgres(), &failure))
            return true;
        if (!ArchiveRetry::isTransient(failure) || attempt == ArchiveRetry::attempts) {
            *error = failure.text().trimmed();
            return false;
        }
        ArchiveRetry::pause(attempt);
    }
}

bool ArchiveDatabase::exec(const QString &statement, QSqlError *error) const
{
    QSqlQuery query(connection());
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

bool ArchiveDatabase::begin(QSqlError *error)
{
    inTransaction =
        exec(isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), error);
    return inTransaction;
}

// Through a statement rather than QSqlDatabase::commit(), which drops
// SQLite's error code (needed to tell a busy database from a real failure).
bool ArchiveDatabase::commit(QSqlError *error)
{
    const bool committed = exec(QStringLiteral("COMMIT"), error);
    // A failed COMMIT ends the transaction on the server; SQLite keeps it
    // open (busy) for a rollback or another try.
    if (committed || isPostgres())
        inTransaction = false;
    return committed;
}

// Only a transaction still open: the server would warn about any other.
void ArchiveDatabase::rollback()
{
    if (inTransaction)
        exec(QStringLiteral("ROLLBACK"), nullptr);
    inTransaction = false;
}

bool ArchiveDatabase::isAlive() const
{
    return isOpen() && exec(QStringLiteral("SELECT 1"), nullptr);
}

void ArchiveDatabase::close()
{
    inTransaction = false;
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool ArchiveDatabase::isOpen() const
{
    return QSqlDatabase::contains(connectionName) &&
           QSqlDatabase::database(connectionName, false).isOpen();
}

QSqlDatabase ArchiveDatabase::connection() const
{
    return QSqlDatabase::database(connectionName, false);
}
