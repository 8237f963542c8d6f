// The poll's frame recogniser, decoding, sample rules and silence watch.
#include "vornarig.h"

#include <QtTest>

#include <climits>

using Chunks = QList<QByteArray>;
using Raws = QVector<qint32>;

namespace {
// Torque frame (type 1) with raw 12345, which the rows expect to read back as load 12.345, the raw
// value divided by 1000.
const QByteArray load12345 = VornaRig::frame(1, 12345);
// Marks a poll in samples() that gets no bytes; INT_MIN clashes with no raw value the rows use.
const qint32 noFrame = INT_MIN;

// Filler of one repeated byte that the recogniser must skip without making up a frame from it.
QByteArray garbage(int size)
{
    return QByteArray(size, char(0xAA));
}

// Garbage made of marker and end bytes that never line up as a frame.
QByteArray nearFrames(int repeats)
{
    return QByteArray::fromHex("11220d").repeated(repeats);
}
} // namespace

class TstVornaDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void samples_data();
    void samples();
    void pausedTimeIsExcluded();
    void flushDropsInputAndExcludesItsTime();
    void zeroSentSurvivesClockRestart();
    void silenceWarnsOnce();
    void silenceNotCountedWhileCommandsGoOut();
    void unknownTypeIsSignOfLife();
    void closedPortIsNotWatched();
    void unpluggedPortWarnsOnce();
    void failedReadEndsPoll();
};

// Each row gives the bytes handed to successive polls and the events expected, each prefixed by
// the number of the poll that produced them.
void TstVornaDecoder::decoding_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<int>("polls");
    QTest::addColumn<QString>("events");

    const QByteArray splitHead = load12345.left(4);
    const QByteArray splitTail = load12345.mid(4);
    QTest::newRow("torque") << Chunks{load12345} << 1 << "1: load 12.345";
    QTest::newRow("split over polls") << Chunks{splitHead, splitTail} << 2 << "2: load 12.345";
    // Two frames arrive in one read, but one frame is decoded per poll, so the second one shows on
    // poll 2 and poll 3 is quiet.
    QTest::newRow("two frames in one read")
        << Chunks{load12345 + VornaRig::frame(1, -150)} << 3 << "1: load 12.345 | 2: load -0.15";
    QTest::newRow("garbage in front") << Chunks{garbage(20) + load12345} << 1 << "1: load 12.345";
    QTest::newRow("near frames in front")
        << Chunks{nearFrames(30) + load12345} << 1 << "1: load 12.345";
    // The first six bytes of a frame are followed by a whole frame; the recogniser must resync on
    // the second frame rather than join the two.
    QTest::newRow("truncated frame in front")
        << Chunks{load12345.left(6) + load12345} << 1 << "1: load 12.345";
    // Type 7 is unknown and yields no event, though unknownTypeIsSignOfLife shows that it still
    // counts as contact.
    QTest::newRow("unknown type") << Chunks{VornaRig::frame(7, 5000)} << 1 << "";
    // The rows agree with 300 minus raw/1000, cut toward zero: 299999 leaves 0.001 and 300500
    // leaves -0.5, both shown as 0, while 301000 gives -1.
    QTest::newRow("timeout 0") << Chunks{VornaRig::frame(3, 0)} << 1 << "1: tout 300";
    QTest::newRow("timeout 0.001 cut") << Chunks{VornaRig::frame(3, 299999)} << 1 << "1: tout 0";
    QTest::newRow("timeout -0.5 cut") << Chunks{VornaRig::frame(3, 300500)} << 1 << "1: tout 0";
    QTest::newRow("timeout -1") << Chunks{VornaRig::frame(3, 301000)} << 1 << "1: tout -1";
    QTest::newRow("battery 113") << Chunks{VornaRig::frame(2, 113)} << 1 << "1: batt 94";
    // Battery readings beyond the span are clamped to 0 or 100 rather than running past them, and
    // INT_MAX must not overflow.
    QTest::newRow("battery clamped low") << Chunks{VornaRig::frame(2, 102)} << 1 << "1: batt 0";
    QTest::newRow("battery clamped high") << Chunks{VornaRig::frame(2, 114)} << 1 << "1: batt 100";
    QTest::newRow("battery huge") << Chunks{VornaRig::frame(2, INT_MAX)} << 1 << "1: batt 100";
    // The reported level is a running mean. After 94, a reading that alone would give 0 only
    // lowers it to 92, which is about 94 minus 94/50.
    QTest::newRow("battery mean moves by a fiftieth")
        << Chunks{VornaRig::frame(2, 113), VornaRig::frame(2, 102)} << 2
        << "1: batt 94 | 2: batt 92";
    // These rows place the frame against the end of the decoder's read buffer: after a buffer of
    // nothing but garbage, ending exactly at its end, straddling it, and straddling it across two
    // polls.
    QTest::newRow("full buffer of garbage")
        << Chunks{garbage(600) + load12345} << 1 << "1: load 12.345";
    QTest::newRow("frame ends at buffer end")
        << Chunks{garbage(503) + load12345} << 1 << "1: load 12.345";
    QTest::newRow("frame across buffer end")
        << Chunks{garbage(508) + load12345} << 1 << "1: load 12.345";
    QTest::newRow("frame across buffer end and polls")
        << Chunks{garbage(510) + splitHead, splitTail} << 2 << "2: load 12.345";
    // 9000 bytes of near frames and then 5000 of filler, over two polls, must not delay the frame
    // in poll 3.
    QTest::newRow("endless garbage then a frame")
        << Chunks{nearFrames(3000), garbage(5000), load12345} << 3 << "3: load 12.345";
}

