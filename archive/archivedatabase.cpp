#include "archive/archivedatabase.h"

#include "archive/archivemigrations.h"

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
            db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(connectTimeoutSeconds));
        } else {
            const QFileInfo file(where.path());
            QDir().mkpath(file.absolutePath());
            db.setDatabaseName(file.absoluteFilePath());
            // Another program of this user (the tool, a second window) may be
            // writing: wait for it instead of failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        }
        if (!db.open()) {
            *error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            return false;
        }
    }
    // The server's notices ("already exists, skipping") are no news to the user.
    if (isPostgres())
        QSqlQuery(connection()).exec(QStringLiteral("SET client_min_messages TO WARNING"));
    if (!ArchiveMigrations::run(connection(), isPostgres(), error)) {
        close();
        return false;
    }
    return true;
}

void ArchiveDatabase::close()
{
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
