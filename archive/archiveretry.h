#ifndef VORNA_ARCHIVE_ARCHIVERETRY_H
#define VORNA_ARCHIVE_ARCHIVERETRY_H

#include <QSqlError>
#include <QString>

// When trying the archive again can help. Several rooms write to one archive
// at once: a writer that waited too long for another's lock, lost a deadlock
// or a serialization check, or lost its connection, gets it right on a
// second try; anything else the database refused it will refuse again.
class ArchiveRetry
{
public:
    enum class Kind { Permanent, Transient };

    // Tries in all, the first one included.
    static constexpr int attempts = 4;

    static Kind kindOf(const QSqlError &error);
    static bool isTransient(const QSqlError &error) { return kindOf(error) == Kind::Transient; }
    // The wait before retry number retry (1, 2, ...): 50, 100, 200 ms. The
    // same every time, so that runs are repeatable.
    static int pauseMs(int retry);
    static void pause(int retry);
    // The error as one line of text.
    static QString describe(const QSqlError &error);
};

#endif
