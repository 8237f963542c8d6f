#include "archive/archiveindexer.h"

#include "archive/archivedatabase.h"
#include "archive/archiveretry.h"
#include "files/acquisitionfile.h"
#include "measures/verdict.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Files indexed together in one transaction: far fewer disk syncs when a
// folder of old files is imported, and still little lost work on a failure.
constexpr int filesPerTransaction = 250;

const QString dateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// The file through the program's own reader, so the archive holds exactly
// what opening the file would show.
bool readAcquisition(const QByteArray &content, Acquisition *acquisition)
{
    QBuffer buffer;
    buffer.setData(content);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&buffer);
    return AcquisitionFile::read(in, *acquisition);
}

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QVariant dateText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QVariant(dateTime.toString(dateFormat))
                              : QVariant(QVariant::String);
}

// A text the program never set is a null QString, which the drivers bind as
// NULL; the archive keeps it as the empty text the file shows.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

bool run(QSqlQuery &query, QSqlError *error)
{
    if (query.exec())
        return true;
    *error = query.lastError();
    return false;
}

// The statements of one write, prepared once for all its files. They live
// until the transaction is over: the server frees them then, which it
// refuses to do inside a failed transaction.
class Statements
{
public:
    explicit Statements(QSqlDatabase db)
        : byPath(db), byHash(db), upsert(db), move(db), idOf(db), clearImplants(db), addImplant(db)
    {
    }

    // Inside the transaction: on the server a statement that writes a table
    // waits for that table's locks already when it is prepared.
    bool prepare(QSqlError *error)
    {
        const std::pair<QSqlQuery *, QString> all[] = {
            {&byPath, QStringLiteral("SELECT content_hash FROM acquisitions WHERE path = ?")},
            {&byHash, QStringLiteral("SELECT id, path FROM acquisitions WHERE content_hash = ?")},
            // The row of path, inserted or replaced whoever wrote it first:
            // two programs indexing the same file at once leave one row,
            // with the content written last.
            {&upsert,
             QStringLiteral("INSERT INTO acquisitions (path, content_hash, doctor, patient, "
                            "doctor_key, patient_key, acquired_at, indexed_at) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                            "ON CONFLICT (path) DO UPDATE SET "
                            "content_hash = excluded.content_hash, doctor = excluded.doctor, "
                            "patient = excluded.patient, doctor_key = excluded.doctor_key, "
                            "patient_key = excluded.patient_key, "
                            "acquired_at = excluded.acquired_at, "
                            "indexed_at = excluded.indexed_at")},
            {&move, QStringLiteral("UPDATE acquisitions SET path = ?, content_hash = ?, "
                                   "doctor = ?, patient = ?, doctor_key = ?, patient_key = ?, "
                                   "acquired_at = ?, indexed_at = ? WHERE id = ?")},
            // lastInsertId() is not offered by every driver, nor after an
            // update; the path is unique.
            {&idOf, QStringLiteral("SELECT id FROM acquisitions WHERE path = ?")},
            {&clearImplants, QStringLiteral("DELETE FROM implants WHERE acquisition_id = ?")},
            {&addImplant,
             QStringLiteral("INSERT INTO implants (acquisition_id, position, acquired_at, sector, "
                            "code, lot, reference_torque, tolerance_torque, peak_torque, verdict) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")},
        };
        for (const auto &statement : all) {
            statement.first->setForwardOnly(true);
            if (!statement.first->prepare(statement.second)) {
                *error = statement.first->lastError();
                return false;
            }
        }
        return true;
    }

    QSqlQuery byPath;
    QSqlQuery byHash;
    QSqlQuery upsert;
    QSqlQuery move;
    QSqlQuery idOf;
    QSqlQuery clearImplants;
    QSqlQuery addImplant;
};

// Where a file's content goes: the row of its path (new or not), or the row
// of a file with the same content that is gone (the file was moved).
struct Row
{
    qint64 movedId = 0;
    bool unchanged = false;
};

bool findRow(Statements &sql, const QString &path, const QString &hash, Row *row, QSqlError *error)
{
    sql.byPath.addBindValue(path);
    if (!run(sql.byPath, error))
        return false;
    const bool known = sql.byPath.next();
    row->unchanged = known && sql.byPath.value(0).toString() == hash;
    sql.byPath.finish();
    if (known)
        return true;
    sql.byHash.addBindValue(hash);
    if (!run(sql.byHash, error))
        return false;
    while (sql.byHash.next()) {
        if (!QFileInfo::exists(sql.byHash.value(1).toString())) {
            row->movedId = sql.byHash.value(0).toLongLong();
            break;
        }
    }
    sql.byHash.finish();
    return true;
}

