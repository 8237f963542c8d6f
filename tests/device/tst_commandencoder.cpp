// The meter's commands as bytes: each command, values at the edges of what
// the two value bytes hold, and the set-point-and-gain sequence.
#include "device/commandencoder.h"

#include <QtTest>

#include <limits>

namespace {
// Bytes as two-digit upper-case hex joined by spaces, the form the tables use. The cast through
// unsigned char keeps a byte such as 0xFE from sign-extending into FFFFFFFE where char is signed.
QString hex(const MeterCommand &command)
{
    QStringList bytes;
    for (char byte : command.bytes)
        bytes << QString::asprintf("%02X", unsigned(static_cast<unsigned char>(byte)));
    return bytes.join(QLatin1Char(' '));
}

// Maps a row's command name to its encoder; any name not matched, "keep-alive" included, falls
// back to the keep-alive.
MeterCommand encode(const QString &name, double value)
{
    if (name == QLatin1String("gain"))
        return CommandEncoder::gain(value);
    if (name == QLatin1String("set point"))
        return CommandEncoder::setPoint(value);
    if (name == QLatin1String("zero"))
        return CommandEncoder::zero();
    if (name == QLatin1String("stop"))
        return CommandEncoder::stop();
    return CommandEncoder::keepAlive();
}
} // namespace

class TstCommandEncoder : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void setPointAndGain();
};

void TstCommandEncoder::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("bytePauseMs");

    // Every command is four bytes: the command byte, a 16-bit value low byte first, and 0x0D. Set
    // points go in tenths cut toward zero (35.5 is 355, 0x0163, so 63 01; 0.19 gives 1), gains in
    // thousandths with only the low 16 bits kept (70 is 70000, 0x11170, so 70 11; 65.536 wraps to
    // 00 00). Only the keep-alive asks for 25 ms between bytes; the rest ask for 100.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("keep-alive") << "keep-alive" << 0.0 << "FF 55 55 0D" << 25;
    QTest::newRow("zero") << "zero" << 0.0 << "FC 00 00 0D" << 100;
    QTest::newRow("stop") << "stop" << 0.0 << "FB 00 00 0D" << 100;
    QTest::newRow("set point 35.5") << "set point" << 35.5 << "FD 63 01 0D" << 100;
    QTest::newRow("set point 0") << "set point" << 0.0 << "FD 00 00 0D" << 100;
    QTest::newRow("set point 0.1") << "set point" << 0.1 << "FD 01 00 0D" << 100;
    QTest::newRow("set point 12.3") << "set point" << 12.3 << "FD 7B 00 0D" << 100;
    QTest::newRow("set point 150") << "set point" << 150.0 << "FD DC 05 0D" << 100;
    QTest::newRow("set point 0.19 cut") << "set point" << 0.19 << "FD 01 00 0D" << 100;
    // -0.1 is -1 tenth, which the two bytes carry as two's complement FF FF.
    QTest::newRow("set point -0.1") << "set point" << -0.1 << "FD FF FF 0D" << 100;
    QTest::newRow("gain 1.25") << "gain" << 1.25 << "FE E2 04 0D" << 100;
    QTest::newRow("gain 1") << "gain" << 1.0 << "FE E8 03 0D" << 100;
    QTest::newRow("gain 1.001 not cut to 1.000") << "gain" << 1.001 << "FE E9 03 0D" << 100;
    QTest::newRow("gain 65.535 fills 16 bits") << "gain" << 65.535 << "FE FF FF 0D" << 100;
    QTest::newRow("gain 65.536 wraps") << "gain" << 65.536 << "FE 00 00 0D" << 100;
    QTest::newRow("gain 70 keeps 16 bits") << "gain" << 70.0 << "FE 70 11 0D" << 100;
    // Neither NaN nor infinity has a value to encode; both come out as 00 00.
    QTest::newRow("gain not a number") << "gain" << qQNaN() << "FE 00 00 0D" << 100;
    QTest::newRow("gain infinite") << "gain" << inf << "FE 00 00 0D" << 100;
}

void TstCommandEncoder::commands()
{
    QFETCH(QString, command);
    QFETCH(double, value);
    QFETCH(QString, bytes);
    QFETCH(int, bytePauseMs);
    const MeterCommand encoded = encode(command, value);
    QCOMPARE(hex(encoded), bytes);
    QCOMPARE(encoded.bytePauseMs, bytePauseMs);
}

void TstCommandEncoder::setPointAndGain()
{
    QStringList bytes;
    // The first argument is the gain and the second the set point: the gain goes out first, then
    // the set point, then a keep-alive.
    for (const MeterCommand &command : CommandEncoder::setPointAndGain(1.25, 35.5))
        bytes << hex(command);
    QCOMPARE(bytes, (QStringList{"FE E2 04 0D", "FD 63 01 0D", "FF 55 55 0D"}));
}

QTEST_GUILESS_MAIN(TstCommandEncoder)
#include "tst_commandencoder.moc"
