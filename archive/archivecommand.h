#ifndef VORNA_ARCHIVE_ARCHIVECOMMAND_H
#define VORNA_ARCHIVE_ARCHIVECOMMAND_H

#include <QCoreApplication>
#include <QStringList>

class QIODevice;

// The vorna-archive command line: index files and folders, recall a lot,
// find a patient. Output on out (CSV in UTF-8), messages on err, in the
// program's language; the CSV and the exit codes are the same in every language.
class ArchiveCommand
{
    Q_DECLARE_TR_FUNCTIONS(ArchiveCommand)

public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int wrongUsage = 2;
    // index went through, but the archive refused some files (each named on
    // err, their count in the summary line); the others are indexed.
    static constexpr int notAllIndexed = 3;

    // arguments without the program name; returns the exit code.
    static int run(const QStringList &arguments, QIODevice *out, QIODevice *err);
    static QString usage();
};

#endif
