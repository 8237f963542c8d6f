#ifndef VORNA_TESTS_HELPERS_PRIVATESETTINGS_H
#define VORNA_TESTS_HELPERS_PRIVATESETTINGS_H

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "store/settingskeys.h"

// Points the program's settings store (user and system scope) at a temporary
// folder, so that tests never read or write the real settings. Create it
// before any QSettings object (for example as a member of the test object);
// the folder goes with it.
class PrivateSettings
{
public:
    PrivateSettings()
    {
        QCoreApplication::setOrganizationName(QString::fromLatin1(SettingsKeys::Organization));
        QCoreApplication::setApplicationName(QString::fromLatin1(SettingsKeys::Application));
#ifdef Q_OS_WIN
        // The registry has no private folder: tests keep an INI file there
        // too, as the program's store is on Linux.
        QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
        usePath(dir.path());
        // The program's data folder (the archive, the acquisition journal) is
        // private too.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    }

    QString path() const
    {
        return dir.path();
    }

    // Starts over with an empty store: the next window starts as on a first run.
    void reset()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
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
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, path);
            QSettings::setPath(format, QSettings::SystemScope, path + QStringLiteral("/system"));
        }
    }

    QTemporaryDir dir;
    int runs = 0;
};

#endif
