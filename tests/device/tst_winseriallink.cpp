// The Windows serial line on a COM port. Under Wine, scripts/test-windows maps
// a COM port to the meter simulator's pseudo-terminal and names it in
// VORNA_TEST_COM (with the simulator's command log in VORNA_TEST_COM_LOG);
// without them only the missing port is tried.
#include "device/framedecoder.h"
#include "device/winseriallink.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {
QString testPort()
{
    return qEnvironmentVariable("VORNA_TEST_COM");
}

// Wine leaves a COM port open to a second opener, where Windows refuses it.
bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Reads what arrives for the given time, through the event loop.
QByteArray readFor(WinSerialLink &link, int ms)
{
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QTest::qWait(20);
        char chunk[512];
        const qint64 count = link.read(chunk, sizeof chunk);
        if (count > 0)
            bytes.append(chunk, int(count));
    }
    return bytes;
}
} // namespace

class TstWinSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void aMissingPortDoesNotOpen_data();
    void aMissingPortDoesNotOpen();
    void framesArriveWithoutPolling();
    void writtenBytesReachTheMeter();
    void aPortInUseDoesNotOpenTwice();
    void discardedInputIsGone();
};

void TstWinSerialLink::aMissingPortDoesNotOpen_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("no such COM port") << QStringLiteral("\\\\.\\COM231");
    QTest::newRow("not a device") << QStringLiteral("\\\\.\\NoSuchDevice");
}

void TstWinSerialLink::aMissingPortDoesNotOpen()
{
    QFETCH(QString, port);
    WinSerialLink link;
    QVERIFY(!link.open(port));
    QVERIFY(!link.isOpen());
    QCOMPARE(link.openFailure(), PortFailure::Missing);
    QCOMPARE(link.bytesAvailable(), 0);
    char byte = 0;
    QCOMPARE(link.read(&byte, 1), -1);
}

void TstWinSerialLink::framesArriveWithoutPolling()
{
    if (testPort().isEmpty())
        QSKIP("no COM port mapped to the meter simulator");
    WinSerialLink link;
    QVERIFY(link.open(QStringLiteral("\\\\.\\") + testPort()));
    // The meter sends about a hundred 9-byte frames a second.
    const QByteArray bytes = readFor(link, 1000);
    QVERIFY2(bytes.size() >= 20 * FrameDecoder::frameSize,
             qPrintable(QString::number(bytes.size())));
    FrameDecoder frames;
    int complete = 0;
    for (int at = 0; at < bytes.size();) {
        const FrameDecoder::Result result =
            frames.decode(bytes.constData() + at, bytes.size() - at);
        at += result.taken;
        complete += result.reading ? 1 : 0;
    }
    QVERIFY(complete >= 20);
    link.close();
    QVERIFY(!link.isOpen());
}

void TstWinSerialLink::writtenBytesReachTheMeter()
{
    if (testPort().isEmpty())
        QSKIP("no COM port mapped to the meter simulator");
    WinSerialLink link;
    QVERIFY(link.open(QStringLiteral("\\\\.\\") + testPort()));
    QFile log(qEnvironmentVariable("VORNA_TEST_COM_LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const qint64 before = log.size();
    // A byte the meter knows no command for: the simulator logs it as such.
    link.writeByte(char(0x55));
    QTRY_VERIFY(QFile(log.fileName()).size() > before);
    log.seek(before);
    QVERIFY(log.readAll().contains("55"));
}

void TstWinSerialLink::aPortInUseDoesNotOpenTwice()
{
    if (testPort().isEmpty())
        QSKIP("no COM port mapped to the meter simulator");
    WinSerialLink first;
    QVERIFY(first.open(QStringLiteral("\\\\.\\") + testPort()));
    WinSerialLink second;
    const bool secondOpened = second.open(QStringLiteral("\\\\.\\") + testPort());
    if (secondOpened && underWine())
        QSKIP("Wine does not keep a COM port to its first opener");
    QVERIFY(!secondOpened);
    QCOMPARE(second.openFailure(), PortFailure::InUse);
    QCOMPARE(first.openFailure(), PortFailure::None);
    QVERIFY(first.isOpen());
}

void TstWinSerialLink::discardedInputIsGone()
{
    if (testPort().isEmpty())
        QSKIP("no COM port mapped to the meter simulator");
    WinSerialLink link;
    QVERIFY(link.open(QStringLiteral("\\\\.\\") + testPort()));
    QTRY_VERIFY(link.bytesAvailable() > 0);
    link.discardInput();
    QCOMPARE(link.bytesAvailable(), 0);
}

QTEST_MAIN(TstWinSerialLink)
#include "tst_winseriallink.moc"
