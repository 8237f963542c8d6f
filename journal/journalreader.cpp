/*
 * Replays a journal's bytes into a JournalSession: after the signature, each record framed by
 * JournalFormat::readRecord goes to JournalSession::apply, and reading stops at the first record
 * that is cut short, fails its check or does not fit what came before.
 */
#include "journal/journalreader.h"

#include "journal/journalformat.h"

#include <QFile>

JournalReader::Result JournalReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

JournalReader::Result JournalReader::parse(const QByteArray &data)
{
    Result result;
    const QByteArray &signature = JournalFormat::signature();
    if (!data.startsWith(signature))
        return result;
    result.readable = true;
    int offset = signature.size();
    quint8 type = 0;
    QByteArray payload;
    while (offset < data.size()) {
        const int size = JournalFormat::readRecord(data, offset, &type, &payload);
        if (size == 0 || !result.session.apply(type, payload))
            break;
        offset += size;
    }
    result.wholeBytes = offset;
    result.damaged = offset < data.size();
    return result;
}
