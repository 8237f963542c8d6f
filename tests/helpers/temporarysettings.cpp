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
}

void TemporarySettings::clear()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
