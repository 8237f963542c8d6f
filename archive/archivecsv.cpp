/*
 * Builds the archive's CSV in memory. Each record becomes seven fields in header order, each field
 * is quoted only when needed, and lines end with CR LF. The whole text is encoded as UTF-8 and
 * handed to the device in one write.
 */
#include "archive/archivecsv.h"

#include <QIODevice>

QStringList ArchiveCsv::header()
{
    return {QStringLiteral("patient"), QStringLiteral("doctor"), QStringLiteral("date"),
            QStringLiteral("sector"),  QStringLiteral("code"),   QStringLiteral("lot"),
            QStringLiteral("file")};
}

QString ArchiveCsv::field(const QString &text)
{
    // Only a comma, a quote, CR or LF trigger quoting; leading or trailing spaces stay unquoted.
    // For example, He said "hi" becomes "He said ""hi""".
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString ArchiveCsv::line(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &text : fields)
        quoted << field(text);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString ArchiveCsv::dateText(const QDateTime &dateTime)
{
    // An invalid date gives an empty field, and the form keeps minutes but drops seconds.
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QStringList ArchiveCsv::fields(const ArchiveRecord &record)
{
    return {record.patient, record.doctor, dateText(record.dateTime), record.sector, record.code,
            record.lot,     record.path};
}

QByteArray ArchiveCsv::text(const QVector<ArchiveRecord> &records)
{
    QString all = line(header());
    for (const ArchiveRecord &record : records)
        all += line(fields(record));
    return all.toUtf8();
}

bool ArchiveCsv::write(QIODevice *device, const QVector<ArchiveRecord> &records)
{
    const QByteArray bytes = text(records);
    // True only if the device accepted every byte; a short write counts as failure.
    return device->write(bytes) == bytes.size();
}
