#ifndef VORNA_ARCHIVE_ARCHIVEINDEXER_H
#define VORNA_ARCHIVE_ARCHIVEINDEXER_H

#include <QString>
#include <QStringList>

class ArchiveDatabase;

// Puts acquisition files into the archive. A file is known by its path and
// the hash of its content: indexing it again updates its rows, an unchanged
// file is left alone, and a file found under a new path whose old path is
// gone is the same acquisition moved, not a new one.
class ArchiveIndexer
{
public:
    enum class Outcome { Indexed, Unchanged, Unreadable, Failed };

    struct Summary
    {
        int indexed = 0;
        int unchanged = 0;
        QStringList unreadable;
        // Set when the database failed; indexing stopped there.
        QString error;
        bool ok() const { return error.isEmpty(); }
    };

    explicit ArchiveIndexer(ArchiveDatabase &database);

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
    Outcome store(const QString &path, QString *error);
    QStringList filesIn(const QString &folder, bool recursive) const;

    ArchiveDatabase &db;
};

#endif
