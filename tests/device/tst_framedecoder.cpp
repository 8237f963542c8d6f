// The frame decoder on its own: bytes in, readings out, whatever pieces the
// bytes come in and whatever stands between the frames.
#include "device/framedecoder.h"
#include "vornarig.h"

#include <QtTest>

#include <climits>

namespace {
const QByteArray load12345 = VornaRig::frame(1, 12345);

// "torque 12.345 12.3", "battery 94", "timeout 300", "other 5000".
QString describe(const MeterReading &reading)
{
    switch (reading.kind) {
    case MeterReading::Kind::Torque:
        return QStringLiteral("torque %1 %2")
            .arg(QString::number(reading.load, 'g', 12))
            .arg(QString::number(double(reading.sampleTorque), 'g', 7));
    case MeterReading::Kind::Battery:
        return QStringLiteral("battery %1").arg(reading.batteryPercent);
    case MeterReading::Kind::Timeout:
        return QStringLiteral("timeout %1").arg(reading.timeout);
    case MeterReading::Kind::Other:
        break;
    }
    return QStringLiteral("other %1").arg(reading.raw);
}

// Every reading of the bytes, in order, one call per frame as the poll makes them.
QStringList decodeAll(FrameDecoder &decoder, const QByteArray &bytes)
{
    QStringList readings;
    int at = 0;
    while (at < bytes.size()) {
        const FrameDecoder::Result result =
            decoder.decode(bytes.constData() + at, bytes.size() - at);
        // A count of zero would loop forever and one past the bytes given would read beyond them;
        // either way the whole result becomes a single "bad count" entry, so the comparison fails
        // with the number in view.
        if (result.taken <= 0 || result.taken > bytes.size() - at)
            return {QStringLiteral("bad count %1").arg(result.taken)};
        at += result.taken;
        // A call may take bytes and give no reading, as when it only adds them to the buffer.
        if (result.reading)
            readings << describe(*result.reading);
    }
    return readings;
}

// A copy of the frame with one byte replaced, for rows that spoil a single field.
QByteArray withByte(QByteArray frame, int offset, char byte)
{
    frame[offset] = byte;
    return frame;
}
} // namespace

class TstFrameDecoder : public QObject
{
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void splitFrame_data();
    void splitFrame();
    void byteByByte();
    void oneFramePerCall();
    void garbageBeforeAndBetween_data();
    void garbageBeforeAndBetween();
    void truncatedFrameThenGoodOne();
    void clearDropsTheFrameBegun();
    void batteryMean();
};

void TstFrameDecoder::frames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reading");

    // Frames are nine bytes: type, the markers 11 22, a little-endian 32-bit value, one byte the
    // decoder ignores, and 0x0D. Torque divides the value by 1000 for the load and cuts it toward
    // zero at tenths for the sample torque, which as a float prints INT_MAX as 2147484.
    QTest::newRow("torque") << load12345 << "torque 12.345 12.3";
    QTest::newRow("torque zero") << VornaRig::frame(1, 0) << "torque 0 0";
    QTest::newRow("torque -0.15 cut toward zero")
        << VornaRig::frame(1, -150) << "torque -0.15 -0.1";
    QTest::newRow("torque 249.999") << VornaRig::frame(1, 249999) << "torque 249.999 249.9";
    QTest::newRow("torque largest") << VornaRig::frame(1, INT_MAX) << "torque 2147483.647 2147484";
    QTest::newRow("torque smallest")
        << VornaRig::frame(1, INT_MIN) << "torque -2147483.648 -2147484";
    // 01 02 03 04 read low byte first is 0x04030201, 67305985, so a load of 67305.985.
    QTest::newRow("value little-endian")
        << QByteArray::fromHex("01112201020304000d") << "torque 67305.985 67305.9";
    // Battery levels are clamped to 0..100: 102 already reads 0 and 114 already reads 100, and the
    // int limits stay within the range.
    QTest::newRow("battery 113") << VornaRig::frame(2, 113) << "battery 94";
    QTest::newRow("battery clamped low") << VornaRig::frame(2, 102) << "battery 0";
    QTest::newRow("battery clamped high") << VornaRig::frame(2, 114) << "battery 100";
    QTest::newRow("battery largest") << VornaRig::frame(2, INT_MAX) << "battery 100";
    QTest::newRow("battery smallest") << VornaRig::frame(2, INT_MIN) << "battery 0";
    // Timeout is 300 less the value in thousandths, cut toward zero: 299999 leaves 0.001 and
    // 300500 leaves -0.5, both 0, and INT_MIN gives 300 + 2147483.648, cut to 2147783.
    QTest::newRow("timeout 0") << VornaRig::frame(3, 0) << "timeout 300";
    QTest::newRow("timeout 0.001 cut") << VornaRig::frame(3, 299999) << "timeout 0";
    QTest::newRow("timeout -0.5 cut") << VornaRig::frame(3, 300500) << "timeout 0";
    QTest::newRow("timeout -1") << VornaRig::frame(3, 301000) << "timeout -1";
    QTest::newRow("timeout smallest") << VornaRig::frame(3, INT_MIN) << "timeout 2147783";
    // Any type but 1, 2 and 3 gives the raw value; a type byte equal to the end byte 0x0D does not
    // upset the framing.
    QTest::newRow("type 0") << VornaRig::frame(0, 5) << "other 5";
    QTest::newRow("type 4") << VornaRig::frame(4, 6) << "other 6";
    QTest::newRow("type 7") << VornaRig::frame(7, 5000) << "other 5000";
    QTest::newRow("type 255") << VornaRig::frame(255, -1) << "other -1";
    QTest::newRow("offset 7 not examined")
        << withByte(load12345, 7, char(0xEE)) << "torque 12.345 12.3";
    QTest::newRow("type byte 0D") << VornaRig::frame(0x0D, 1) << "other 1";
    // Rows with no reading expect every byte still held in the decoder; frames() checks fill()
    // against the byte count.
    QTest::newRow("first marker wrong") << withByte(load12345, 1, 0x12) << "";
    QTest::newRow("second marker wrong") << withByte(load12345, 2, 0x21) << "";
    QTest::newRow("markers swapped") << withByte(withByte(load12345, 1, 0x22), 2, 0x11) << "";
    QTest::newRow("end wrong") << withByte(load12345, 8, 0x0A) << "";
    QTest::newRow("one byte short") << load12345.left(8) << "";
}