bool rowId(Statements &sql, const QString &path, qint64 *id, QSqlError *error)
{
    sql.idOf.addBindValue(path);
    if (!run(sql.idOf, error))
        return false;
    const bool found = sql.idOf.next();
    *id = found ? sql.idOf.value(0).toLongLong() : 0;
    sql.idOf.finish();
    if (!found)
        *error = QSqlError(QString(), QStringLiteral("the new archive row cannot be found"),
                           QSqlError::UnknownError);
    return found;
}

// The acquisition's row, its id in *id, without implants.
bool writeAcquisition(Statements &sql, const Row &row, const QString &path, const QString &hash,
                      const Acquisition &acquisition, qint64 *id, QSqlError *error)
{
    const QDateTime first = acquisition.isEmpty() ? QDateTime() : acquisition.at(0)->dateTime;
    QSqlQuery &query = row.movedId != 0 ? sql.move : sql.upsert;
    query.addBindValue(path);
    query.addBindValue(hash);
    query.addBindValue(text(acquisition.doctor()));
    query.addBindValue(text(acquisition.patient()));
    query.addBindValue(ArchiveIndexer::searchKey(acquisition.doctor()));
    query.addBindValue(ArchiveIndexer::searchKey(acquisition.patient()));
    query.addBindValue(dateText(first));
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(dateFormat));
    if (row.movedId != 0)
        query.addBindValue(row.movedId);
    if (!run(query, error))
        return false;
    *id = row.movedId;
    if (*id == 0 && !rowId(sql, path, id, error))
        return false;
    // Whatever implants the row had (from an older content, or another
    // program's write of the same file) go in the same transaction.
    sql.clearImplants.addBindValue(*id);
    return run(sql.clearImplants, error);
}

bool writeImplants(Statements &sql, qint64 id, const Acquisition &acquisition, QSqlError *error)
{
    QSqlQuery &query = sql.addImplant;
    int position = 0;
    for (const Implant *implant : acquisition.implants()) {
        const bool hasSamples = !implant->times.isEmpty();
        const bool inserted = std::any_of(implant->torques.cbegin(), implant->torques.cend(),
                                          [](double torque) { return torque > 0.0; });
        query.addBindValue(id);
        query.addBindValue(position++);
        query.addBindValue(dateText(implant->dateTime));
        query.addBindValue(text(implant->sector));
        query.addBindValue(text(implant->code));
        query.addBindValue(text(implant->lot));
        query.addBindValue(implant->reference);
        query.addBindValue(implant->tolerance);
        query.addBindValue(hasSamples ? QVariant(implant->peak) : QVariant(QVariant::Double));
        const QString verdict = ArchiveIndexer::verdictOf(inserted, implant->peak,
                                                          implant->reference, implant->tolerance);
        query.addBindValue(verdict.isEmpty() ? QVariant(QVariant::String) : QVariant(verdict));
        if (!run(query, error))
            return false;
    }
    return true;
}

ArchiveIndexer::Outcome store(Statements &sql, const QString &name, QSqlError *error)
{
    using Outcome = ArchiveIndexer::Outcome;
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > AcquisitionFile::maxFileSize)
        return Outcome::Unreadable;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::Unreadable;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Outcome::Unreadable;

    const QString path = canonicalPath(name);
    const QString hash = ArchiveIndexer::contentHash(content);
    Row row;
    if (!findRow(sql, path, hash, &row, error))
        return Outcome::Failed;
    if (row.unchanged)
        return Outcome::Unchanged;

    Acquisition acquisition;
    if (!readAcquisition(content, &acquisition))
        return Outcome::Unreadable;
    qint64 id = 0;
    if (!writeAcquisition(sql, row, path, hash, acquisition, &id, error) ||
        !writeImplants(sql, id, acquisition, error))
        return Outcome::Failed;
    return Outcome::Indexed;
}
} // namespace

ArchiveIndexer::ArchiveIndexer(ArchiveDatabase &database) : db(database)
{
}

// The window's and the report's own verdict, stored as a word that does not
// depend on the interface language.
QString ArchiveIndexer::verdictOf(bool inserted, double peak, double reference, double tolerance)
{
    switch (Verdict::of(inserted, peak, reference, tolerance)) {
    case Verdict::Under:
        return QStringLiteral("under");
    case Verdict::InRange:
        return QStringLiteral("in");
    case Verdict::Over:
        return QStringLiteral("over");
    case Verdict::None:
        break;
    }
    return QString();
}

QString ArchiveIndexer::contentHash(const QByteArray &content)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

// Case-folded, so that searches ignore case in every script alike on both
// databases (their own case functions differ).
QString ArchiveIndexer::searchKey(const QString &name)
{
    return name.toCaseFolded();
}

