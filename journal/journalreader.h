#ifndef VORNA_JOURNAL_JOURNALREADER_H
#define VORNA_JOURNAL_JOURNALREADER_H

#include "journal/journalsession.h"

#include <QString>

// Replays a journal file up to its last whole, intact record.
class JournalReader
{
public:
    struct Result
    {
        bool readable = false; // the file opened and began with the signature
        bool damaged = false;  // bytes after the last whole record were left out
        qint64 wholeBytes = 0; // the length of the readable part
        JournalSession session;
    };

    static Result read(const QString &path);
    static Result parse(const QByteArray &data);
};

#endif
