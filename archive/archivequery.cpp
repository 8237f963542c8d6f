/*
 * Searches the archive for implant records. search and recall build one SELECT over acquisitions
 * joined to implants from fixed texts, bind every value in the order of its condition, and hand
 * the prepared query to readRecords. readRecords turns each row into an ArchiveRecord and marks
 * those whose file no longer exists. Records come in patient, time, file and position order. An
 * acquisition with no implants gives no row, because the join is an inner one.
 */
#include "archive/archivequery.h"

#include "archive/archivedatabase.h"
#include "archive/archiveindexer.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
// The trailing space lets a WHERE clause or the ordering be appended directly.
const QString selectRecords = QStringLiteral(
    "SELECT a.patient, a.doctor, i.acquired_at, i.sector, i.code, i.lot, i.reference_torque, "
    "i.tolerance_torque, i.peak_torque, i.verdict, a.path "
    "FROM acquisitions a JOIN implants i ON i.acquisition_id = a.id ");
const QString orderRecords =
    QStringLiteral(" ORDER BY a.patient_key, a.patient, i.acquired_at, a.path, i.position");
// Times are written and parsed in this fixed-width form, whose text order is time order, so the
// range conditions can compare strings.
const QString dateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// The file checks are cached per query: many implants share one file.
class MissingFiles
{
public:
    bool isMissing(const QString &path)
    {
        auto it = known.constFind(path);
        // A path is looked up on disk only the first time it is seen. A path that is a folder or
        // is absent counts as missing.
        if (it == known.constEnd())
            it = known.insert(path, !QFileInfo(path).isFile());
        return it.value();
    }

private:
    QHash<QString, bool> known;
};

// Codes and lots are typed by hand, on labels in capitals or not: "l2026-0871 "
// is the lot L2026-0871. Both databases know LOWER and TRIM.
QString sameNameCondition(const char *column)
{
    return QStringLiteral("LOWER(TRIM(%1)) = ?").arg(QLatin1String(column));
}

QString nameKey(const QString &text)
{
    return text.trimmed().toLower();
}

bool readRecords(QSqlQuery &query, QVector<ArchiveRecord> *records, QString *error)
{
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // The list is cleared only after exec succeeds, so on failure it keeps what it held.
    records->clear();
    MissingFiles files;
    while (query.next()) {
        ArchiveRecord record;
        record.patient = query.value(0).toString();
        record.doctor = query.value(1).toString();
        record.dateTime = QDateTime::fromString(query.value(2).toString(), dateFormat);
        record.sector = query.value(3).toString();
        record.code = query.value(4).toString();
        record.lot = query.value(5).toString();
        record.reference = query.value(6).toDouble();
        record.tolerance = query.value(7).toDouble();
        // A NULL peak sets hasPeak false while peak reads as 0. Reference and tolerance read NULL
        // as 0 with no flag.
        record.hasPeak = !query.value(8).isNull();
        record.peak = query.value(8).toDouble();
        record.verdict = query.value(9).toString();
        record.path = query.value(10).toString();
        record.missing = files.isMissing(record.path);
        records->append(record);
    }
    return true;
}
} // namespace

ArchiveQuery::ArchiveQuery(ArchiveDatabase &database) : db(database)
{
}

// '!' is the escape character named in search's LIKE clause, so it is escaped too. Example: 50%_x
// becomes %50!%!_x%, which matches those five characters anywhere in the column.
QString ArchiveQuery::likeContaining(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool ArchiveQuery::search(const ArchiveFilter &filter, QVector<ArchiveRecord> *records,
                          QString *error, int limit)
{
    // Only fixed texts go into the statement; every value is bound.
    QStringList conditions;
    QVariantList values;
    const auto containing = [&](const char *column, const QString &text) {
        // A blank filter field adds no condition. With every field blank and no dates, the query
        // returns every implant.
        if (text.trimmed().isEmpty())
            return;
        conditions << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(QLatin1String(column));
        values << likeContaining(ArchiveIndexer::searchKey(text.trimmed()));
    };
    const auto equal = [&](const char *column, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        conditions << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        values << text.trimmed();
    };
    const auto sameName = [&](const char *column, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        conditions << sameNameCondition(column);
        values << nameKey(text);
    };
    containing("a.patient_key", filter.patient);
    containing("a.doctor_key", filter.doctor);
    sameName("i.code", filter.code);
    sameName("i.lot", filter.lot);
    equal("i.sector", filter.sector);
    if (filter.from.isValid()) {
        conditions << QStringLiteral("i.acquired_at >= ?");
        values << QDateTime(filter.from, QTime(0, 0)).toString(dateFormat);
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("i.acquired_at < ?");
        // The upper bound is midnight after the last day and is exclusive, so every time on that
        // day is kept.
        values << QDateTime(filter.to.addDays(1), QTime(0, 0)).toString(dateFormat);
    }
    QString sql = selectRecords;
    if (!conditions.isEmpty())
        sql += QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    sql += orderRecords;
    // The limit is bound last, after all condition values, because values are bound by position.
    // Zero or less means no limit.
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return false;
    }
    for (const QVariant &value : qAsConst(values))
        query.addBindValue(value);
    return readRecords(query, records, error);
}

bool ArchiveQuery::recall(const QString &lot, const QString &code, QVector<ArchiveRecord> *records,
                          QString *error)
{
    QString sql = selectRecords + QStringLiteral("WHERE ") + sameNameCondition("i.lot");
    // The lot is always compared; when it is blank it matches only implants whose lot is blank
    // after trimming. The code is compared only when given.
    const bool withCode = !code.trimmed().isEmpty();
    if (withCode)
        sql += QStringLiteral(" AND ") + sameNameCondition("i.code");
    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql + orderRecords)) {
        *error = query.lastError().text();
        return false;
    }
    query.addBindValue(nameKey(lot));
    if (withCode)
        query.addBindValue(nameKey(code));
    return readRecords(query, records, error);
}
