/*
 * Frames journal records and reads them back. Each record is a little-endian 32-bit payload
 * length, one type byte, the payload, and a CRC-32 over the type byte and payload. Reading rejects
 * any record that is short, oversized or fails its checksum.
 */
#include "journal/journalformat.h"

#include <QtEndian>

#include <array>

namespace {
std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

void appendU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

const QByteArray &JournalFormat::signature()
{
    static const QByteArray bytes("VRNJRNL1", 8);
    return bytes;
}

quint32 JournalFormat::crc32(const char *data, int size, quint32 crc)
{
    static const std::array<quint32, 256> table = makeCrcTable();
    // Inverting on entry and on exit lets a checksum be continued from an earlier result, as
    // appendRecord does with the type byte and then the payload.
    crc = ~crc;
    for (int i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void JournalFormat::appendRecord(QByteArray &out, quint8 type, const QByteArray &payload)
{
    appendU32(out, quint32(payload.size()));
    const char typeByte = char(type);
    out.append(typeByte);
    out.append(payload);
    const quint32 crc = crc32(payload.constData(), payload.size(), crc32(&typeByte, 1));
    appendU32(out, crc);
}

int JournalFormat::readRecord(const QByteArray &data, int offset, quint8 *type, QByteArray *payload)
{
    const qint64 left = qint64(data.size()) - offset;
    // 0 means both too little data and a damaged record, so a reader stops at the first record
    // that is incomplete or fails its checks.
    if (offset < 0 || left < headerSize + trailerSize)
        return 0;
    const char *at = data.constData() + offset;
    const quint32 length = qFromLittleEndian<quint32>(at);
    // The length is checked against maxPayload and the sum is taken in qint64, so a huge stored
    // length cannot overflow the bounds test.
    if (length > maxPayload || left < qint64(headerSize) + length + trailerSize)
        return 0;
    const char *body = at + headerSize;
    const quint32 stored = qFromLittleEndian<quint32>(body + length);
    if (crc32(body, int(length), crc32(at + 4, 1)) != stored)
        return 0;
    *type = quint8(at[4]);
    *payload = QByteArray(body, int(length));
    // The full record size is returned, which is the step from this record's offset to the next.
    return headerSize + int(length) + trailerSize;
}
