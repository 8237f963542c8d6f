#ifndef VORNA_SETTINGS_ACCESSCODE_H
#define VORNA_SETTINGS_ACCESSCODE_H

#include <QByteArray>
#include <QString>

// One access code in the form that may be stored: a random salt and the
// PBKDF2-HMAC-SHA256 key derived from the code, with its iteration count.
// The code itself is never kept.
class AccessCode
{
public:
    static constexpr int kKeyLength = 32;
    static constexpr int kSaltLength = 16;
    static constexpr int kDefaultIterations = 50000;
    // Above this a stored record is taken as damaged: it would freeze the prompt.
    static constexpr int kMaxIterations = 10000000;

    AccessCode() = default;
    AccessCode(const QByteArray &salt, const QByteArray &key, int iterations);

    // A record for a new code with a fresh random salt.
    static AccessCode create(const QString &code, int iterations = kDefaultIterations);

    bool isValid() const;
    bool matches(const QString &code) const;

    QByteArray salt() const { return saltBytes; }
    QByteArray key() const { return keyBytes; }
    int iterations() const { return iterationCount; }

    static QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                   int iterations, int keyLength);
    // Takes the same time wherever the first difference lies.
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

private:
    QByteArray saltBytes;
    QByteArray keyBytes;
    int iterationCount = 0;
};

#endif