// Quiet polls are left out of the joined result, so an empty expectation means that no poll
// produced anything.
void TstVornaDecoder::decoding()
{
    QFETCH(Chunks, chunks);
    QFETCH(int, polls);
    QFETCH(QString, events);
    VornaRig rig;
    rig.openAndSettle();
    QStringList got;
    for (int i = 0; i < polls; ++i) {
        // QList::value past the end gives an empty array, so any poll beyond the row's chunks
        // reads nothing new.
        rig.pollWith(chunks.value(i));
        const QString polled = rig.takeEvents();
        if (!polled.isEmpty())
            got << QStringLiteral("%1: %2").arg(i + 1).arg(polled);
    }
    QCOMPARE(got.join(QStringLiteral(" | ")), events);
    // Decoding must never write to the link, so the trace stays empty.
    QCOMPARE(rig.takeTrace(), QString());
}

// Each raw value is one poll's torque frame. Traced from the rows, a datum comes on every second
// decoded load. It is stamped with the poll clock at 10 ms per poll and carries the load cut to a
// tenth: 12.345 gives 12.3 and 249.999 gives 249.9.
void TstVornaDecoder::samples_data()
{
    QTest::addColumn<Raws>("raws");
    QTest::addColumn<QString>("samples");

    QTest::newRow("12.345 gives 12.3") << Raws{12345, 12345} << "datum 0.02 12.3";
    QTest::newRow("one sample per two polls")
        << Raws{1000, 1000, 2000, 2000, 3000, 3000} << "datum 0.02 1; datum 0.04 2; datum 0.06 3";
    // With the second poll empty, the pair completes on poll 3 at 0.03 s. The 3000 on poll 4
    // starts a new pair and gives nothing.
    QTest::newRow("missing frame defers the sample")
        << Raws{1000, noFrame, 2000, 3000} << "datum 0.03 2";
    // The first zero sample goes out at 0.04. The later -150 pair is neither sent nor timed, so
    // the next 5 lands at 0.06, not 0.08.
    QTest::newRow("zero once, then time stands")
        << Raws{5000, 5000, -150, -150, -150, -150, 5000, 5000}
        << "datum 0.02 5; datum 0.04 0; datum 0.06 5";
    // 250 is out of range, so that pair is dropped and its time excluded, and the 5 after it lands
    // at 0.06.
    QTest::newRow("249.9 in, 250 out")
        << Raws{5000, 5000, 249999, 249999, 250000, 250000, 5000, 5000}
        << "datum 0.02 5; datum 0.04 249.9; datum 0.06 5";
    QTest::newRow("-10 out") << Raws{5000, 5000, -10000, -10000, 5000, 5000}
                             << "datum 0.02 5; datum 0.04 5";
    // Values down to -1.099 count as zero and are sent as 0. -1.1 is dropped and its 20 ms are not
    // counted, so the next sample is stamped 0.02.
    QTest::newRow("-1.0 still zero") << Raws{-1099, -1099} << "datum 0.02 0";
    QTest::newRow("-1.1 out") << Raws{-1100, -1100, 1000, 1000} << "datum 0.02 1";
}

