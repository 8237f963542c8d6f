// The measures area and the surgery readout in real windows while an insertion
// is fed through the meter's signals, with screenshots of what the surgeon sees.
#include "app/startup.h"
#include "files/acquisitionfile.h"
#include "graph/graph.h"
#include "helpers/eventcounter.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "identity/apptranslator.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "readouts/measuresarea.h"
#include "readouts/surgeryreadout.h"
#include "store/settingskeys.h"
#include "filedialogs/filecommands.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <qwt_plot.h>

class TestSurgeryReadout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zones_data();
    void zones();
    void measuresFollowALiveInsertion();
    void measuresFollowTheCurrentTab();
    void episodesAreCountedOnScreen();
    void openedFileShowsItsMeasures();
    void readoutDuringAnInsertion();
    void liveValueAndPeakShareTheirRounding_data();
    void liveValueAndPeakShareTheirRounding();
    void liveSamplesLeaveTheWindowLayoutAlone();
    void liveBoxRepaintsOnlyForANewReading();
    void soundOnlyWhenAskedAndOncePerPassing();
    void toggleIsRememberedAndF11SwitchesIt();
    void closingTheReadoutUnchecksTheToggle();
    void switchingToEnglishRetranslatesMeasures();

private:
    void makeWindow();
    void insert(const QVector<double> &torques, double start = 1.0);
    void shoot(QWidget *widget, const QString &name);
    MeasuresArea *area() const { return window->findChild<MeasuresArea *>("measuresArea"); }
    SurgeryReadout *readout() const
    {
        return window->findChild<SurgeryReadout *>("surgeryReadout");
    }
    QAction *action(const char *name) const { return window->findChild<QAction *>(name); }

    PrivateSettings settings;
    std::unique_ptr<MainWindow> window;
};

void TestSurgeryReadout::initTestCase()
{
    QDir().mkpath(QStringLiteral(VORNA_READOUT_SHOTS));
}

void TestSurgeryReadout::init()
{
    settings.reset();
    QSettings().setValue(QLatin1String(SettingsKeys::Language), int(QLocale::Italian));
    makeWindow();
}

