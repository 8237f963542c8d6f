#ifndef VORNA_ARCHIVE_ARCHIVEMIGRATIONS_H
#define VORNA_ARCHIVE_ARCHIVEMIGRATIONS_H

#include <QSqlDatabase>
#include <QString>

// The archive's schema as numbered steps. Every start runs the steps the
// database has not seen yet, each in a transaction together with its number,
// so SQLite and PostgreSQL archives always end with the same schema.
class ArchiveMigrations
{
public:
    // The number of the last step this program knows.
    static int latestVersion();
    // The version a database has reached (0 when new, -1 on error).
    static int currentVersion(QSqlDatabase db);
    // Brings db to the latest version. Refuses an archive written by a newer
    // program rather than guessing at its schema.
    static bool run(QSqlDatabase db, bool postgres, QString *error);
};

#endif
