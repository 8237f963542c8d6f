#include "archive/archiveindexer.h"

#include "archive/archivedatabase.h"
#include "files/acquisitionfile.h"
#include "graph/graph.h"
#include "measures/verdict.h"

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
#include <vector>

namespace {
// Files indexed together in one transaction: far fewer disk syncs when a
// folder of old files is imported, and still little lost work on a failure.
constexpr int filesPerTransaction = 250;

const QString dateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

struct ReadAcquisition
{
    QString doctor;
    QString patient;
    std::vector<std::unique_ptr<Graph>> implants;
};

// The file through the program's own reader, so the archive holds exactly
// what opening the file would show.
bool readAcquisition(const QByteArray &content, ReadAcquisition *acquisition)
{
    QBuffer buffer;
    buffer.setData(content);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&buffer);
    if (!AcquisitionFile::readHeader(in, &acquisition->doctor, &acquisition->patient))
        return false;
    if (in.atEnd())
        return true;
    acquisition->implants.push_back(std::make_unique<Graph>(nullptr));
    return AcquisitionFile::readBlocks(in, acquisition->implants.front().get(), [acquisition] {
        acquisition->implants.push_back(std::make_unique<Graph>(nullptr));
        return acquisition->implants.back().get();
    });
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

bool run(QSqlQuery &query, QString *error)
{
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

// The row of a file: by its path, else a row with the same content whose file
// is gone (the file was moved). 0 when there is none.
qint64 findRow(QSqlDatabase db, const QString &path, const QString &hash, bool *unchanged,
               QString *error, bool *ok)
{
    *ok = true;
    *unchanged = false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT id, content_hash FROM acquisitions WHERE path = ?"));
    query.addBindValue(path);
    if (!run(query, error)) {
        *ok = false;
        return 0;
    }
    if (query.next()) {
        *unchanged = query.value(1).toString() == hash;
        return query.value(0).toLongLong();
    }
    query.prepare(QStringLiteral("SELECT id, path FROM acquisitions WHERE content_hash = ?"));
    query.addBindValue(hash);
    if (!run(query, error)) {
        *ok = false;
        return 0;
    }
    while (query.next()) {
        if (!QFileInfo::exists(query.value(1).toString()))
            return query.value(0).toLongLong();
    }
    return 0;
}

bool writeAcquisition(QSqlDatabase db, qint64 *id, const QString &path, const QString &hash,
                      const ReadAcquisition &acquisition, QString *error)
{
    const QDateTime first =
        acquisition.implants.empty() ? QDateTime() : acquisition.implants.front()->dateTime;
    QSqlQuery query(db);
    if (*id == 0) {
        query.prepare(QStringLiteral(
            "INSERT INTO acquisitions (path, content_hash, doctor, patient, doctor_key, "
            "patient_key, acquired_at, indexed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    } else {
        query.prepare(QStringLiteral(
            "UPDATE acquisitions SET path = ?, content_hash = ?, doctor = ?, patient = ?, "
            "doctor_key = ?, patient_key = ?, acquired_at = ?, indexed_at = ? WHERE id = ?"));
    }
    query.addBindValue(path);
    query.addBindValue(hash);
    query.addBindValue(text(acquisition.doctor));
    query.addBindValue(text(acquisition.patient));
    query.addBindValue(ArchiveIndexer::searchKey(acquisition.doctor));
    query.addBindValue(ArchiveIndexer::searchKey(acquisition.patient));
    query.addBindValue(dateText(first));
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(dateFormat));
    if (*id != 0)
        query.addBindValue(*id);
    if (!run(query, error))
        return false;
    if (*id != 0) {
        query.prepare(QStringLiteral("DELETE FROM implants WHERE acquisition_id = ?"));
        query.addBindValue(*id);
        return run(query, error);
    }
    // lastInsertId() is not offered by every driver; the path is unique.
    query.prepare(QStringLiteral("SELECT id FROM acquisitions WHERE path = ?"));
    query.addBindValue(path);
    if (!run(query, error))
        return false;
    if (!query.next()) {
        *error = QStringLiteral("the new archive row cannot be found");
        return false;
    }
    *id = query.value(0).toLongLong();
    return true;
}

bool writeImplants(QSqlDatabase db, qint64 id, const ReadAcquisition &acquisition, QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO implants (acquisition_id, position, acquired_at, sector, code, lot, "
        "reference_torque, tolerance_torque, peak_torque, verdict) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int position = 0;
    for (const auto &implant : acquisition.implants) {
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
    QString reason;
    QSqlDatabase connection = db.connection();
    if (!connection.transaction()) {
        if (error)
            *error = connection.lastError().text();
        return Outcome::Failed;
    }
    const Outcome outcome = store(path, &reason);
    if (outcome == Outcome::Failed) {
        connection.rollback();
    } else if (!connection.commit()) {
        reason = connection.lastError().text();
        connection.rollback();
        if (error)
            *error = reason;
        return Outcome::Failed;
    }
    if (error)
        *error = reason;
    return outcome;
}

ArchiveIndexer::Outcome ArchiveIndexer::store(const QString &name, QString *error)
{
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
    const QString hash = contentHash(content);
    bool unchanged = false;
    bool ok = false;
    qint64 id = findRow(db.connection(), path, hash, &unchanged, error, &ok);
    if (!ok)
        return Outcome::Failed;
    if (unchanged)
        return Outcome::Unchanged;

    ReadAcquisition acquisition;
    if (!readAcquisition(content, &acquisition))
        return Outcome::Unreadable;
    if (!writeAcquisition(db.connection(), &id, path, hash, acquisition, error) ||
        !writeImplants(db.connection(), id, acquisition, error))
        return Outcome::Failed;
    return Outcome::Indexed;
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
    QSqlDatabase connection = db.connection();
    for (int start = 0; start < files.size(); start += filesPerTransaction) {
        if (!connection.transaction()) {
            summary.error = connection.lastError().text();
            return summary;
        }
        Summary batch;
        const int end = qMin(start + filesPerTransaction, int(files.size()));
        for (int i = start; i < end && batch.ok(); ++i) {
            switch (store(files.at(i), &batch.error)) {
            case Outcome::Indexed:
                ++batch.indexed;
                break;
            case Outcome::Unchanged:
                ++batch.unchanged;
                break;
            case Outcome::Unreadable:
                batch.unreadable.append(files.at(i));
                break;
            case Outcome::Failed:
                break;
            }
        }
        if (batch.ok() && !connection.commit())
            batch.error = connection.lastError().text();
        if (!batch.ok()) {
            connection.rollback();
            summary.error = batch.error;
            return summary;
        }
        summary.indexed += batch.indexed;
        summary.unchanged += batch.unchanged;
        summary.unreadable += batch.unreadable;
    }
    return summary;
}
