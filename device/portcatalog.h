#ifndef VORNA_DEVICE_PORTCATALOG_H
#define VORNA_DEVICE_PORTCATALOG_H

#include <QList>
#include <QString>

// The serial ports present on this computer, as a user picks one: the name
// in the form it is stored in (PortName) and the system's description
// ("USB Serial Port", the adapter's maker), sorted by name.
struct PresentPort
{
    QString name;
    QString description;
};

namespace PortCatalog {
// Windows: the Ports class of SetupAPI, plus every COMn the system maps that
// SetupAPI does not list; Linux: Qt Serial Port's list.
QList<PresentPort> present();
// "COM5" on Windows for a stored "5"; elsewhere the stored name itself.
QString shownName(const QString &stored);
} // namespace PortCatalog

#endif