void TstFrameDecoder::frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reading);
    FrameDecoder decoder;
    QCOMPARE(decodeAll(decoder, bytes).join(QStringLiteral("; ")), reading);
    // After a reading the decoder holds nothing; without one it holds all it was given.
    QCOMPARE(decoder.fill(), reading.isEmpty() ? bytes.size() : 0);
}

void TstFrameDecoder::splitFrame_data()
{
    QTest::addColumn<int>("cut");
    // One row for each cut point inside a frame, 1 through frameSize - 1.
    for (int cut = 1; cut < FrameDecoder::frameSize; ++cut)
        QTest::addRow("after byte %d", cut) << cut;
}

void TstFrameDecoder::splitFrame()
{
    QFETCH(int, cut);
    FrameDecoder decoder;
    // The first piece gives nothing and stays buffered; the rest completes exactly that frame.
    QCOMPARE(decodeAll(decoder, load12345.left(cut)), QStringList());
    QCOMPARE(decoder.fill(), cut);
    QCOMPARE(decodeAll(decoder, load12345.mid(cut)), QStringList{"torque 12.345 12.3"});
}

void TstFrameDecoder::byteByByte()
{
    FrameDecoder decoder;
    const QByteArray stream = load12345 + VornaRig::frame(2, 113);
    QStringList readings;
    for (int i = 0; i < stream.size(); ++i) {
        const FrameDecoder::Result result = decoder.decode(stream.constData() + i, 1);
        QCOMPARE(result.taken, 1);
        // With one byte per call every byte is taken at once, and a reading comes only with a
        // frame's last byte, offsets 8 and 17 of the two nine-byte frames.
        QCOMPARE(bool(result.reading), i == 8 || i == 17);
        if (result.reading)
            readings << describe(*result.reading);
    }
    QCOMPARE(readings, (QStringList{"torque 12.345 12.3", "battery 94"}));
}

// The bytes after a frame are left for the next call.
void TstFrameDecoder::oneFramePerCall()
{
    FrameDecoder decoder;
    const QByteArray stream = QByteArray(3, char(0xAA)) + load12345 + VornaRig::frame(3, 0);
    FrameDecoder::Result result = decoder.decode(stream.constData(), stream.size());
    // 12 is the three junk bytes plus the nine of the frame; the timeout frame behind it is left
    // for the next call, which takes its 9.
    QCOMPARE(result.taken, 12);
    QVERIFY(result.reading);
    QCOMPARE(describe(*result.reading), QStringLiteral("torque 12.345 12.3"));
    result = decoder.decode(stream.constData() + 12, stream.size() - 12);
    QCOMPARE(result.taken, 9);
    QVERIFY(result.reading);
    QCOMPARE(describe(*result.reading), QStringLiteral("timeout 300"));
}

