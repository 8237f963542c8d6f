#include "temporarysettings.h"

#include <QCoreApplication>
#include <QSettings>

TemporarySettings::TemporarySettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("CorvaneTest"));
    QCoreApplication::setApplicationName(QStringLiteral("KestrionTest"));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, dir.path());
        QSettings::setPath(format, QSettings::SystemScope, dir.path() + QStringLiteral("/system"));
    }
    // The program's data folder (the acquisition journal) is private too.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
}

void TemporarySettings::clear()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
