#ifndef VORNA_JOURNAL_JOURNALFORMAT_H
#define VORNA_JOURNAL_JOURNALFORMAT_H

#include <QByteArray>
#include <QtGlobal>

// The journal file: an 8-byte signature, then records, each framed as
//   payload length (u32, little-endian) | type (u8) | payload | CRC-32 (u32)
// with the CRC taken over the type and the payload. A record cut short or
// with a wrong check ends the readable part of the file.
class JournalFormat
{
public:
    enum RecordType : quint8 {
        Session = 1,       // started (ms since the epoch, UTC)
        People = 2,        // doctor, patient
        ImplantAdded = 3,  // implant id
        ImplantClosed = 4, // implant id
        ImplantFields = 5, // implant id, then the fields (JournalImplant)
        ImplantCleared = 6,
        Samples = 7, // implant id, index of the first sample, count, times, torques
    };

    static const QByteArray &signature();
    static constexpr int headerSize = 4 + 1;
    static constexpr int trailerSize = 4;
    // Far above any real record (an hour of samples in one record is 2.9 MB);
    // a larger length can only be damage.
    static constexpr quint32 maxPayload = 64u << 20;

    // Appends one framed record to out.
    static void appendRecord(QByteArray &out, quint8 type, const QByteArray &payload);

    // Reads the record starting at offset. Returns its whole size, or 0 when
    // the bytes from offset on do not hold a whole, intact record.
    static int readRecord(const QByteArray &data, int offset, quint8 *type, QByteArray *payload);

    static quint32 crc32(const char *data, int size, quint32 crc = 0);
};

#endif
