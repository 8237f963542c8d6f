/*
 * Reads the two levels' stored code records from QSettings under "security/standard" and
 * "security/service", and falls back to a built-in default record wherever the stored one fails
 * AccessCode::isValid. It also writes and removes those records. Records are read once, when a
 * verifier is constructed, so records stored later apply only to verifiers created after that.
 */
#include "settings/accesscodeverifier.h"

#include <QSettings>

namespace {

const QString kSecurityGroup = QStringLiteral("security");
const QString kStandardGroup = QStringLiteral("standard");
const QString kServiceGroup = QStringLiteral("service");
const QString kSaltKey = QStringLiteral("salt");
const QString kHashKey = QStringLiteral("hash");
const QString kIterationsKey = QStringLiteral("iterations");

// The factory codes, as salt and PBKDF2 key only.
constexpr int kFactoryIterations = 50000;
const char kStandardSalt[] = "a3a9a869e49b9844b6f1c149d463edc1";
const char kStandardHash[] = "66dd0bd756c66947ee4fd4f3ea1445250a48656b0e4a804e55a6bf9463c9522b";
const char kServiceSalt[] = "7b1368736a4c986646ccbeb65187eefa";
const char kServiceHash[] = "7d2c4b831288f73b62e9a7d61b4ad6fb69be10be01468abb8cfc4b34f3cf8870";

QString levelGroup(AccessCodeVerifier::Level level)
{
    // Any level other than ServiceLevel, NoLevel included, maps to the standard group.
    return kSecurityGroup + QLatin1Char('/') +
           (level == AccessCodeVerifier::ServiceLevel ? kServiceGroup : kStandardGroup);
}

} // namespace

AccessCodeVerifier::AccessCodeVerifier()
    : standardCode(storedCode(StandardLevel)), serviceCode(storedCode(ServiceLevel))
{
}

AccessCodeVerifier::Level AccessCodeVerifier::levelFor(const QString &code) const
{
    // Standard is tried first, so a code that matches both records opens the standard level. A
    // wrong code costs two full derivations.
    if (standardCode.matches(code))
        return StandardLevel;
    if (serviceCode.matches(code))
        return ServiceLevel;
    return NoLevel;
}

AccessCode AccessCodeVerifier::storedCode(Level level)
{
    QSettings settings;
    settings.beginGroup(levelGroup(level));
    // Salt and key are stored as hex text. A missing entry reads as empty bytes or iteration count
    // 0, which isValid rejects, so the default applies.
    const AccessCode stored(QByteArray::fromHex(settings.value(kSaltKey).toByteArray()),
                            QByteArray::fromHex(settings.value(kHashKey).toByteArray()),
                            settings.value(kIterationsKey).toInt());
    settings.endGroup();
    return stored.isValid() ? stored : defaultCode(level);
}

AccessCode AccessCodeVerifier::defaultCode(Level level)
{
    // The factory records hold only a hex-encoded salt and derived key, at kFactoryIterations.
    if (level == ServiceLevel)
        return AccessCode(QByteArray::fromHex(kServiceSalt), QByteArray::fromHex(kServiceHash),
                          kFactoryIterations);
    return AccessCode(QByteArray::fromHex(kStandardSalt), QByteArray::fromHex(kStandardHash),
                      kFactoryIterations);
}

void AccessCodeVerifier::storeCode(Level level, const AccessCode &code)
{
    QSettings settings;
    settings.beginGroup(levelGroup(level));
    // The bytes are written as Latin-1 hex strings, the form that storedCode decodes with fromHex.
    settings.setValue(kSaltKey, QString::fromLatin1(code.salt().toHex()));
    settings.setValue(kHashKey, QString::fromLatin1(code.key().toHex()));
    settings.setValue(kIterationsKey, code.iterations());
    settings.endGroup();
}

void AccessCodeVerifier::removeCode(Level level)
{
    QSettings settings;
    // Removing the whole group deletes salt, hash and iterations together, so the next storedCode
    // falls back to the built-in default.
    settings.remove(levelGroup(level));
}
