// The acquisition journal on its own: what it writes while implants change,
// what a damaged or cut file still gives back, when it ends, where journals
// are kept and set aside, and what happens on a full disk.
#include "helpers/privatesettings.h"
#include "journal/acquisitionjournal.h"
#include "journal/journalformat.h"
#include "journal/journallock.h"
#include "journal/journalreader.h"
#include "journal/journalrecovery.h"
#include "journal/journalstore.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot.h>

#include <memory>
#ifndef Q_OS_WIN
#include <sys/mount.h>
#endif

namespace {

// A few implants as the window holds them, of a session of Dr Rossi's with
// Ms Bianchi.
class Implants
{
public:
    // Holds one Acquisition whose implant list is what the journal watches; add and close change
    // that list the way the window would.
    Implants()
    {
        acquisition.setDoctor(QStringLiteral("Dr Rossi"));
        acquisition.setPatient(QStringLiteral("Bianchi"));
    }
    Implant *add() { return acquisition.append(); }
    void close(int index) { acquisition.remove(index); }
    const Acquisition &source() const { return acquisition; }
    const QList<Implant *> &list() const { return acquisition.implants(); }
    Acquisition acquisition;
};

// Appends count samples 0.02 s apart from t0, with torque 10 + (i mod 50) × 0.5: i = 0 gives 10,
// and i = 51 gives 10.5.
void acquire(Implant *implant, int count, double t0 = 0.0)
{
    for (int i = 0; i < count; ++i)
        implant->add(t0 + i * 0.02, 10.0 + (i % 50) * 0.5);
}

// Sets every field that compareImplant checks except the curve, which acquire fills.
void fill(Implant *implant, const QString &code)
{
    implant->code = code;
    implant->lot = code + QStringLiteral("-L");
    implant->sector = QStringLiteral("36");
    implant->reference = 35.5;
    implant->tolerance = 4.0;
    implant->color = QColor(12, 34, 56).rgba();
    implant->notes = QStringLiteral("first line\nsecond line");
    implant->dateTime = QDateTime(QDate(2026, 3, 4), QTime(10, 20));
}

// Checks a journal's implant field by field against the live one, curves included.
void compareImplant(const JournalImplant &read, const Implant &implant)
{
    QCOMPARE(read.code, implant.code);
    QCOMPARE(read.lot, implant.lot);
    QCOMPARE(read.sector, implant.sector);
    QCOMPARE(read.reference, implant.reference);
    QCOMPARE(read.tolerance, implant.tolerance);
    QCOMPARE(read.color, implant.color);
    QCOMPARE(read.notes, implant.notes);
    QCOMPARE(read.dateTime, implant.dateTime);
    QCOMPARE(read.times, implant.times);
    QCOMPARE(read.torques, implant.torques);
}

// Journals of this process are never offered; a copy under another
// process's name stands for one left behind by a killed program.
QString asIfLeftBehind(const QString &path)
{
    // Swaps the -p<digits>-<hex>.vjl tail for a fixed foreign process number and a zero token; an
    // empty result means the copy failed.
    QString other = path;
    other.replace(QRegularExpression(QStringLiteral("-p\\d+-[0-9a-f]+\\.vjl$")),
                  QStringLiteral("-p999999999-00000000.vjl"));
    if (!QFile::copy(path, other))
        return {};
    return other;
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsWhatChanges();
    void startsAtTheFirstUnsavedSampleAndEndsWhenNothingIsUnsaved();
    void endRemovesTheJournal();
    void cutOrDamagedTailKeepsTheWholeRecords_data();
    void cutOrDamagedTailKeepsTheWholeRecords();
    void flushesAtEveryTickAndSyncsAtMostOnceASecond();
    void abandonedJournalsLeaveOutLiveOnes();
    void aKilledOwnersJournalIsOfferedWhateverItsProcessNumber();
    void aLiveOwnerInAnotherProcessKeepsItsJournal();
    void setAsideJournalsExpireAfterThirtyDays();
    void recoveryNamesTheSessionAndRestoresIt();
    void fullDiskIsToldOnceAndTheAcquisitionGoesOn();

private:
    PrivateSettings settings;
    // This is replaced in init, so every test gets a fresh directory and the previous one is
    // removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> dir;
    // This is a subfolder of the per-test directory; it is not created here.
    QString journalDir() const { return dir->filePath(QStringLiteral("journal")); }
};

void TestJournal::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestJournal::recordsWhatChanges()
{
    Implants implants;
    Implant *first = implants.add();
    Implant *second = implants.add();
    Implant *third = implants.add();
    // Every tick below follows a batch of changes; the read-back at the end must match the
    // acquisition's final state.
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    fill(first, QStringLiteral("A1"));
    first->clearData();
    acquire(first, 120);
    journal.tick();
    QVERIFY(journal.isActive());

    // Changed fields, patient, a second curve, a closed implant, a curve
    // acquired again from the start.
    first->notes = QStringLiteral("changed");
    implants.acquisition.setPatient(QStringLiteral("Verdi"));
    fill(second, QStringLiteral("B2"));
    second->clearData();
    acquire(second, 30);
    journal.tick();
    fill(third, QStringLiteral("C3"));
    acquire(third, 5);
    journal.tick();
    // Closing the second implant moves the third to index 1, which is where the reader must put it
    // too.
    implants.close(1);
    first->clearData();
    // first is cleared and acquired again, so its 7 samples from 0.5 s replace the earlier 120.
    acquire(first, 7, 0.5);
    journal.tick();

    const JournalReader::Result read = JournalReader::read(journal.path());
    QVERIFY(read.readable);
    QVERIFY(!read.damaged);
    QCOMPARE(read.session.doctor, QStringLiteral("Dr Rossi"));
    QCOMPARE(read.session.patient, QStringLiteral("Verdi"));
    QVERIFY(read.session.started.isValid());
    QCOMPARE(read.session.implants.size(), 2);
    compareImplant(read.session.implants.at(0), *first);
    compareImplant(read.session.implants.at(1), *third);
    // The expected count is 12: 7 samples of first plus 5 of third, while the closed implant's 30
    // count for nothing.
    QCOMPARE(read.session.sampleCount(), first->times.size() + third->times.size());
}

void TestJournal::startsAtTheFirstUnsavedSampleAndEndsWhenNothingIsUnsaved()
{
    Implants implants;
    Implant *implant = implants.add();
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    fill(implant, QStringLiteral("A1"));
    // Filled fields with no samples must not make any journal file appear.
    journal.tick();
    QVERIFY2(!journal.isActive(), "fields alone start no journal");
    QVERIFY(QDir(journalDir()).entryList(QDir::Files).isEmpty());

    acquire(implant, 3);
    journal.tick();
    QVERIFY(journal.isActive());
    const QString path = journal.path();
    QVERIFY(QFile::exists(path));

    implant->unsaved = false; // what a successful save leaves
    // With nothing unsaved, the tick ends the journal and removes both its file and its .lock.
    journal.tick();
    QVERIFY(!journal.isActive());
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));

    acquire(implant, 3);
    journal.tick();
    QVERIFY2(journal.isActive(), "new samples after the save start a new journal");
}

