// An implant's data on its own: the values of a new implant, the peak, the
// cleared samples and the running average. What a plot makes of them is
// tests/graph's.
#include "model/implant.h"

#include <QColor>
#include <QSignalSpy>
#include <QtTest>

class TstImplant : public QObject
{
    Q_OBJECT

private slots:
    void newImplantValues();
    void peakRule();
    void clearDataLeavesOneSample();
    void averageSequence();
    void pickedAverageIsAnEdit_data();
    void pickedAverageIsAnEdit();
};

void TstImplant::newImplantValues()
{
    Implant implant;
    QCOMPARE(implant.dateTime, QDateTime(QDate::currentDate(), QTime(0, 0)));
    QVERIFY(!implant.code.isNull() && implant.code.isEmpty());
    QVERIFY(!implant.notes.isNull() && !implant.lot.isNull() && !implant.sector.isNull());
    QCOMPARE(implant.reference, 50.0);
    QCOMPARE(implant.tolerance, 5.0);
    QCOMPARE(QColor::fromRgba(implant.color), QColor(Qt::black));
}

void TstImplant::peakRule()
{
    Implant implant;
    QSignalSpy spy(&implant, &Implant::peakChanged);
    implant.clearData();
    implant.add(0.1, -3.0);
    implant.add(0.2, 10.0);
    implant.add(0.3, 10.0);
    implant.add(0.4, 7.0);
    implant.add(0.5, 12.5);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toDouble(), 0.0);
    QCOMPARE(spy.at(1).at(0).toDouble(), 10.0);
    QCOMPARE(spy.at(2).at(0).toDouble(), 12.5);
    QCOMPARE(implant.peak, 12.5);
    QVERIFY(implant.unsaved);
}

void TstImplant::clearDataLeavesOneSample()
{
    Implant implant;
    implant.add(1.0, 20.0);
    implant.add(2.0, 30.0);
    implant.averageSum = 7.0;
    implant.averageCount = 1;
    QSignalSpy spy(&implant, &Implant::peakChanged);
    implant.clearData();
    QCOMPARE(implant.times, QVector<double>{0.0});
    QCOMPARE(implant.torques, QVector<double>{0.0});
    QCOMPARE(implant.peak, 0.0);
    QVERIFY(!implant.unsaved);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(implant.averageSum, 7.0);
}

void TstImplant::averageSequence()
{
    Implant implant;
    QSignalSpy spy(&implant, &Implant::average);
    implant.addToAverage(10);
    implant.addToAverage(20);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toDouble(), 10.0);
    QCOMPARE(spy.at(1).at(0).toDouble(), 15.0);
}

// The picked average is written to the file: picking points after a save,
// or starting over on an implant that had an average, leaves unsaved data;
// starting a pick on an implant without one does not.
void TstImplant::pickedAverageIsAnEdit_data()
{
    QTest::addColumn<int>("savedPicks");
    QTest::addColumn<int>("newPicks");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("no average, pick started only") << 0 << 0 << false;
    QTest::newRow("no average, a point picked") << 0 << 1 << true;
    QTest::newRow("saved average, pick started over") << 2 << 0 << true;
    QTest::newRow("saved average, points picked again") << 2 << 3 << true;
}

void TstImplant::pickedAverageIsAnEdit()
{
    QFETCH(int, savedPicks);
    QFETCH(int, newPicks);
    QFETCH(bool, unsaved);
    Implant implant;
    for (int i = 0; i < savedPicks; ++i)
        implant.addToAverage(30.0 + i);
    implant.markSaved();
    QVERIFY(!implant.holdsUnsavedData());

    implant.resetAverage();
    for (int i = 0; i < newPicks; ++i)
        implant.addToAverage(35.0 + i);
    QCOMPARE(implant.holdsUnsavedData(), unsaved);
}

QTEST_GUILESS_MAIN(TstImplant)
#include "tst_implant.moc"
