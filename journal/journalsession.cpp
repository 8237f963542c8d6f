/*
 * Defines the byte layout of every record payload and replays records into the session's implants.
 * The build functions write through Writer and apply reads through Reader, both fixed to one
 * stream version and little-endian order, so a payload reads the same on any machine. apply keeps
 * the rules that make a replay sound: ids are unique, fields and samples only go to an implant
 * already added, and samples must extend the curve with no gap or overlap. fieldsOf and
 * restoreInto move values between an Implant and a JournalImplant.
 */
#include "journal/journalsession.h"

#include "journal/journalformat.h"
#include "model/implant.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {
constexpr int streamVersion = QDataStream::Qt_5_15;

// One fixed stream layout for every payload, whatever the Qt defaults.
class Writer : public QDataStream
{
public:
    explicit Writer(QByteArray *bytes) : QDataStream(bytes, QIODevice::WriteOnly)
    {
        setVersion(streamVersion);
        setByteOrder(QDataStream::LittleEndian);
    }
};

class Reader : public QDataStream
{
public:
    explicit Reader(const QByteArray &bytes) : QDataStream(bytes)
    {
        setVersion(streamVersion);
        setByteOrder(QDataStream::LittleEndian);
    }
};

// An invalid time is written as the lowest qint64, and fromMs turns exactly that value back into
// an invalid QDateTime, so a missing time survives the round trip.
qint64 toMs(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

QDateTime fromMs(qint64 ms)
{
    return ms == std::numeric_limits<qint64>::min() ? QDateTime()
                                                    : QDateTime::fromMSecsSinceEpoch(ms);
}

// Grows out by count times 8 bytes and writes each double little-endian straight into the array,
// outside the stream.
void appendDoubles(QByteArray &out, const double *values, int count)
{
    const int at = out.size();
    out.resize(at + count * 8);
    char *dest = out.data() + at;
    for (int i = 0; i < count; ++i)
        qToLittleEndian(values[i], dest + i * 8);
}
} // namespace

int JournalSession::sampleCount() const
{
    int count = 0;
    for (const JournalImplant &implant : implants)
        count += implant.times.size();
    return count;
}

QByteArray JournalSession::sessionPayload(const QDateTime &started)
{
    QByteArray bytes;
    Writer out(&bytes);
    out << toMs(started);
    return bytes;
}

QByteArray JournalSession::peoplePayload(const QString &doctor, const QString &patient)
{
    QByteArray bytes;
    Writer out(&bytes);
    out << doctor << patient;
    return bytes;
}

QByteArray JournalSession::idPayload(quint32 id)
{
    QByteArray bytes;
    Writer out(&bytes);
    out << id;
    return bytes;
}

QByteArray JournalSession::fieldsPayload(const JournalImplant &implant)
{
    QByteArray bytes;
    Writer out(&bytes);
    out << implant.id << implant.code << implant.lot << implant.sector << implant.reference
        << implant.tolerance << quint32(implant.color) << implant.notes << toMs(implant.dateTime)
        << implant.averageSum << qint32(implant.averageCount);
    return bytes;
}

// Layout: id, first and count as three quint32 (12 bytes), then count times, then count torques, 8
// bytes each; with count 3 that is 12 + 48 = 60 bytes. Values are read from index first of both
// vectors, so first + count must not exceed either size.
QByteArray JournalSession::samplesPayload(quint32 id, const QVector<double> &times,
                                          const QVector<double> &torques, int first, int count)
{
    QByteArray bytes;
    bytes.reserve(12 + count * 16);
    Writer out(&bytes);
    out << id << quint32(first) << quint32(count);
    appendDoubles(bytes, times.constData() + first, count);
    appendDoubles(bytes, torques.constData() + first, count);
    return bytes;
}

JournalImplant JournalSession::fieldsOf(const Implant &source)
{
    // The id stays 0 here; only the fields are copied.
    JournalImplant implant;
    implant.code = source.code;
    implant.lot = source.lot;
    implant.sector = source.sector;
    implant.reference = source.reference;
    implant.tolerance = source.tolerance;
    implant.color = source.color;
    implant.notes = source.notes;
    implant.dateTime = source.dateTime;
    implant.averageSum = source.averageSum;
    implant.averageCount = source.averageCount;
    return implant;
}

