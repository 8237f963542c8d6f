#ifndef VORNA_JOURNAL_ACQUISITIONJOURNAL_H
#define VORNA_JOURNAL_ACQUISITIONJOURNAL_H

#include "journal/journalimplant.h"
#include "journal/journalstore.h"
#include "journal/journalwriter.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class Acquisition;
class Implant;

// Keeps the acquisition on disk while it holds unsaved data. At every tick it
// compares the implants with what it has written and appends what changed:
// doctor and patient, implants added or closed, fields, and the new samples.
// It opens a journal when an implant first holds unsaved samples and ends it
// when nothing is unsaved any more (saved, cleared, a new acquisition) or
// when told to (the user discarded the data).
class AcquisitionJournal : public QObject
{
    Q_OBJECT

public:
    AcquisitionJournal(JournalStore store, const Acquisition &acquisition,
                       QObject *parent = nullptr);
    ~AcquisitionJournal() override;

    // Brings the journal up to date with the implants and hands it to the
    // system; the timer calls it every tickMs.
    void tick();
    // The user discarded the acquisition: the journal goes with it.
    void end();
    // The window closes after its data was saved or discarded: the journal
    // goes and no new one starts (the implants live on until the window is
    // destroyed).
    void finish();

    bool isActive() const { return writer.isOpen(); }
    QString path() const { return writer.isOpen() ? writer.path() : QString(); }

    // Reaching the disk at least this often, a kill loses under a second.
    static constexpr int tickMs = 500;

signals:
    // The journal cannot be written; told once per acquisition.
    void unavailable(const QString &reason);

private:
    struct Written
    {
        QPointer<Implant> implant;
        quint32 id = 0;
        quint64 generation = 0;
        int samples = 0;
        bool hasFields = false;
        JournalImplant fields;
    };

    bool begin();
    void writeChanges();
    void writeClosed();
    void writeImplant(Implant *implant);
    Written *written(const Implant *implant);
    void report(const QString &reason);

    JournalStore store;
    const Acquisition &acquisition;
    JournalWriter writer;
    QTimer timer;
    QElapsedTimer clock;
    std::vector<Written> writtenImplants;
    quint32 nextId = 1;
    QString writtenDoctor;
    QString writtenPatient;
    bool reported = false;
    bool finished = false;
};

#endif
