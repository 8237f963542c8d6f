#ifndef VORNA_ARCHIVE_ARCHIVEDATABASE_H
#define VORNA_ARCHIVE_ARCHIVEDATABASE_H

#include "archive/archivelocation.h"

#include <QSqlDatabase>
#include <QString>

// One connection to the archive, opened on a location and brought to the
// current schema by the migrations. Each object has a connection of its own,
// removed again when it goes.
class ArchiveDatabase
{
public:
    // A server that does not answer is given up after this many seconds.
    static constexpr int connectTimeoutSeconds = 3;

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

    ArchiveLocation location() const { return where; }
    QSqlDatabase connection() const;
    bool isPostgres() const { return where.kind() == ArchiveLocation::Kind::PostgreSQL; }

private:
    bool connect(QString *error);

    QString connectionName;
    ArchiveLocation where;
};

#endif
