#ifndef VORNA_ARCHIVE_ARCHIVEINDEXER_H
#define VORNA_ARCHIVE_ARCHIVEINDEXER_H

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ArchiveDatabase;

// Puts acquisition files into the archive. A file is known by its path and
// the hash of its content: indexing it again updates its rows, an unchanged
// file is left alone, and a file found under a new path whose old path is
// gone is the same acquisition moved, not a new one.
//
// Several programs may index into one archive at once, the same files too:
// a file's row is written as an upsert on its path (the last content written
// wins) together with its implants in one transaction. A write that fails for
// a passing reason (a lock held too long, a deadlock, a dropped connection,
// which is opened again) is tried again a few times; a file that still fails
// is reported and the others go on.
class ArchiveIndexer
{
public:
    enum class Outcome { Indexed, Unchanged, Unreadable, Failed };

    struct Failure
    {
        QString path;
        QString reason;
    };

    struct Summary
    {
        int indexed = 0;
        int unchanged = 0;
        QStringList unreadable;
        // Files the archive still refused after the retries, with the reason.
        QVector<Failure> failed;
        // Files not tried because indexing stopped (see error).
        int untried = 0;
        // Why indexing stopped before the last file: the archive cannot be
        // reached any more, or stays locked for file after file. Empty when
        // every file was tried.
        QString error;
        int notIndexed() const { return failed.size() + untried; }
        bool ok() const { return error.isEmpty() && failed.isEmpty(); }
    };

    // Told before each new try: the (first) file of the write, the number of
    // the try about to start (2, 3, ...) and what went wrong with the last.
    using RetryObserver =
        std::function<void(const QString &path, int attempt, const QString &reason)>;

    // Files indexed one after the other with a transient failure each (after
    // their retries) before indexing stops: then the archive, not the files,
    // is the trouble.
    static constexpr int busyFilesBeforeStop = 3;

    explicit ArchiveIndexer(ArchiveDatabase &database);
    void setRetryObserver(RetryObserver observer) { retryObserver = std::move(observer); }

    Outcome indexFile(const QString &path, QString *error = nullptr);
    // Files, and the ".csv" files inside folders (below them too when
    // recursive). A name that is neither is counted as unreadable.
    Summary indexPaths(const QStringList &paths, bool recursive = true);

    // "in", "under" or "over" the band reference ± tolerance, or empty when
    // nothing was inserted (no sample above zero).
    static QString verdictOf(bool inserted, double peak, double reference, double tolerance);
    static QString contentHash(const QByteArray &content);
    static QString searchKey(const QString &name);

private:
    // What one write of some files did.
    struct Tally
    {
        int indexed = 0;
        int unchanged = 0;
        QStringList unreadable;
    };
    enum class Result { Written, Refused, Unreachable };

    Result write(const QStringList &files, int attempts, Tally *tally, QSqlError *error);
    bool writeOnce(const QStringList &files, Tally *tally, QSqlError *error);
    bool reconnectIfDropped(bool *dropped, QSqlError *error);
    int writeOneByOne(const QStringList &files, Summary *summary, int *busyInARow);
    static void count(const Tally &tally, Summary *summary);
    QStringList filesIn(const QString &folder, bool recursive) const;

    ArchiveDatabase &db;
    RetryObserver retryObserver;
};

#endif