void TestJournal::endRemovesTheJournal()
{
    Implants implants;
    acquire(implants.add(), 10);
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    journal.tick();
    const QString path = journal.path();
    QVERIFY(QFile::exists(path));
    // end() deletes the file; merely destroying the journal, as in the block below, does not.
    journal.end();
    QVERIFY(!QFile::exists(path));

    // A journal not ended stays when its owner goes.
    QString kept;
    {
        AcquisitionJournal other(JournalStore(journalDir()), implants.source());
        other.tick();
        kept = other.path();
    }
    QVERIFY(QFile::exists(kept));
    QVERIFY(JournalReader::read(kept).session.sampleCount() == 10);
}

void TestJournal::cutOrDamagedTailKeepsTheWholeRecords_data()
{
    // Each row cuts bytes off the end or flips one bit, and gives how many samples must still be
    // read.
    QTest::addColumn<int>("cutFromEnd");
    QTest::addColumn<bool>("flipByte");
    QTest::addColumn<int>("expectedSamples");
    // The journal: 40 samples in one record, then 25 more in a second one.
    QTest::newRow("whole") << 0 << false << 65;
    // Any damage to the second record drops all 25 of its samples and keeps the first record's 40.
    QTest::newRow("last byte of the check missing") << 1 << false << 40;
    QTest::newRow("half of the last record") << 200 << false << 40;
    // This cuts 417 bytes: the second record less the 4 bytes the row's name calls its length.
    QTest::newRow("only its length left") << 25 * 16 + 12 + 4 + 1 + 4 - 4 << false << 40;
    QTest::newRow("a byte of the last record changed") << 0 << true << 40;
}