ArchiveIndexer::Outcome ArchiveIndexer::indexFile(const QString &path, QString *error)
{
    Tally tally;
    QSqlError failure;
    const Result result = write({path}, ArchiveRetry::attempts, &tally, &failure);
    if (error)
        *error = result == Result::Written ? QString() : ArchiveRetry::describe(failure);
    if (result != Result::Written)
        return Outcome::Failed;
    if (tally.indexed > 0)
        return Outcome::Indexed;
    return tally.unchanged > 0 ? Outcome::Unchanged : Outcome::Unreadable;
}

// Up to attempts tries while the failure is a passing one.
ArchiveIndexer::Result ArchiveIndexer::write(const QStringList &files, int attempts, Tally *tally,
                                             QSqlError *error)
{
    for (int attempt = 1;; ++attempt) {
        *tally = Tally();
        if (writeOnce(files, tally, error))
            return Result::Written;
        bool dropped = false;
        if (!reconnectIfDropped(&dropped, error))
            return Result::Unreachable;
        if ((!dropped && !ArchiveRetry::isTransient(*error)) || attempt >= attempts)
            return Result::Refused;
        if (retryObserver)
            retryObserver(files.first(), attempt + 1, ArchiveRetry::describe(*error));
        ArchiveRetry::pause(attempt);
    }
}

// One transaction; rolled back when anything fails.
bool ArchiveIndexer::writeOnce(const QStringList &files, Tally *tally, QSqlError *error)
{
    Statements sql(db.connection());
    if (!db.begin(error))
        return false;
    bool ok = sql.prepare(error);
    for (int i = 0; ok && i < files.size(); ++i) {
        switch (store(sql, files.at(i), error)) {
        case Outcome::Indexed:
            ++tally->indexed;
            break;
        case Outcome::Unchanged:
            ++tally->unchanged;
            break;
        case Outcome::Unreadable:
            tally->unreadable.append(files.at(i));
            break;
        case Outcome::Failed:
            ok = false;
            break;
        }
    }
    if (ok && db.commit(error))
        return true;
    db.rollback();
    return false;
}

// A connection the server dropped (restarted, or ended by its administrator)
// is opened again; false when that fails too: the archive is unreachable.
bool ArchiveIndexer::reconnectIfDropped(bool *dropped, QSqlError *error)
{
    *dropped = !db.isAlive();
    if (!*dropped)
        return true;
    QString reason;
    if (db.reopen(&reason))
        return true;
    *error = QSqlError(QString(), reason, QSqlError::ConnectionError);
    return false;
}

// Each file in a transaction of its own, after its batch failed; the number
// of files done, all of them unless indexing has to stop.
int ArchiveIndexer::writeOneByOne(const QStringList &files, Summary *summary, int *busyInARow)
{
    for (int i = 0; i < files.size(); ++i) {
        Tally tally;
        QSqlError error;
        const Result result = write({files.at(i)}, ArchiveRetry::attempts, &tally, &error);
        if (result == Result::Unreachable) {
            summary->error = ArchiveRetry::describe(error);
            return i;
        }
        if (result == Result::Written) {
            *busyInARow = 0;
            count(tally, summary);
            continue;
        }
        summary->failed.append({files.at(i), ArchiveRetry::describe(error)});
        *busyInARow = ArchiveRetry::isTransient(error) ? *busyInARow + 1 : 0;
        if (*busyInARow == busyFilesBeforeStop) {
            summary->error = ArchiveRetry::describe(error);
            return i + 1;
        }
    }
    return files.size();
}

void ArchiveIndexer::count(const Tally &tally, Summary *summary)
{
    summary->indexed += tally.indexed;
    summary->unchanged += tally.unchanged;
    summary->unreadable += tally.unreadable;
}

QStringList ArchiveIndexer::filesIn(const QString &folder, bool recursive) const
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.csv")}, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files.append(it.next());
    // A fixed order: the same import gives the same archive.
    files.sort();
    return files;
}

// Files in batches of one transaction each; a batch that fails is written
// again file by file, so that a file the archive refuses keeps no other out.
ArchiveIndexer::Summary ArchiveIndexer::indexPaths(const QStringList &paths, bool recursive)
{
    Summary summary;
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir())
            files += filesIn(path, recursive);
        else if (info.isFile())
            files.append(path);
        else
            summary.unreadable.append(path);
    }
    int busyInARow = 0;
    for (int start = 0; start < files.size(); start += filesPerTransaction) {
        const QStringList batch = files.mid(start, filesPerTransaction);
        Tally tally;
        QSqlError error;
        const Result result = write(batch, 1, &tally, &error);
        int done = batch.size();
        if (result == Result::Written) {
            busyInARow = 0;
            count(tally, &summary);
        } else if (result == Result::Refused) {
            done = writeOneByOne(batch, &summary, &busyInARow);
        } else {
            summary.error = ArchiveRetry::describe(error);
            done = 0;
        }
        if (!summary.error.isEmpty()) {
            summary.untried = files.size() - start - done;
            return summary;
        }
    }
    return summary;
}
