// A port typed in any of the ways a user knows it comes down to one stored
// form, and opens the same device.
#include "device/portcatalog.h"
#include "device/portname.h"
#include "device/vorna.h"

#include <QtTest>

class TestPortName : public QObject
{
    Q_OBJECT

private slots:
    void oneStoredForm_data();
    void oneStoredForm();
    void shownAsTheSystemNamesIt();
    void presentListsTheMappedPorts();
};

void TestPortName::oneStoredForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("number") << "5"
                            << "5";
    QTest::newRow("as Device Manager shows it") << "COM5"
                                                << "5";
    QTest::newRow("lower case") << "com5"
                                << "5";
    QTest::newRow("mixed case, blanks") << "  Com5 "
                                        << "5";
    QTest::newRow("blank after COM") << "COM 7"
                                     << "7";
    QTest::newRow("device namespace") << "\\\\.\\COM12"
                                      << "12";
    QTest::newRow("leading zero") << "COM05"
                                  << "5";
    QTest::newRow("Linux device") << "/dev/ttyUSB0"
                                  << "/dev/ttyUSB0";
    QTest::newRow("Linux device, blanks") << " /dev/ttyS1 "
                                          << "/dev/ttyS1";
    QTest::newRow("COM without a number") << "COM"
                                          << "COM";
    QTest::newRow("COM and letters") << "COMX"
                                     << "COMX";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPortName::oneStoredForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(PortName::normalized(typed), stored);
    // The device opens the same port whichever way it was given.
    QCOMPARE(Vorna::portName(typed), Vorna::portName(stored));
    Vorna vorna;
    vorna.setCom(typed);
    QCOMPARE(vorna.com(), stored);
}

void TestPortName::shownAsTheSystemNamesIt()
{
#ifdef Q_OS_WIN
    QCOMPARE(PortCatalog::shownName(QStringLiteral("5")), QStringLiteral("COM5"));
    QCOMPARE(Vorna::portName(QStringLiteral("COM5")), QStringLiteral("\\\\.\\COM5"));
#else
    QCOMPARE(PortCatalog::shownName(QStringLiteral("5")), QStringLiteral("5"));
#endif
    QCOMPARE(PortCatalog::shownName(QStringLiteral("/dev/ttyUSB0")),
             QStringLiteral("/dev/ttyUSB0"));
}

// The settings dialog's list holds every port the system maps, by the name a
// user knows. The Windows suites run under Wine with two COM ports mapped to
// pseudo-terminals and name them in VORNA_TEST_MAPPED_PORTS.
void TestPortName::presentListsTheMappedPorts()
{
    const QStringList mapped =
        qEnvironmentVariable("VORNA_TEST_MAPPED_PORTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (mapped.isEmpty())
        QSKIP("no ports mapped for this run (the Windows suites under Wine map two)");
    QStringList shown;
    for (const PresentPort &port : PortCatalog::present())
        shown << PortCatalog::shownName(port.name);
    for (const QString &name : mapped)
        QVERIFY2(shown.contains(name),
                 qPrintable(name + QStringLiteral(" not in: ") + shown.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestPortName)
#include "tst_portname.moc"