void TstVornaDecoder::samples()
{
    QFETCH(Raws, raws);
    QFETCH(QString, samples);
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    // Starting acquisition may itself emit events; clearing them leaves only what the polls
    // produce.
    rig.events.clear();
    QStringList got;
    for (qint32 raw : raws) {
        rig.pollWith(raw == noFrame ? QByteArray() : VornaRig::frame(1, raw));
        for (const QString &event : qAsConst(rig.events)) {
            if (event.startsWith(QLatin1String("datum")))
                got << event;
        }
        rig.events.clear();
    }
    QCOMPARE(got.join(QStringLiteral("; ")), samples);
}

void TstVornaDecoder::pausedTimeIsExcluded()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    rig.pollWith(VornaRig::frame(1, 5000));
    rig.pollWith(VornaRig::frame(1, 5000));
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 5; load 5; datum 0.02 5"));
    rig.vorna->setPaused(true);
    for (int i = 0; i < 100; ++i)
        rig.pollWith(VornaRig::frame(1, 7000));
    // A hundred paused polls give no datum, and the next sample is stamped 0.04 rather than 1.04,
    // so paused time is not counted.
    QVERIFY(!rig.takeEvents().contains(QLatin1String("datum")));
    rig.vorna->setPaused(false);
    rig.pollWith(VornaRig::frame(1, 6000));
    rig.pollWith(VornaRig::frame(1, 6000));
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 6; load 6; datum 0.04 6"));
}

void TstVornaDecoder::flushDropsInputAndExcludesItsTime()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    rig.pollWith(VornaRig::frame(1, 5000));
    // This poll leaves an undecoded frame and the first five bytes of another in the input, and
    // flushInput must drop both.
    rig.pollWith(VornaRig::frame(1, 5000) + VornaRig::frame(1, 9000) + load12345.left(5));
    rig.takeEvents();
    // 500 ms pass before the flush; the later datum at 0.04 shows that this span is excluded as
    // well.
    rig.clock->advance(500);
    rig.vorna->flushInput();
    QCOMPARE(rig.link->pendingInput(), 0);
    // Without the dropped head these bytes make no frame, so only load 6 follows.
    rig.pollWith(load12345.mid(5));
    rig.pollWith(VornaRig::frame(1, 6000));
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 6; datum 0.04 6"));
}

void TstVornaDecoder::zeroSentSurvivesClockRestart()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    rig.pollWith(VornaRig::frame(1, 0));
    rig.pollWith(VornaRig::frame(1, 0));
    QVERIFY(rig.takeEvents().endsWith(QLatin1String("datum 0.02 0")));
    // After a restart the zero still counts as sent, so two more zero loads give no datum.
    rig.vorna->restartClock();
    rig.pollWith(VornaRig::frame(1, 0));
    rig.pollWith(VornaRig::frame(1, 0));
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 0; load 0"));
}

void TstVornaDecoder::silenceWarnsOnce()
{
    VornaRig rig;
    rig.openAndSettle();
    // Seventy-four quiet polls after settling are tolerated; the seventy-fifth warns.
    for (int i = 0; i < 74; ++i)
        rig.poll();
    QCOMPARE(rig.takeEvents(), QString());
    rig.poll();
    QCOMPARE(rig.takeEvents(), QStringLiteral("warn"));
    // After the warning the poll stops reading. The frame fed on the first of these 200 polls
    // stays on the link, and no second warning follows.
    for (int i = 0; i < 200; ++i)
        rig.pollWith(i == 0 ? load12345 : QByteArray());
    QCOMPARE(rig.takeEvents(), QString());
    // restartClock resumes reading, and the frame that was waiting is reported at once.
    rig.vorna->restartClock();
    rig.poll();
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 12.345"));
    // After a frame, 150 quiet polls pass without a warning and the 151st warns.
    for (int i = 0; i < 150; ++i)
        rig.poll();
    QCOMPARE(rig.takeEvents(), QString());
    rig.poll();
    QCOMPARE(rig.takeEvents(), QStringLiteral("warn"));
}