void TestSurgeryReadout::makeWindow()
{
    window = std::make_unique<MainWindow>();
    window->resize(1000, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // As the program starts: the windows open at the last exit come back.
    Startup::askQuestions(*window, false);
}

void TestSurgeryReadout::cleanup()
{
    window.reset();
}

// One sample a second into the bound implant, as the meter would send it,
// after a fresh recording start.
void TestSurgeryReadout::insert(const QVector<double> &torques, double start)
{
    window->acquisition().at(window->currentIndex())->clearData();
    for (int i = 0; i < torques.size(); ++i) {
        emit window->device().loadChanged(torques.at(i));
        emit window->device().newDatum(start + i, torques.at(i));
    }
}

void TestSurgeryReadout::shoot(QWidget *widget, const QString &name)
{
    QApplication::processEvents();
    QVERIFY(widget->grab().save(QDir(QStringLiteral(VORNA_READOUT_SHOTS)).filePath(name + ".png")));
}

void TestSurgeryReadout::zones_data()
{
    QTest::addColumn<double>("torque");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("zone");
    QTest::newRow("far below") << 20.0 << 55.0 << int(SurgeryReadout::Normal);
    QTest::newRow("just before 10 %") << 49.4 << 55.0 << int(SurgeryReadout::Normal);
    QTest::newRow("at 10 % of the bound") << 49.5 << 55.0 << int(SurgeryReadout::Warning);
    QTest::newRow("on the bound") << 55.0 << 55.0 << int(SurgeryReadout::Warning);
    QTest::newRow("past the bound") << 55.1 << 55.0 << int(SurgeryReadout::Beyond);
    QTest::newRow("no band") << 5.0 << 0.0 << int(SurgeryReadout::Normal);
}

void TestSurgeryReadout::zones()
{
    QFETCH(double, torque);
    QFETCH(double, upper);
    QTEST(int(SurgeryReadout::zoneOf(torque, upper)), "zone");
}

void TestSurgeryReadout::measuresFollowALiveInsertion()
{
    QVERIFY(area());
    QCOMPARE(area()->verdictText(), QStringLiteral("-"));
    // Default band 50 ± 5: rise to 52 Ncm, seat at 48, back to zero; the
    // Italian window writes a decimal comma.
    insert({10, 30, 52, 48, 0});
    // The highest of the insertion's last second (2 s to 3 s after the start).
    QCOMPARE(area()->finalText(), QStringLiteral("52,0"));
    QCOMPARE(area()->meanText(), QStringLiteral("35,0"));
    // The insertion runs from 10 Ncm to 48 Ncm: 20 + 41 + 50.
    QCOMPARE(area()->integralText(), QStringLiteral("111,0"));
    QCOMPARE(area()->insertionTimeText(), QStringLiteral("3,0 s"));
    QCOMPARE(area()->timeAboveText(), QStringLiteral("0,6 s"));
    QCOMPARE(area()->verdictText(), QStringLiteral("Nel range"));
    shoot(window.get(), QStringLiteral("main-window-measures"));
}

// Insertion, 20 s at rest, re-tightening: the rest is not in the insertion
// time, and both the area and the readout say there were two episodes.
void TestSurgeryReadout::episodesAreCountedOnScreen()
{
    action("actionSurgery_readout")->trigger();
    QVector<double> torques{30, 30, 30};
    torques += QVector<double>(20, 0.3);
    torques += QVector<double>{40, 42};
    insert(torques);
    QCOMPARE(area()->insertionTimeText(), QStringLiteral("3,0 s"));
    QCOMPARE(area()->finalText(), QStringLiteral("42,0"));
    QCOMPARE(area()->episodesText(), QStringLiteral("2 episodi di coppia, pause escluse"));
    QCOMPARE(readout()->episodesText(), area()->episodesText());
    shoot(window.get(), QStringLiteral("main-window-two-episodes"));
    shoot(readout(), QStringLiteral("readout-two-episodes"));

    insert({30, 35, 0});
    QCOMPARE(area()->episodesText(), QString());
    QCOMPARE(readout()->episodesText(), QString());
}

void TestSurgeryReadout::measuresFollowTheCurrentTab()
{
    insert({20, 20});
    auto *tabs = window->findChild<QTabWidget *>("graphTabs");
    tabs->setCurrentIndex(tabs->count() - 1); // a new implant
    QCOMPARE(area()->verdictText(), QStringLiteral("-"));
    QCOMPARE(area()->integralText(), QStringLiteral("0,0"));
    insert({60, 70});
    QCOMPARE(area()->verdictText(), QStringLiteral("Sopra"));
    tabs->setCurrentIndex(0);
    QCOMPARE(area()->verdictText(), QStringLiteral("Sotto"));
    QCOMPARE(area()->integralText(), QStringLiteral("20,0"));
}

void TestSurgeryReadout::openedFileShowsItsMeasures()
{
    // Two implants written by another session: 20 Ncm for 10 s, then 60 Ncm.
    Acquisition written;
    for (double torque : {20.0, 60.0}) {
        Implant *implant = written.append();
        implant->clearData();
        for (int i = 0; i <= 10; ++i)
            implant->add(1.0 + i, torque);
        implant->add(12.0, 0.0);
    }
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("session.csv"));
    QString error;
    QVERIFY2(AcquisitionFile::save(name, written, &error), qPrintable(error));

    QVERIFY(window->files().readAcquisitionFile(name));
    // 20 Ncm from 1 s to 11 s: 200 Ncm·s, under 50 ± 5.
    QCOMPARE(area()->integralText(), QStringLiteral("200,0"));
    QCOMPARE(area()->finalText(), QStringLiteral("20,0"));
    QCOMPARE(area()->insertionTimeText(), QStringLiteral("10,0 s"));
    QCOMPARE(area()->verdictText(), QStringLiteral("Sotto"));
    window->findChild<QTabWidget *>("graphTabs")->setCurrentIndex(1);
    QCOMPARE(area()->integralText(), QStringLiteral("600,0"));
    QCOMPARE(area()->verdictText(), QStringLiteral("Sopra"));
}

