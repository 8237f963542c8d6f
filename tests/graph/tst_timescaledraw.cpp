/*
 * Checks the plot's time-axis labels, which show seconds as whole minutes, a colon and two-digit
 * seconds, counted from the draw's base time and wrapped within one day. The data rows cover
 * truncation, wrapping in both directions and non-finite input. A row with empty expected text
 * checks only the label's shape.
 */
#include "graph/timescaledraw.h"

#include <QtTest>
#include <limits>

class TstTimeScaleDraw : public QObject
{
    Q_OBJECT

private slots:
    void label_data();
    void label();
    void labelFromOtherBase();
};

void TstTimeScaleDraw::label_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0:00";
    QTest::newRow("fraction truncated") << 5.9 << "0:05";
    QTest::newRow("just under a minute") << 59.99 << "0:59";
    QTest::newRow("one minute") << 60.0 << "1:00";
    QTest::newRow("minute and seconds") << 75.0 << "1:15";
    QTest::newRow("ten minutes") << 600.0 << "10:00";
    QTest::newRow("one hour, minutes unpadded") << 3600.0 << "60:00";
    QTest::newRow("one day wraps") << 86400.0 << "0:00";
    // Minus one second wraps to one second before a full day: 86399 s, which is 1439 minutes and
    // 59 seconds.
    QTest::newRow("negative wraps back a day") << -1.0 << "1439:59";
    // The empty expected text marks this row for the shape check below, since the exact minutes
    // are not fixed.
    QTest::newRow("huge stays in range") << 1e300 << QString();
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0:00";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0:00";
}

void TstTimeScaleDraw::label()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // With a midnight base, the label is the offset itself, so 75 s reads 1:15.
    const TimeScaleDraw draw(QTime(0, 0, 0, 0));
    const QString label = draw.label(seconds).text();
    if (text.isEmpty()) {
        // Only shape matters: minutes, colon, two-digit seconds.
        QVERIFY2(QRegularExpression("^\\d+:\\d\\d$").match(label).hasMatch(), qPrintable(label));
        return;
    }
    QCOMPARE(label, text);
}

void TstTimeScaleDraw::labelFromOtherBase()
{
    const TimeScaleDraw draw(QTime(23, 59, 0));
    // A 23:59 base plus 75 s crosses midnight, yet the label still reads 1:15, because it shows
    // the offset from the base rather than the clock time.
    QCOMPARE(draw.label(75).text(), QString("1:15"));
}

QTEST_MAIN(TstTimeScaleDraw)
#include "tst_timescaledraw.moc"
