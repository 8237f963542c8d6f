#ifndef VORNA_JOURNAL_JOURNALSESSION_H
#define VORNA_JOURNAL_JOURNALSESSION_H

#include "journal/journalimplant.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Implant;

// What a journal holds once replayed: the session's doctor and patient and
// its open implants in tab order. Also builds and reads the record payloads,
// so that writer and reader share one definition of each record.
class JournalSession
{
public:
    QDateTime started;
    QString doctor;
    QString patient;
    QList<JournalImplant> implants;

    int sampleCount() const;
    bool isEmpty() const { return implants.isEmpty(); }

    // Applies one record; false when it does not fit what came before (the
    // journal is then read up to the record before it).
    bool apply(quint8 type, const QByteArray &payload);

    static QByteArray sessionPayload(const QDateTime &started);
    static QByteArray peoplePayload(const QString &doctor, const QString &patient);
    static QByteArray idPayload(quint32 id);
    static QByteArray fieldsPayload(const JournalImplant &implant);
    static QByteArray samplesPayload(quint32 id, const QVector<double> &times,
                                     const QVector<double> &torques, int first, int count);

    // The fields of an implant, as the journal records them.
    static JournalImplant fieldsOf(const Implant &source);
    // Puts a recorded implant's fields and samples into a fresh one, both marked unsaved.
    static void restoreInto(const JournalImplant &implant, Implant &target);

private:
    JournalImplant *find(quint32 id);
    bool applySamples(const QByteArray &payload);
    bool applyFields(const QByteArray &payload);
};

#endif
