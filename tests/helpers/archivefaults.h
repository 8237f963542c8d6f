#ifndef VORNA_TESTS_HELPERS_ARCHIVEFAULTS_H
#define VORNA_TESTS_HELPERS_ARCHIVEFAULTS_H

#include "archive/archivedatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Real trouble for the archive's writers, caused on the database itself
// through a connection of the test's own: a file the database refuses, and
// the archive locked as by another program in the middle of a long write.
class ArchiveFaults
{
public:
    // A trigger that refuses new acquisitions of this patient ("refused by the
    // test"), on either database.
    static bool refusePatient(ArchiveDatabase &db, const QString &patient)
    {
        if (!db.isPostgres())
            return exec(db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON acquisitions "
                                           "WHEN NEW.patient = '%1' BEGIN "
                                           "SELECT RAISE(ABORT, 'refused by the test'); END")
                                .arg(patient));
        return exec(db,
                    QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN IF NEW.patient = '%1' THEN "
                                   "RAISE EXCEPTION 'refused by the test'; END IF; "
                                   "RETURN NEW; END $$")
                        .arg(patient)) &&
               exec(db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON acquisitions "
                                       "FOR EACH ROW EXECUTE FUNCTION refuse()"));
    }

    // Holds every writer off until holder.rollback(): SQLite's write lock,
    // or the server's lock on the acquisitions table.
    static bool lockArchive(ArchiveDatabase &holder)
    {
        QSqlError error;
        if (!holder.begin(&error))
            return false;
        return !holder.isPostgres() ||
               exec(holder, QStringLiteral("LOCK TABLE acquisitions IN EXCLUSIVE MODE"));
    }

    // Every row of acquisitions locked by holder until holder.rollback().
    static bool lockRows(ArchiveDatabase &holder)
    {
        QSqlError error;
        return holder.begin(&error) &&
               exec(holder, QStringLiteral("SELECT id FROM acquisitions FOR UPDATE"));
    }

    static bool exec(ArchiveDatabase &db, const QString &statement)
    {
        QSqlQuery query(db.connection());
        if (query.exec(statement))
            return true;
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return false;
    }
};

#endif
