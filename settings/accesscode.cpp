/*
 * Turns access codes into storable records and checks typed codes against them, using
 * PBKDF2-HMAC-SHA256 built on Qt's SHA-256. HmacSha256 holds the key pads, and pbkdf2Sha256 drives
 * it block by block. Both create and matches derive their keys through pbkdf2Sha256. matches then
 * compares the result with the stored key through constantTimeEquals, and it refuses any record
 * that isValid rejects.
 */
#include "settings/accesscode.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

constexpr int kSha256BlockSize = 64;

// HMAC-SHA256 with the key pads prepared once, since PBKDF2 reuses one key
// for every iteration.
class HmacSha256
{
public:
    explicit HmacSha256(QByteArray key)
    {
        // HMAC hashes keys longer than the 64-byte block first and pads shorter ones with zero
        // bytes, so both pads are always exactly one block long.
        if (key.size() > kSha256BlockSize)
            key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key.append(QByteArray(kSha256BlockSize - key.size(), '\0'));
        innerPad = key;
        outerPad = key;
        for (int i = 0; i < kSha256BlockSize; ++i) {
            innerPad[i] = char(innerPad[i] ^ 0x36);
            outerPad[i] = char(outerPad[i] ^ 0x5c);
        }
    }

    QByteArray mac(const QByteArray &message)
    {
        // The two hash objects live as long as the HMAC and are reused, so each call must reset
        // them to drop the previous message.
        inner.reset();
        inner.addData(innerPad);
        inner.addData(message);
        outer.reset();
        outer.addData(outerPad);
        outer.addData(inner.result());
        return outer.result();
    }

private:
    QByteArray innerPad;
    QByteArray outerPad;
    QCryptographicHash inner{QCryptographicHash::Sha256};
    QCryptographicHash outer{QCryptographicHash::Sha256};
};

QByteArray blockIndex(quint32 index)
{
    QByteArray bytes(4, '\0');
    // The PBKDF2 block number goes in as four big-endian bytes; for example, block 1 becomes 00 00
    // 00 01.
    qToBigEndian(index, bytes.data());
    return bytes;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

} // namespace

AccessCode::AccessCode(const QByteArray &salt, const QByteArray &key, int iterations)
    : saltBytes(salt), keyBytes(key), iterationCount(iterations)
{
}

AccessCode AccessCode::create(const QString &code, int iterations)
{
    // A fresh salt for every record means the same code stored twice yields different keys.
    const QByteArray salt = randomBytes(kSaltLength);
    return AccessCode(salt, pbkdf2Sha256(code.toUtf8(), salt, iterations, kKeyLength), iterations);
}

bool AccessCode::isValid() const
{
    // The iteration bounds keep a damaged record from deriving with zero or huge counts; the key
    // must be exactly kKeyLength bytes.
    return !saltBytes.isEmpty() && keyBytes.size() == kKeyLength && iterationCount >= 1 &&
           iterationCount <= kMaxIterations;
}

bool AccessCode::matches(const QString &code) const
{
    if (!isValid())
        return false;
    const QByteArray derived = pbkdf2Sha256(code.toUtf8(), saltBytes, iterationCount, kKeyLength);
    return constantTimeEquals(derived, keyBytes);
}

QByteArray AccessCode::pbkdf2Sha256(const QByteArray &password, const QByteArray &salt,
                                    int iterations, int keyLength)
{
    HmacSha256 hmac(password);
    QByteArray derived;
    // Each block yields 32 bytes. For kKeyLength 32, only block 1 runs; a 40-byte key would run
    // blocks 1 and 2 and keep the first 40 of their 64 bytes.
    for (quint32 block = 1; derived.size() < keyLength; ++block) {
        QByteArray u = hmac.mac(salt + blockIndex(block));
        QByteArray t = u;
        // With an iteration count of 1 or less this loop is skipped, and the block is the first
        // MAC alone.
        for (int i = 1; i < iterations; ++i) {
            u = hmac.mac(u);
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived += t;
    }
    derived.truncate(keyLength);
    return derived;
}

bool AccessCode::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Only a length mismatch returns early; stored keys always have kKeyLength bytes.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Every byte's difference is ORed in, so the loop always runs the full length and the result
    // is zero only if all bytes agree.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
