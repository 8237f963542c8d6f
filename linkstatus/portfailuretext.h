#ifndef VORNA_LINKSTATUS_PORTFAILURETEXT_H
#define VORNA_LINKSTATUS_PORTFAILURETEXT_H

#include "device/portfailure.h"

#include <QCoreApplication>
#include <QString>

// Why the meter's port does not open, in the user's words: the strip of a
// lost meter and the settings dialog say it the same way.
class PortFailureText
{
    Q_DECLARE_TR_FUNCTIONS(PortFailureText)

public:
    // One sentence naming the port as the user knows it ("COM5"); empty for
    // a port that opened.
    static QString of(const QString &storedCom, PortFailure failure);
};

#endif