// The zero and its keep-alive are on the wire until 675 ms: the polls before
// that do not count towards the warning, those from 680 ms on do.
void TstVornaDecoder::silenceNotCountedWhileCommandsGoOut()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.pacer->advance(1000);
    // timeBase marks the pacer time at which sendZero starts, so the timeline's 675 is measured
    // from here.
    rig.timeBase = rig.pacer->nowMs();
    rig.vorna->sendZero();
    // None of these polls may warn, though they outnumber the 75 that warn after settling, because
    // the polls during the commands do not count.
    for (int i = 0; i < 141; ++i)
        rig.pollWith(QByteArray());
    QCOMPARE(rig.takeEvents(), QString());
    QVERIFY(rig.takeTimeline().endsWith(QLatin1String("0D@675")));
    rig.pollWith(QByteArray());
    QCOMPARE(rig.takeEvents(), QStringLiteral("warn"));
}

void TstVornaDecoder::unknownTypeIsSignOfLife()
{
    VornaRig rig;
    rig.openAndSettle();
    for (int i = 0; i < 73; ++i)
        rig.poll();
    // The unknown frame on the 74th poll, one before the warning would come, resets the watch as a
    // load does: 150 more quiet polls pass and the 151st warns.
    rig.pollWith(VornaRig::frame(7, 1));
    for (int i = 0; i < 150; ++i)
        rig.poll();
    QCOMPARE(rig.takeEvents(), QString());
    rig.poll();
    QCOMPARE(rig.takeEvents(), QStringLiteral("warn"));
}

void TstVornaDecoder::closedPortIsNotWatched()
{
    VornaRig rig;
    rig.openAndSettle();
    // openLink(false) closes the port. A closed port is not watched, so 500 polls raise no warning
    // and the only trace is the close.
    rig.vorna->openLink(false);
    for (int i = 0; i < 500; ++i)
        rig.poll();
    QCOMPARE(rig.takeEvents(), QString());
    QCOMPARE(rig.takeTrace(), QStringLiteral("close"));
}

void TstVornaDecoder::unpluggedPortWarnsOnce()
{
    VornaRig rig;
    rig.openAndSettle();
    rig.vorna->setAcquiring(true);
    rig.trace.clear();
    // Unplugging warns at once and closes the port, without waiting for the silence watch.
    rig.link->unplug();
    QCOMPARE(rig.takeEvents(), QStringLiteral("warn"));
    QVERIFY(!rig.vorna->isOpen());
    for (int i = 0; i < 3000; ++i)
        rig.poll();
    // closeLink on the port that is already closed writes nothing and warns no more.
    rig.vorna->closeLink();
    QCOMPARE(rig.takeEvents(), QString());
    // Nothing can go out: no stop and no pause before it.
    QCOMPARE(rig.takeTrace(), QStringLiteral("close"));
}

void TstVornaDecoder::failedReadEndsPoll()
{
    VornaRig rig;
    rig.openAndSettle();
    // Every read fails, and the poll must give up after its first failed read rather than retry.
    rig.link->failReads(1000);
    rig.pollWith(load12345);
    QCOMPARE(rig.link->readCalls(), 1);
    QCOMPARE(rig.takeEvents(), QString());
    rig.link->failReads(0);
    // The frame handed to the failed poll is still on the link and is decoded now.
    rig.poll();
    QCOMPARE(rig.takeEvents(), QStringLiteral("load 12.345"));
}

QTEST_GUILESS_MAIN(TstVornaDecoder)
#include "tst_vorna_decoder.moc"