void TstFrameDecoder::garbageBeforeAndBetween_data()
{
    QTest::addColumn<QByteArray>("garbage");

    // Junk made of the bytes a frame starts and ends with, or of a frame's tail, must not be taken
    // for a frame; the capacity rows put the real frame at, or across, the end of the decoder's
    // buffer, and the last overflows it many times over.
    QTest::newRow("one byte") << QByteArray(1, char(0xAA));
    QTest::newRow("end bytes") << QByteArray(20, char(0x0D));
    QTest::newRow("markers and ends") << QByteArray::fromHex("11220d").repeated(30);
    QTest::newRow("a frame's tail") << load12345.mid(3);
    QTest::newRow("fills the buffer") << QByteArray(FrameDecoder::capacity, char(0xAA));
    QTest::newRow("frame ends at buffer end")
        << QByteArray(FrameDecoder::capacity - FrameDecoder::frameSize, char(0xAA));
    QTest::newRow("frame across buffer end") << QByteArray(FrameDecoder::capacity - 4, char(0xAA));
    QTest::newRow("many buffers") << QByteArray::fromHex("11220d").repeated(3000);
}

void TstFrameDecoder::garbageBeforeAndBetween()
{
    QFETCH(QByteArray, garbage);
    FrameDecoder decoder;
    const QByteArray stream = garbage + load12345 + garbage + VornaRig::frame(2, 113) + garbage;
    QCOMPARE(decodeAll(decoder, stream), (QStringList{"torque 12.345 12.3", "battery 94"}));
    // The same stream in pieces of 7 bytes.
    FrameDecoder pieces;
    QStringList readings;
    for (int at = 0; at < stream.size(); at += 7)
        readings += decodeAll(pieces, stream.mid(at, 7));
    QCOMPARE(readings, (QStringList{"torque 12.345 12.3", "battery 94"}));
}

void TstFrameDecoder::truncatedFrameThenGoodOne()
{
    const QByteArray good = VornaRig::frame(1, 5000);
    // Each length of broken frame before a good one: the good frame, 5000 read as load 5 and
    // sample torque 5, must still be found after the partial one.
    for (int kept = 1; kept < FrameDecoder::frameSize; ++kept) {
        FrameDecoder decoder;
        QCOMPARE(decodeAll(decoder, load12345.left(kept) + good), QStringList{"torque 5 5"});
    }
}

// A gap in the stream: the frame begun before it does not join the bytes after it.
void TstFrameDecoder::clearDropsTheFrameBegun()
{
    FrameDecoder decoder;
    // Five bytes of a frame are left waiting; clear() must drop them so the last four do not
    // complete it, while a whole frame after still decodes.
    decodeAll(decoder, load12345.left(5));
    decoder.clear();
    QCOMPARE(decoder.fill(), 0);
    QCOMPARE(decodeAll(decoder, load12345.mid(5)), QStringList());
    QCOMPARE(decodeAll(decoder, load12345), QStringList{"torque 12.345 12.3"});
}

// The level is the mean of the last 50 readings, seeded by the first after a restart.
void TstFrameDecoder::batteryMean()
{
    // Without a restart the mean of 113 and 102 reads 92, not the 0 that 102 reads alone.
    FrameDecoder decoder;
    QCOMPARE(decodeAll(decoder, VornaRig::frame(2, 113) + VornaRig::frame(2, 102)),
             (QStringList{"battery 94", "battery 92"}));
    // After the restart the first reading seeds the mean by itself, so 102 alone reads 0.
    decoder.restartBatteryMean();
    QCOMPARE(decodeAll(decoder, VornaRig::frame(2, 102)), QStringList{"battery 0"});
    // Halfway from 3.59 V to 3.98 V after 25 readings; all of the way after 50.
    const QStringList readings = decodeAll(decoder, VornaRig::frame(2, 113).repeated(50));
    // value(24) is the 25th reading; value() gives an empty string if fewer came, so the
    // comparison fails instead of reading out of range.
    QCOMPARE(readings.value(24), QStringLiteral("battery 46"));
    QCOMPARE(readings.value(49), QStringLiteral("battery 94"));
}

QTEST_GUILESS_MAIN(TstFrameDecoder)
#include "tst_framedecoder.moc"
