#ifndef VORNA_DEVICE_PORTNAME_H
#define VORNA_DEVICE_PORTNAME_H

#include <QString>

// The one form in which a serial port is stored: what a user types, as
// Windows' Device Manager shows it ("COM5"), in lower case ("com5"), as the
// number alone ("5") or as the device-namespace name ("\\.\COM12"), comes
// down to the port's number; any other name (a Linux device such as
// "/dev/ttyUSB0") is kept as it is, without surrounding blanks.
namespace PortName {
QString normalized(const QString &typed);
}

#endif
