#ifndef VORNA_DEVICE_PORTFAILURE_H
#define VORNA_DEVICE_PORTFAILURE_H

#include <QMetaType>

// Why the meter's port could not be opened, as the system told it: the port
// is not there (adapter unplugged, wrong name), another program holds it, the
// system refuses this user, or some other fault of the line.
enum class PortFailure { None, Missing, InUse, Refused, Other };

Q_DECLARE_METATYPE(PortFailure)

#endif
