#include "archive/archivemigrations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace {
// The key column differs between the two databases; {key} stands for it.
const char *const keySqlite = "INTEGER PRIMARY KEY AUTOINCREMENT";
const char *const keyPostgres = "BIGSERIAL PRIMARY KEY";

// Each step is a list of statements. Never change a published step: add one.
const QVector<QStringList> &steps()
{
    static const QVector<QStringList> all = {
        // 1: acquisitions (one per file) and their implants.
        {
            QStringLiteral("CREATE TABLE acquisitions ("
                           " id {key},"
                           " path TEXT NOT NULL UNIQUE,"
                           " content_hash TEXT NOT NULL,"
                           " doctor TEXT NOT NULL,"
                           " patient TEXT NOT NULL,"
                           " doctor_key TEXT NOT NULL,"
                           " patient_key TEXT NOT NULL,"
                           " acquired_at TEXT,"
                           " indexed_at TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX acquisitions_patient ON acquisitions (patient_key)"),
            QStringLiteral("CREATE INDEX acquisitions_hash ON acquisitions (content_hash)"),
            QStringLiteral("CREATE TABLE implants ("
                           " id {key},"
                           " acquisition_id BIGINT NOT NULL REFERENCES acquisitions (id)"
                           "  ON DELETE CASCADE,"
                           " position INTEGER NOT NULL,"
                           " acquired_at TEXT,"
                           " sector TEXT NOT NULL,"
                           " code TEXT NOT NULL,"
                           " lot TEXT NOT NULL,"
                           " reference_torque DOUBLE PRECISION,"
                           " tolerance_torque DOUBLE PRECISION,"
                           " peak_torque DOUBLE PRECISION,"
                           " verdict TEXT)"),
            QStringLiteral("CREATE INDEX implants_lot ON implants (lot, code)"),
            QStringLiteral("CREATE INDEX implants_acquisition ON implants (acquisition_id)"),
        },
    };
    return all;
}

bool exec(QSqlQuery &query, const QString &sql, QString *error)
{
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

bool applyStep(QSqlDatabase db, int number, bool postgres, QString *error)
{
    const QString key = QString::fromLatin1(postgres ? keyPostgres : keySqlite);
    QSqlQuery query(db);
    for (QString statement : steps().at(number - 1)) {
        statement.replace(QStringLiteral("{key}"), key);
        if (!exec(query, statement, error))
            return false;
    }
    query.prepare(QStringLiteral("INSERT INTO archive_version (version) VALUES (?)"));
    query.addBindValue(number);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

int ArchiveMigrations::latestVersion()
{
    return steps().size();
}

int ArchiveMigrations::currentVersion(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM archive_version")) || !query.next())
        return -1;
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

bool ArchiveMigrations::run(QSqlDatabase db, bool postgres, QString *error)
{
    QSqlQuery query(db);
    if (!exec(
            query,
            QStringLiteral("CREATE TABLE IF NOT EXISTS archive_version (version INTEGER NOT NULL)"),
            error))
        return false;
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // Two workstations starting together: the second waits, then sees the
    // first one's steps as done.
    if (postgres &&
        !exec(query, QStringLiteral("LOCK TABLE archive_version IN EXCLUSIVE MODE"), error)) {
        db.rollback();
        return false;
    }
    const int current = currentVersion(db);
    bool ok = current >= 0;
    if (!ok)
        *error = QStringLiteral("cannot read the archive version");
    if (ok && current > latestVersion()) {
        *error = QStringLiteral("the archive was written by a newer program (schema %1, this "
                                "program knows %2)")
                     .arg(current)
                     .arg(latestVersion());
        ok = false;
    }
    for (int number = current + 1; ok && number <= latestVersion(); ++number)
        ok = applyStep(db, number, postgres, error);
    if (ok && db.commit())
        return true;
    if (ok)
        *error = db.lastError().text();
    db.rollback();
    return false;
}
