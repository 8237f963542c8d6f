/*
 * Reads and writes the archive's entries in QSettings, all under one group named in SettingsKeys:
 * which database to use and which folders still wait for a catch-up. location() rebuilds an
 * ArchiveLocation from the stored entries and falls back to SQLite whenever the server entries are
 * not usable; setLocation() writes a location back in the same form. The pending-folder list is
 * read and replaced whole, so callers that share it across threads hold their own lock around a
 * read and the write that follows it.
 */
#include "archive/archivesettings.h"

#include "store/settingskeys.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString postgresKind = QStringLiteral("postgresql");
const QString sqliteKind = QStringLiteral("sqlite");

// Joins the group and the entry with a slash, the form QSettings reads as a group path: group G
// and entry N give "G/N".
QString key(const char *name)
{
    return QString::fromLatin1(SettingsKeys::ArchiveGroup) + QLatin1Char('/') +
           QString::fromLatin1(name);
}
} // namespace

QString ArchiveSettings::defaultSqlitePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("archive.sqlite"));
}

ArchiveLocation ArchiveSettings::location()
{
    const QSettings settings;
    if (settings.value(key(SettingsKeys::ArchiveKind)).toString() == postgresKind) {
        const QString host = settings.value(key(SettingsKeys::ArchiveHost)).toString();
        const QString database = settings.value(key(SettingsKeys::ArchiveDatabase)).toString();
        bool portOk = false;
        // A stored port that is not a number, or lies outside 1 to 65535 (say 0 or 70000), is
        // replaced by ArchiveLocation::defaultPostgresPort.
        int port = settings.value(key(SettingsKeys::ArchivePort)).toInt(&portOk);
        if (!portOk || port < 1 || port > 65535)
            port = ArchiveLocation::defaultPostgresPort;
        // A server without a host or a database falls through to the SQLite branch below, which
        // uses any stored file or else the default path.
        if (!host.isEmpty() && !database.isEmpty())
            return ArchiveLocation::postgres(
                host, port, database, settings.value(key(SettingsKeys::ArchiveUser)).toString());
    }
    const QString file = settings.value(key(SettingsKeys::ArchiveFile)).toString();
    return ArchiveLocation::sqlite(file.isEmpty() ? defaultSqlitePath() : file);
}

void ArchiveSettings::setLocation(const ArchiveLocation &location)
{
    QSettings settings;
    if (location.kind() == ArchiveLocation::Kind::PostgreSQL) {
        settings.setValue(key(SettingsKeys::ArchiveKind), postgresKind);
        settings.setValue(key(SettingsKeys::ArchiveHost), location.host());
        settings.setValue(key(SettingsKeys::ArchivePort), location.port());
        settings.setValue(key(SettingsKeys::ArchiveDatabase), location.database());
        settings.setValue(key(SettingsKeys::ArchiveUser), location.user());
        return;
    }
    settings.setValue(key(SettingsKeys::ArchiveKind), sqliteKind);
    // The default path is stored as an empty string, so each later read rebuilds it from
    // defaultSqlitePath().
    const QString path = location.path() == defaultSqlitePath() ? QString() : location.path();
    settings.setValue(key(SettingsKeys::ArchiveFile), path);
}

QStringList ArchiveSettings::pendingFolders()
{
    return QSettings().value(key(SettingsKeys::ArchivePending)).toStringList();
}

void ArchiveSettings::setPendingFolders(const QStringList &folders)
{
    QSettings settings;
    // An empty list removes the entry instead of storing an empty one; pendingFolders() then gets
    // an empty list back.
    if (folders.isEmpty())
        settings.remove(key(SettingsKeys::ArchivePending));
    else
        settings.setValue(key(SettingsKeys::ArchivePending), folders);
}