void TestSurgeryReadout::readoutDuringAnInsertion()
{
    action("actionSurgery_readout")->trigger();
    SurgeryReadout *view = readout();
    QVERIFY(view->isVisible());
    view->resize(900, 600);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->bandText(), QStringLiteral("Banda 45,0 - 55,0 Ncm"));
    // No meter yet: no number rather than a zero that reads as a torque.
    QCOMPARE(view->torqueText(), SurgeryReadout::noReadingText());

    insert({10, 25, 38});
    QCOMPARE(view->torqueText(), QStringLiteral("38,0"));
    QCOMPARE(view->zone(), SurgeryReadout::Normal);
    QCOMPARE(view->verdictText(), QStringLiteral("Sotto"));
    shoot(view, QStringLiteral("readout-1-rising"));

    emit window->device().loadChanged(51.0);
    emit window->device().newDatum(4.0, 51.0);
    QCOMPARE(view->zone(), SurgeryReadout::Warning);
    QCOMPARE(view->peakText(), QStringLiteral("Picco 51,0 Ncm"));
    QCOMPARE(view->verdictText(), QStringLiteral("Nel range"));
    shoot(view, QStringLiteral("readout-2-near-the-bound"));

    emit window->device().loadChanged(57.5);
    emit window->device().newDatum(5.0, 57.5);
    QCOMPARE(view->zone(), SurgeryReadout::Beyond);
    QCOMPARE(view->verdictText(), QStringLiteral("Sopra"));
    shoot(view, QStringLiteral("readout-3-over"));

    emit window->device().loadChanged(0.0);
    QCOMPARE(view->zone(), SurgeryReadout::Normal);
    QCOMPARE(view->verdictText(), QStringLiteral("Sopra"));
}

// The meter's 42.59 Ncm is recorded as 42.5: the live digits read the same,
// never a tenth above the peak beside them.
void TestSurgeryReadout::liveValueAndPeakShareTheirRounding_data()
{
    QTest::addColumn<double>("load");
    QTest::addColumn<QString>("shown");
    QTest::newRow("just under the next tenth") << 42.599 << QStringLiteral("42,5");
    QTest::newRow("a whole tenth") << 42.6 << QStringLiteral("42,6");
    QTest::newRow("a hair under a whole tenth") << 42.59999999 << QStringLiteral("42,6");
    QTest::newRow("below zero") << -0.25 << QStringLiteral("-0,2");
    QTest::newRow("idle noise") << 0.04 << QStringLiteral("0,0");
}

void TestSurgeryReadout::liveValueAndPeakShareTheirRounding()
{
    QFETCH(double, load);
    QFETCH(QString, shown);
    SurgeryReadout *view = readout();
    window->acquisition().at(window->currentIndex())->clearData();
    emit window->device().loadChanged(load);
    emit window->device().newDatum(1.0, SurgeryReadout::asRecorded(load));
    QCOMPARE(view->torqueText(), shown);
    if (load > 0.1)
        QCOMPARE(view->peakText(), QStringLiteral("Picco %1 Ncm").arg(shown));
}

