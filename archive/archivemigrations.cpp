/*
 * Creates and upgrades the archive schema. run skips all work when the recorded version is already
 * the latest. Otherwise it opens a transaction, and migrate takes the PostgreSQL advisory lock,
 * makes sure the version table exists, reads the version again and applies each missing step
 * through applyStep, which runs the step's statements and then records its number. Steps are
 * counted from 1 and stored at index number - 1, so the latest version is the size of the list.
 * Any failure leaves its error in the caller's QSqlError, and run rolls the transaction back.
 */
#include "archive/archivemigrations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace {
// The key column differs between the two databases; {key} stands for it.
const char *const keySqlite = "INTEGER PRIMARY KEY AUTOINCREMENT";
// applyStep picks one of the two by its postgres flag.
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

QSqlError refusal(const QString &text)
{
    // An error built here has only a database text, no driver text, and the UnknownError type.
    return QSqlError(QString(), text, QSqlError::UnknownError);
}

bool exec(QSqlQuery &query, const QString &sql, QSqlError *error)
{
    if (query.exec(sql))
        return true;
    *error = query.lastError();
    return false;
}

bool applyStep(QSqlDatabase db, int number, bool postgres, QSqlError *error)
{
    const QString key = QString::fromLatin1(postgres ? keyPostgres : keySqlite);
    QSqlQuery query(db);
    // Statements run in list order, and the first failure stops the step before its number is
    // written, so the enclosing rollback drops the partial step.
    for (QString statement : steps().at(number - 1)) {
        statement.replace(QStringLiteral("{key}"), key);
        if (!exec(query, statement, error))
            return false;
    }
    // The version row goes into the same transaction as the statements, so the step and its number
    // are committed or rolled back together.
    query.prepare(QStringLiteral("INSERT INTO archive_version (version) VALUES (?)"));
    query.addBindValue(number);
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    return true;
}

// Inside the transaction. Waits first for any other program migrating this
// archive; the advisory lock goes with the transaction.
bool migrate(QSqlDatabase db, bool postgres, QSqlError *error)
{
    QSqlQuery query(db);
    if (postgres && !exec(query,
                          QStringLiteral("SELECT pg_advisory_xact_lock(%1)")
                              .arg(ArchiveMigrations::advisoryLockKey),
                          error))
        return false;
    if (!exec(
            query,
            QStringLiteral("CREATE TABLE IF NOT EXISTS archive_version (version INTEGER NOT NULL)"),
            error))
        return false;
    // Earlier programs locked this table instead of the advisory lock.
    if (postgres &&
        !exec(query, QStringLiteral("LOCK TABLE archive_version IN EXCLUSIVE MODE"), error))
        return false;
    // The version is read only after the locks, so a program that waited here sees the steps the
    // first one committed and applies none.
    const int current = ArchiveMigrations::currentVersion(db);
    if (current < 0) {
        *error = refusal(QStringLiteral("cannot read the archive version"));
        return false;
    }
    if (current > ArchiveMigrations::latestVersion()) {
        *error = refusal(QStringLiteral("the archive was written by a newer program (schema %1, "
                                        "this program knows %2)")
                             .arg(current)
                             .arg(ArchiveMigrations::latestVersion()));
        return false;
    }
    // Example: a new archive has an empty version table, so MAX gives NULL, current is 0 and step
    // 1 runs. At version 1 the loop does not run, and only the commit follows.
    for (int number = current + 1; number <= ArchiveMigrations::latestVersion(); ++number) {
        if (!applyStep(db, number, postgres, error))
            return false;
    }
    // The commit is sent as a plain statement, like the BEGIN that run sends. If it fails, the
    // failure reaches run, which then sends ROLLBACK.
    return exec(query, QStringLiteral("COMMIT"), error);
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
    // MAX over an empty table yields one NULL row, which is read as version 0. A missing table
    // makes the SELECT fail and gives -1.
    return query.value(0).isNull() ? 0 : query.value(0).toInt();
}

bool ArchiveMigrations::run(QSqlDatabase db, bool postgres, QSqlError *error)
{
    // Nearly always so: then nobody has to wait for anybody. Otherwise the
    // version is read again under the lock.
    if (currentVersion(db) == latestVersion())
        return true;
    // On SQLite the write lock from the start: two programs that both read
    // version 0 could not both write.
    {
        QSqlQuery begin(db);
        if (!exec(begin, postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"),
                  error))
            return false;
    }
    if (migrate(db, postgres, error))
        return true;
    // The result of the rollback is not checked; the error of the failing statement is the one
    // reported.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}
