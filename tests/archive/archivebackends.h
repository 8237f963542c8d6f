#ifndef VORNA_TESTS_ARCHIVE_ARCHIVEBACKENDS_H
#define VORNA_TESTS_ARCHIVE_ARCHIVEBACKENDS_H

#include "helpers/postgresserver.h"

#include <QTemporaryDir>
#include <QTest>

// Fresh, empty archives on both databases for data-driven archive tests: an
// SQLite file in a temporary folder and a database on a throw-away server.
class ArchiveBackends
{
public:
    // Adds the "backend" column and one row per database.
    static void addRows()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

    // The URL of a new empty archive, or empty after QSKIP-worthy trouble
    // described by whyNot().
    QString freshUrl(const QString &backend)
    {
        ++count;
        if (backend == QLatin1String("sqlite"))
            return QStringLiteral("sqlite:") +
                   dir.filePath(QStringLiteral("archive%1.sqlite").arg(count));
        if (!server.isRunning() && !serverTried) {
            serverTried = true;
            server.start();
        }
        if (!server.isRunning())
            return QString();
        return server.createDatabase(QStringLiteral("archive_%1").arg(count));
    }

    QString whyNot() const { return QStringLiteral("no PostgreSQL server: ") + server.whyNot(); }
    PostgresServer &postgres() { return server; }

private:
    QTemporaryDir dir;
    PostgresServer server;
    bool serverTried = false;
    int count = 0;
};

// Declares url as a fresh archive of backend, or skips the test row saying why.
#define FRESH_ARCHIVE_URL(url, backends, backend)                                                  \
    const QString url = (backends).freshUrl(backend);                                              \
    if (url.isEmpty())                                                                             \
    QSKIP(qPrintable((backends).whyNot()))

#endif