// The measures change with every sample; the window around them must not be
// laid out again for that, fifty times a second. Every layout of the window
// that a measure asks for starts as a layout request to the measures area;
// the window itself also hears of changes that have nothing to do with the
// samples.
void TestSurgeryReadout::liveSamplesLeaveTheWindowLayoutAlone()
{
    insert({10, 30, 52});
    // The first texts may widen the area: that layout climbs one level a pass.
    for (int pass = 0; pass < 8; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EventCounter relayouts(area(), QEvent::LayoutRequest);
    const QString integralBefore = area()->integralText();
    // Past 100 Ncm·s: the integral gains a digit on the way.
    for (int i = 3; i < 80; ++i) {
        const double torque = 40.0 + (i % 7) * 1.3;
        emit window->device().loadChanged(torque);
        emit window->device().newDatum(1.0 + i * 0.02, torque);
        QApplication::processEvents();
    }
    QVERIFY(area()->integralText().size() > integralBefore.size());
    QCOMPARE(relayouts.count, 0);
    shoot(window.get(), QStringLiteral("main-window-after-live-samples"));
}

void TestSurgeryReadout::liveBoxRepaintsOnlyForANewReading()
{
    auto *box = window->findChild<QDoubleSpinBox *>(QStringLiteral("ncmSpinbox"));
    QVERIFY(box);
    emit window->device().loadChanged(20.0);
    QApplication::processEvents();
    EventCounter paints(box, QEvent::Paint);
    for (int i = 0; i < 10; ++i) {
        emit window->device().loadChanged(20.0);
        emit window->device().loadChanged(20.001); // the same tenth
        QApplication::processEvents();
    }
    QCOMPARE(paints.count, 0);
    emit window->device().loadChanged(21.5);
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(box->text(), QStringLiteral("21,5"));
}

void TestSurgeryReadout::soundOnlyWhenAskedAndOncePerPassing()
{
    int beeps = 0;
    readout()->setBeeper([&beeps] { ++beeps; });
    QVERIFY(!action("actionReadout_sound")->isChecked()); // off by default
    insert({40, 56, 40});
    QCOMPARE(beeps, 0);

    action("actionReadout_sound")->trigger();
    insert({40, 56, 58, 60, 40, 57});
    QCOMPARE(beeps, 2);
    QSettings stored;
    stored.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    QCOMPARE(stored.value(QLatin1String(SettingsKeys::ReadoutSound)).toBool(), true);
}

void TestSurgeryReadout::toggleIsRememberedAndF11SwitchesIt()
{
    QVERIFY(!readout()->isVisible());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F11);
    QVERIFY(readout()->isVisible());
    QVERIFY(action("actionSurgery_readout")->isChecked());

    window.reset();
    makeWindow();
    QVERIFY(readout()->isVisible());
    readout()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(readout()));
    QTest::keyClick(readout(), Qt::Key_F11); // from the readout itself
    QVERIFY(!readout()->isVisible());

    window.reset();
    makeWindow();
    QVERIFY(!readout()->isVisible());
}

void TestSurgeryReadout::closingTheReadoutUnchecksTheToggle()
{
    action("actionSurgery_readout")->trigger();
    QVERIFY(readout()->isVisible());
    readout()->close();
    QVERIFY(!action("actionSurgery_readout")->isChecked());
    QSettings stored;
    stored.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
    QCOMPARE(stored.value(QLatin1String(SettingsKeys::ReadoutShown)).toBool(), false);
}

void TestSurgeryReadout::switchingToEnglishRetranslatesMeasures()
{
    // The program looks for its translation in the current folder first.
    QTemporaryDir workDir;
    struct Restore
    {
        QString dir = QDir::currentPath();
        ~Restore()
        {
            QCoreApplication::removeTranslator(&appTranslator());
            QDir::setCurrent(dir);
        }
    } restore;
    QVERIFY(QDir::setCurrent(workDir.path()));
    QVERIFY(QFile::copy(QStringLiteral(VORNA_QM_FILE), QStringLiteral("vornatr_en.qm")));
    action("actionSurgery_readout")->trigger();
    insert({20, 52, 50});

    action("actionInglese")->trigger();
    // The language change reaches the windows through the event loop.
    QTRY_COMPARE(area()->verdictText(), QStringLiteral("In range"));
    // English numbers too: a decimal point.
    QTRY_COMPARE(readout()->bandText(), QStringLiteral("Band 45.0 - 55.0 Ncm"));
    QCOMPARE(area()->integralText(), QStringLiteral("87.0"));
    QCOMPARE(readout()->verdictText(), QStringLiteral("In range"));
    QCOMPARE(action("actionSurgery_readout")->text(), QStringLiteral("Surgery readout"));
    QCOMPARE(action("actionReadout_sound")->text(), QStringLiteral("Sound above the upper bound"));
    shoot(readout(), QStringLiteral("readout-english"));
    shoot(window.get(), QStringLiteral("main-window-english"));
    window.reset();
}

QTEST_MAIN(TestSurgeryReadout)
#include "tst_surgeryreadout.moc"
