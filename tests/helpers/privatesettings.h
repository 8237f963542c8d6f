#ifndef VORNA_TESTS_HELPERS_PRIVATESETTINGS_H
#define VORNA_TESTS_HELPERS_PRIVATESETTINGS_H

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/settingskeys.h"

// Points the program's per-user settings store at a temporary folder, so that
// tests never read or write the real user settings. Create it before any
// QSettings object.
class PrivateSettings
{
public:
    PrivateSettings()
    {
        QCoreApplication::setOrganizationName(QString::fromLatin1(SettingsKeys::Organization));
        QCoreApplication::setApplicationName(QString::fromLatin1(SettingsKeys::Application));
        // The per-user data folder too (the archive lives there): Qt's test one.
        QStandardPaths::setTestModeEnabled(true);
        usePath(dir.path());
    }

    // Starts over with an empty store.
    void reset()
    {
        QSettings settings;
        settings.clear();
    }

    // Continues with a copy of the store that this process has never read,
    // so that values come back as a new run of the program reads them (text
    // in an INI file) rather than from QSettings' in-process cache.
    bool reopen()
    {
        const QString current = QSettings().fileName();
        const QString folder = dir.filePath(QStringLiteral("run%1").arg(++runs));
        usePath(folder);
        const QString next = QSettings().fileName();
        QDir().mkpath(QFileInfo(next).absolutePath());
        QFile::remove(next);
        return !QFile::exists(current) || QFile::copy(current, next);
    }

    // Replaces the store with the given INI text, also read as a new run would.
    bool write(const QByteArray &iniText)
    {
        const QString folder = dir.filePath(QStringLiteral("run%1").arg(++runs));
        usePath(folder);
        const QString path = QSettings().fileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        return file.write(iniText) == iniText.size();
    }

private:
    static void usePath(const QString &path)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }

    QTemporaryDir dir;
    int runs = 0;
};

#endif