void JournalSession::restoreInto(const JournalImplant &implant, Implant &target)
{
    target.code = implant.code;
    target.lot = implant.lot;
    target.sector = implant.sector;
    target.reference = implant.reference;
    target.tolerance = implant.tolerance;
    target.color = implant.color;
    target.notes = implant.notes;
    target.dateTime = implant.dateTime;
    target.averageSum = implant.averageSum;
    target.averageCount = implant.averageCount;
    target.times = implant.times;
    target.torques = implant.torques;
    // The peak is the largest torque but never below zero: torques of -1 and -2 give 0, and no
    // samples give 0.
    target.peak =
        implant.torques.isEmpty()
            ? 0.0
            : std::max(0.0, *std::max_element(implant.torques.cbegin(), implant.torques.cend()));
    // Neither the samples nor the fields are in a file.
    target.unsaved = true;
    target.editsUnsaved = true;
}

JournalImplant *JournalSession::find(quint32 id)
{
    for (JournalImplant &implant : implants) {
        if (implant.id == id)
            return &implant;
    }
    return nullptr;
}

bool JournalSession::apply(quint8 type, const QByteArray &payload)
{
    Reader in(payload);
    switch (type) {
    // A record that does not read whole changes nothing.
    case JournalFormat::Session: {
        qint64 ms = 0;
        in >> ms;
        if (in.status() != QDataStream::Ok)
            return false;
        started = fromMs(ms);
        return true;
    }
    case JournalFormat::People: {
        QString readDoctor;
        QString readPatient;
        in >> readDoctor >> readPatient;
        if (in.status() != QDataStream::Ok)
            return false;
        doctor = readDoctor;
        patient = readPatient;
        return true;
    }
    case JournalFormat::ImplantAdded: {
        JournalImplant implant;
        in >> implant.id;
        // A second ImplantAdded for an id already present is refused, which keeps ids unique for
        // find.
        if (in.status() != QDataStream::Ok || find(implant.id))
            return false;
        implants.append(implant);
        return true;
    }
    case JournalFormat::ImplantClosed:
    case JournalFormat::ImplantCleared: {
        quint32 id = 0;
        in >> id;
        JournalImplant *implant = find(id);
        if (in.status() != QDataStream::Ok || !implant)
            return false;
        // Cleared drops the samples but keeps the implant and its fields; Closed removes the
        // implant from the list.
        if (type == JournalFormat::ImplantCleared) {
            implant->times.clear();
            implant->torques.clear();
        } else {
            for (int i = 0; i < implants.size(); ++i) {
                if (implants.at(i).id == id) {
                    implants.removeAt(i);
                    break;
                }
            }
        }
        return true;
    }
    case JournalFormat::ImplantFields:
        return applyFields(payload);
    case JournalFormat::Samples:
        return applySamples(payload);
    default:
        return false;
    }
}

bool JournalSession::applyFields(const QByteArray &payload)
{
    Reader in(payload);
    JournalImplant read;
    quint32 rgba = 0;
    qint64 ms = 0;
    qint32 averageCount = 0;
    in >> read.id >> read.code >> read.lot >> read.sector >> read.reference >> read.tolerance >>
        rgba >> read.notes >> ms >> read.averageSum >> averageCount;
    // The read order above must match fieldsPayload's write order field by field, including the
    // quint32 color and the qint32 count.
    JournalImplant *implant = find(read.id);
    if (in.status() != QDataStream::Ok || !implant)
        return false;
    read.color = rgba;
    read.dateTime = fromMs(ms);
    read.averageCount = averageCount;
    // The samples already gathered are carried over, so a fields record replaces the fields only
    // and keeps the curve.
    read.times = std::move(implant->times);
    read.torques = std::move(implant->torques);
    *implant = std::move(read);
    return true;
}

// Samples must continue the implant's curve exactly where it stands.
bool JournalSession::applySamples(const QByteArray &payload)
{
    Reader in(payload);
    quint32 id = 0;
    quint32 first = 0;
    quint32 count = 0;
    in >> id >> first >> count;
    JournalImplant *implant = find(id);
    // The payload must be exactly the 12-byte header plus 16 bytes per sample, so a count that
    // disagrees with the bytes present is refused before any value is read; first must equal the
    // samples already held, so with 5 samples only first 5 is accepted.
    const qint64 expected = 12 + qint64(count) * 16;
    if (in.status() != QDataStream::Ok || !implant || payload.size() != expected ||
        first != quint32(implant->times.size()))
        return false;
    const char *times = payload.constData() + 12;
    // Torques begin after all count times: for count 3, times sit at bytes 12 to 35 and torques at
    // 36 to 59.
    const char *torques = times + qint64(count) * 8;
    implant->times.reserve(implant->times.size() + int(count));
    implant->torques.reserve(implant->torques.size() + int(count));
    for (quint32 i = 0; i < count; ++i) {
        implant->times.append(qFromLittleEndian<double>(times + i * 8));
        implant->torques.append(qFromLittleEndian<double>(torques + i * 8));
    }
    return true;
}
