/*
 * Sends every default QSettings of the test process, and Qt's standard paths, to throwaway
 * locations, and can wipe what has been stored there.
 */
#include "temporarysettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

TemporarySettings::TemporarySettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("CorvaneTest"));
    QCoreApplication::setApplicationName(QStringLiteral("KestrionTest"));
    // The per-user data folder too (the archive lives there): Qt's test one.
    QStandardPaths::setTestModeEnabled(true);
    // Both formats are redirected, so a QSettings opened in INI format cannot reach the user's
    // files either.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, dir.path());
        QSettings::setPath(format, QSettings::SystemScope, dir.path() + QStringLiteral("/system"));
    }
}

void TemporarySettings::clear()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
