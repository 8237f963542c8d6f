#ifndef VORNA_ARCHIVE_ARCHIVESETTINGS_H
#define VORNA_ARCHIVE_ARCHIVESETTINGS_H

#include "archive/archivelocation.h"

#include <QStringList>

// The archive's entries in the per-user settings store: which database the
// program uses, and the folders to index once an unreachable archive is back.
class ArchiveSettings
{
public:
    // The stored choice; SQLite in the per-user data folder when nothing is
    // stored or the stored server is incomplete.
    static ArchiveLocation location();
    static void setLocation(const ArchiveLocation &location);
    // The embedded archive of this user: archive.sqlite in the data folder.
    static QString defaultSqlitePath();

    static QStringList pendingFolders();
    static void setPendingFolders(const QStringList &folders);
};

#endif