void TestJournal::cutOrDamagedTailKeepsTheWholeRecords()
{
    QFETCH(int, cutFromEnd);
    QFETCH(bool, flipByte);
    QFETCH(int, expectedSamples);
    Implants implants;
    Implant *implant = implants.add();
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    acquire(implant, 40);
    journal.tick();
    acquire(implant, 25, 1.0);
    journal.tick();

    QFile file(journal.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.chop(cutFromEnd);
    if (flipByte)
        bytes[bytes.size() - 100] = char(bytes.at(bytes.size() - 100) ^ 0x40);

    // parse works on the bytes in memory, so the altered copy is never written back to the journal
    // file.
    const JournalReader::Result read = JournalReader::parse(bytes);
    QVERIFY(read.readable);
    // Every row except the whole one must be reported damaged, yet still be readable.
    QCOMPARE(read.damaged, cutFromEnd != 0 || flipByte);
    QCOMPARE(read.session.sampleCount(), expectedSamples);
    // The kept samples must be exactly the leading ones of the live curve.
    QCOMPARE(read.session.implants.at(0).times, implant->times.mid(0, expectedSamples));
}

void TestJournal::flushesAtEveryTickAndSyncsAtMostOnceASecond()
{
    JournalWriter writer;
    QString error;
    const QString path = dir->filePath(QStringLiteral("w.vjl"));
    QVERIFY(writer.open(path, &error));
    // The first flush already counts as one sync.
    QVERIFY(writer.flush(0, &error));
    QCOMPARE(writer.syncsRequested(), 1);
    for (qint64 now : {100, 500, 999}) {
        writer.append(JournalFormat::People, QByteArray("x"));
        QVERIFY(writer.flush(now, &error));
        // The file grows by 10 bytes per one-byte record on top of an 8-byte start, giving 18,
        // then 28, then 38 bytes.
        QCOMPARE(QFileInfo(path).size(), qint64(8 + (now == 100 ? 1 : now == 500 ? 2 : 3) * 10));
    }
    // There is no sync at 100, 500 or 999, because each is less than 1000 ms after the sync at 0.
    QCOMPARE(writer.syncsRequested(), 1);
    writer.append(JournalFormat::People, QByteArray("x"));
    // Here 1000 − 0 = 1000 ms: a full second has passed, so this flush syncs.
    QVERIFY(writer.flush(1000, &error));
    QCOMPARE(writer.syncsRequested(), 2);
    // Nothing has been appended since, so even 4 s later there is no further sync.
    QVERIFY2(writer.flush(5000, &error), "nothing new: no sync");
    QCOMPARE(writer.syncsRequested(), 2);
}

void TestJournal::abandonedJournalsLeaveOutLiveOnes()
{
    Implants implants;
    acquire(implants.add(), 10);
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    journal.tick();
    const JournalStore store(journalDir());
    QVERIFY2(store.abandonedJournals().isEmpty(), "this process's journal is its own");

    // A copy under a foreign process number, with no lock held on it, stands for what a killed
    // program leaves.
    const QString left = asIfLeftBehind(journal.path());
    QVERIFY(!left.isEmpty());
    QCOMPARE(store.abandonedJournals(), QStringList{left});

    // Locked by a program that is still running (here this one, under the
    // name of the journal's own lock): not abandoned.
    JournalLock held;
    // A lock held by this process on the copy's .lock file hides the copy; releasing the lock
    // shows it again.
    QVERIFY(held.tryLock(left + QStringLiteral(".lock")));
    QVERIFY(store.abandonedJournals().isEmpty());
    held.unlock();
    QCOMPARE(store.abandonedJournals(), QStringList{left});
}

// A killed program's process number can come back as the new program's (it
// always does under Wine): neither the journal's name nor a number written in
// its lock file may make the journal look owned.
void TestJournal::aKilledOwnersJournalIsOfferedWhateverItsProcessNumber()
{
    Implants implants;
    acquire(implants.add(), 10);
    QString left;
    {
        AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
        journal.tick();
        left = journal.path();
        // The journal as a killed program leaves it, under this process's
        // number: the file stays, nobody holds the lock.
        QVERIFY(QFile::copy(left, left + QStringLiteral(".kept")));
        journal.end();
    }
    // Its name: this process's number, another run's token.
    QString killed = left;
    // The captured group keeps the process number, and only the token after it changes.
    killed.replace(QRegularExpression(QStringLiteral("-p(\\d+)-[0-9a-f]+\\.vjl$")),
                   QStringLiteral("-p\\1-00000000.vjl"));
    QVERIFY(killed != left);
    QVERIFY(killed.contains(QStringLiteral("-p%1-").arg(QCoreApplication::applicationPid())));
    QVERIFY(QFile::rename(left + QStringLiteral(".kept"), killed));
    // A lock file as an older program wrote it, naming this process.
    QFile stale(killed + QStringLiteral(".lock"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The lock file even names this process, yet nobody holds the lock, so the journal must still
    // be offered.
    stale.write(QByteArray::number(QCoreApplication::applicationPid()) + "\nvorna\nhost\n");
    stale.close();

    QCOMPARE(JournalStore(journalDir()).abandonedJournals(), QStringList{killed});
}

// A real owner in another process, then the same owner killed.
void TestJournal::aLiveOwnerInAnotherProcessKeepsItsJournal()
{
    Implants implants;
    acquire(implants.add(), 10);
    AcquisitionJournal journal(JournalStore(journalDir()), implants.source());
    journal.tick();
    const QString left = asIfLeftBehind(journal.path());
    QVERIFY(!left.isEmpty());
    const JournalStore store(journalDir());

    QProcess owner;
    // The helper is started on the copy's .lock file; the loop reads its output until it contains
    // locked, or until 30 s pass with no output.
    owner.start(QStringLiteral(VORNA_LOCK_HOLDER), {left + QStringLiteral(".lock")});
    QVERIFY2(owner.waitForStarted(30000), qPrintable(owner.errorString()));
    QByteArray said;
    while (!said.contains("locked") && owner.waitForReadyRead(30000))
        said += owner.readAllStandardOutput();
    QVERIFY2(said.contains("locked"), said.constData());
    // While another process holds the lock, the copy does not count as abandoned.
    QVERIFY(store.abandonedJournals().isEmpty());

    // Killing the helper frees its lock, after which the copy is offered.
    owner.kill();
    QVERIFY(owner.waitForFinished(30000));
    QCOMPARE(store.abandonedJournals(), QStringList{left});
}

void TestJournal::setAsideJournalsExpireAfterThirtyDays()
{
    const JournalStore store(journalDir());
    QVERIFY(QDir().mkpath(journalDir()));
    const QStringList names{QStringLiteral("a-p1.vjl"), QStringLiteral("b-p2.vjl")};
    for (const QString &name : names) {
        QFile file(journalDir() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These 8 bytes alone are enough for the file to be set aside and expired.
        file.write("VRNJRNL1");
    }
    for (const QString &name : names)
        QVERIFY(store.setAside(journalDir() + QLatin1Char('/') + name));
    // Set-aside files leave the abandoned list and land in the aside directory.
    QVERIFY(store.abandonedJournals().isEmpty());
    QCOMPARE(QDir(store.asideDirectory()).entryList(QDir::Files).size(), 2);

    const QDateTime now = QDateTime::currentDateTime();
    // Files just made are not yet expired, even when measured 30 days from now.
    QCOMPARE(store.removeExpired(now.addDays(30)), 0);
    QFile old(store.asideDirectory() + QStringLiteral("/a-p1.vjl"));
    QVERIFY(old.open(QIODevice::ReadWrite));
    // Once backdated 31 days, the first file is the only one removeExpired(now) removes.
    QVERIFY(old.setFileTime(now.addDays(-31), QFileDevice::FileModificationTime));
    old.close();
    QCOMPARE(store.removeExpired(now), 1);
    QCOMPARE(QDir(store.asideDirectory()).entryList(QDir::Files),
             QStringList{QStringLiteral("b-p2.vjl")});
}

void TestJournal::recoveryNamesTheSessionAndRestoresIt()
{
    Implants before;
    Implant *a = before.add();
    Implant *b = before.add();
    fill(a, QStringLiteral("A1"));
    fill(b, QStringLiteral("B2"));
    // A different colour on b lets the restored order be checked by colour as well.
    b->color = QColor(Qt::red).rgba();
    a->clearData();
    acquire(a, 50);
    acquire(b, 20);
    QString left;
    {
        AcquisitionJournal journal(JournalStore(journalDir()), before.source());
        journal.tick();
        // The copy under a foreign process number stands for the killed session; end() removes
        // only this process's own file.
        left = asIfLeftBehind(journal.path());
        journal.end();
    }

    JournalRecovery recovery{JournalStore(journalDir())};
    QVERIFY(recovery.findAbandoned());
    QCOMPARE(recovery.journalPath(), left);
    const QString question = recovery.question();
    QVERIFY2(question.contains(QStringLiteral("Bianchi")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Impianti: 2")), qPrintable(question));
    // With 50 samples of a plus 20 of b, the question must say 70.
    QVERIFY2(question.contains(QStringLiteral("Campioni: %1").arg(a->times.size() + 20)),
             qPrintable(question));
    // The date as the window writes it.
    QVERIFY2(question.contains(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))),
             qPrintable(question));

    Implants after;
    // The first implant is supplied ready-made; further ones come through the callback, giving two
    // in all.
    JournalRecovery::restore(recovery.session(), after.add(), [&] { return after.add(); });
    QCOMPARE(after.list().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const Implant *was = before.list().at(i);
        const Implant *now = after.list().at(i);
        compareImplant(recovery.session().implants.at(i), *was);
        QCOMPARE(now->code, was->code);
        QCOMPARE(now->color, was->color);
        QCOMPARE(now->times, was->times);
        QCOMPARE(now->torques, was->torques);
        QCOMPARE(now->peak, was->peak);
        // Every restored implant must be marked unsaved.
        QVERIFY(now->unsaved);
    }

    // Setting the journal aside removes it from the folder, leaving nothing to offer.
    QVERIFY(recovery.setAside());
    QVERIFY(!QFile::exists(left));
    QVERIFY(JournalStore(journalDir()).abandonedJournals().isEmpty());
    QVERIFY(!JournalRecovery{JournalStore(journalDir())}.findAbandoned());
}

void TestJournal::fullDiskIsToldOnceAndTheAcquisitionGoesOn()
{
#ifdef Q_OS_WIN
    QSKIP("no small file system to fill on Windows: the full disk is tested on Linux");
#else
    const QString mountPoint = dir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    // Mounting a tmpfs needs privileges; without them the test is skipped rather than failed.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("a 64 KiB tmpfs cannot be mounted here (needs root): the full disk is not tested");
    // Detaches the mount on every exit from this scope, including a failed check's early return;
    // MNT_DETACH detaches even while files on the mount are still open.
    struct Unmount
    {
        QString path;
        ~Unmount() { ::umount2(QFile::encodeName(path).constData(), MNT_DETACH); }
    } unmount{mountPoint};

    Implants implants;
    Implant *implant = implants.add();
    AcquisitionJournal journal(JournalStore(mountPoint + QStringLiteral("/journal")),
                               implants.source());
    QSignalSpy told(&journal, &AcquisitionJournal::unavailable);
    // 16 bytes a sample: 64 KiB hold about 4000.
    for (int second = 0; second < 20; ++second) {
        acquire(implant, 500, second * 10.0);
        journal.tick();
    }
    // The failed writes must be reported once, not once per later tick.
    QCOMPARE(told.count(), 1);
    // The curve itself keeps all 10000 samples even though the journal stopped.
    QCOMPARE(implant->times.size(), 10000);

    // What reached the disk is a readable journal of whole records.
    const JournalReader::Result read = JournalReader::read(journal.path());
    QVERIFY(read.readable);
    // More than 1000 samples must have reached the disk before it filled.
    QVERIFY(read.session.sampleCount() > 1000);
    // Whatever reached the disk must be a leading part of the live curve.
    QCOMPARE(read.session.implants.at(0).times, implant->times.mid(0, read.session.sampleCount()));
    journal.end();
#endif
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
