#include "archive/archiveretry.h"

#include <QStringList>
#include <QThread>

namespace {
// PostgreSQL's SQLSTATE codes that a new try can get past: serialization
// failure, deadlock, lock not available (lock_timeout), and a unique key
// taken meanwhile by another writer (the next try finds its row). Class 08
// and 57P01-57P03: the connection broke or the server is restarting.
bool transientOnPostgres(const QString &code)
{
    static const QStringList codes = {
        QStringLiteral("40001"), QStringLiteral("40P01"), QStringLiteral("55P03"),
        QStringLiteral("23505"), QStringLiteral("57P01"), QStringLiteral("57P02"),
        QStringLiteral("57P03"),
    };
    return code.startsWith(QLatin1String("08")) || codes.contains(code);
}

// SQLite's SQLITE_BUSY and SQLITE_LOCKED: another connection holds the lock
// for longer than the busy timeout.
bool transientOnSqlite(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return true;
    // The driver drops the code of a failed COMMIT; its text stays.
    return error.databaseText().contains(QLatin1String("database is locked")) ||
           error.databaseText().contains(QLatin1String("database table is locked"));
}
} // namespace

ArchiveRetry::Kind ArchiveRetry::kindOf(const QSqlError &error)
{
    if (transientOnPostgres(error.nativeErrorCode()) || transientOnSqlite(error))
        return Kind::Transient;
    return Kind::Permanent;
}

int ArchiveRetry::pauseMs(int retry)
{
    return 50 << qBound(0, retry - 1, 4);
}

void ArchiveRetry::pause(int retry)
{
    QThread::msleep(static_cast<unsigned long>(pauseMs(retry)));
}

QString ArchiveRetry::describe(const QSqlError &error)
{
    return error.text().simplified();
}
