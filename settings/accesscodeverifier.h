#ifndef VORNA_SETTINGS_ACCESSCODEVERIFIER_H
#define VORNA_SETTINGS_ACCESSCODEVERIFIER_H

#include "settings/accesscode.h"

#include <QString>

// Tells which access level a typed code opens. The codes of the two levels
// live in the settings store (group "security") as salted PBKDF2 keys; where
// a level has no valid stored record, the built-in default record applies,
// which opens the standard level with "7150" and the service level with "82905".
class AccessCodeVerifier
{
public:
    enum Level { NoLevel = -1, StandardLevel = 0, ServiceLevel = 1 };

    // Reads both levels' records from the settings store.
    AccessCodeVerifier();

    Level levelFor(const QString &code) const;

    static AccessCode storedCode(Level level);
    static AccessCode defaultCode(Level level);
    static void storeCode(Level level, const AccessCode &code);
    // Back to the built-in default code.
    static void removeCode(Level level);

private:
    AccessCode standardCode;
    AccessCode serviceCode;
};

#endif
