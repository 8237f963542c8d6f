#ifndef VORNA_ARCHIVE_ARCHIVEMIGRATIONS_H
#define VORNA_ARCHIVE_ARCHIVEMIGRATIONS_H

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The archive's schema as numbered steps. Every start runs the steps the
// database has not seen yet, in a transaction together with their numbers,
// so SQLite and PostgreSQL archives always end with the same schema. Programs
// starting together on one archive take turns: on PostgreSQL an advisory lock
// (key advisoryLockKey) is held from before the version table is created
// until the steps are committed; on SQLite the transaction holds the
// database's write lock from its start. Whoever comes second reads the
// version under the lock and finds the steps done.
class ArchiveMigrations
{
public:
    // "Vorna" and "Arch" in ASCII: the lock no other program on the server uses.
    static constexpr qint64 advisoryLockKey = 0x566f726e61417263;

    // The number of the last step this program knows.
    static int latestVersion();
    // The version a database has reached (0 when new, -1 on error).
    static int currentVersion(QSqlDatabase db);
    // Brings db to the latest version. Refuses an archive written by a newer
    // program rather than guessing at its schema.
    // A busy database (ArchiveRetry says when) may be tried again.
    static bool run(QSqlDatabase db, bool postgres, QSqlError *error);
};

#endif
