// One working session as a dental assistant has it, end to end: the program
// starts with its own start-up steps on a real X server, finds the simulated
// meter on a real pseudo-terminal through its settings, and is then driven
// through its widgets, toolbars and menus only: two implants acquired, points
// averaged, the acquisition saved, cleared, opened again, exported to PDF, and
// the window closed. Screenshots of the window and of the report's first page
// are left in the screenshot folder for a person to look at.
#include "app/startup.h"
#include "graph/graph.h"
#include "graph/myzoomer.h"
#include "helpers/endtoend.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/pdftools.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Peak torque the simulator is told to play at every Start. Checks compare it at one decimal:
// qRound(42.7 * 10) = 427, against the held maximum times ten, rounded the same way.
constexpr double kPeak = 42.7;
// Upper bound for each QTRY wait on the simulator or the window. A step that takes longer than
// this fails instead of hanging the run.
constexpr int kStepTimeoutMs = 15000;

// Titles that ModalScript matches to decide which message box to answer, so they must equal the
// text the translated window shows.
const QString kStopTitle = QStringLiteral("Richiesta di stop");
const QString kPdfDoneTitle = QStringLiteral("Stato stampa");

// What the user enters for one implant.
struct ImplantInput
{
    // Code and lot are typed into editable combo boxes. Sector must be an existing entry of a
    // closed one, and notes go into a plain text edit.
    QString code;
    QString lot;
    QString sector;
    QString notes;
};

// What an implant holds once acquired, to compare after the file round trip.
struct ImplantRecord
{
    // Snapshot taken after averaging and compared field by field once the file has been saved,
    // cleared and opened again.
    QString code;
    QString lot;
    QString sector;
    QString notes;
    QColor color;
    double reference = 0;
    double tolerance = 0;
    double peak = 0;
    double average = 0;
    QVector<double> times;
    QVector<double> torques;
};

// Copies one implant's values out of the graph, so later changes to the implant do not alter the
// snapshot.
ImplantRecord recordOf(const Graph &graph)
{
    ImplantRecord r;
    r.code = graph.implant()->code;
    r.lot = graph.implant()->lot;
    r.sector = graph.implant()->sector;
    r.notes = graph.implant()->notes;
    r.color = QColor::fromRgba(graph.implant()->color);
    r.reference = graph.implant()->reference;
    r.tolerance = graph.implant()->tolerance;
    r.peak = graph.implant()->peak;
    // Mean of the picked points, or 0 when none were picked, which avoids dividing by a zero
    // count. For example, a sum of 53.3 over 2 points gives 26.65.
    r.average = graph.implant()->averageCount
                    ? graph.implant()->averageSum / graph.implant()->averageCount
                    : 0.0;
    r.times = graph.implant()->times;
    r.torques = graph.implant()->torques;
    return r;
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot relies on what the earlier ones
// left behind: the open window, the running simulator, the typed names and the snapshots in
// recorded.
class TestSession : public QObject
{
    Q_OBJECT

public:
    // configDir is the folder the settings store must lie in. initTestCase fails if the store
    // resolves anywhere else.
    explicit TestSession(const QString &configDir) : configDir(configDir) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startUpConnectsAndSendsSetPointAndGain();
    void firstImplantIsAcquired();
    void secondImplantIsAcquiredInAnotherColour();
    void twoPickedPointsAreAveraged();
    void savedAcquisitionComesBackAfterNew();
    void reportIsExportedWithOnePagePerImplant();
    void closingWritesTheSettings();

private:
    // Searches every descendant of the window by object name. A missing child gives a warning and
    // null, so callers check with QVERIFY before using it.
    template <typename T> T *child(const char *name)
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no %s named %s", T::staticMetaObject.className(), name);
        return found;
    }
    QAction *action(const char *name) { return child<QAction>(name); }
    QTabWidget *tabs() { return child<QTabWidget>("graphTabs"); }
    QDoubleSpinBox *spin(const char *name) { return child<QDoubleSpinBox>(name); }
    // value(i) yields null for an index past the last graph, which callers check with QVERIFY.
    Graph *graphAt(int i) { return window->graphs().value(i); }
    Implant *implantAt(int i) { return window->acquisition().at(i); }
    // The style decides on which side of a tab the close button sits, so both sides are tried.
    // Null means the tab has no close button.
    QWidget *closeButton(int tab)
    {
        QWidget *left = tabs()->tabBar()->tabButton(tab, QTabBar::LeftSide);
        return left ? left : tabs()->tabBar()->tabButton(tab, QTabBar::RightSide);
    }
    bool hasCloseButton(int tab) { return closeButton(tab) != nullptr; }

    void clickToolButton(const char *toolBar, const char *actionName);
    void clickTab(int index);
    void fillImplant(const ImplantInput &input);
    void acquireInsertion(const QString &duringShot);
    void checkImplantsLocked();
    void zoomInAndOut(Graph &graph);
    // Every implant tab must show its close button, and i + 1 < count skips the trailing tab that
    // makes new implants. With 3 tabs only indices 0 and 1 are checked. Then the tab widget and
    // its bar must both be enabled.
    bool implantsUnlocked()
    {
        for (int i = 0; i + 1 < tabs()->count(); ++i) {
            if (!closeButton(i) || !closeButton(i)->isVisible())
                return false;
        }
        return tabs()->isEnabled() && tabs()->tabBar()->isEnabled();
    }
    void stopAndConfirm();
    QPoint canvasPoint(const Graph &graph, int sample) const;
    int nearestSample(const Graph &graph, const QPoint &pos) const;
    void screenshot(const QString &name);
    QString meterLog() const { return meter.log(); }

    QString configDir;
    // Temporary folder holding the CSV, the PDF and the simulator's link. It is removed with the
    // test object.
    QTemporaryDir work;
    MeterSimulator meter;
    std::unique_ptr<MainWindow> window;
    QString csvPath;
    QString pdfPath;
    // Filled at the end of twoPickedPointsAreAveraged and read back in
    // savedAcquisitionComesBackAfterNew.
    QList<ImplantRecord> recorded;
    QString doctor = QStringLiteral("Dr. Elena Marchetti");
    QString patient = QStringLiteral("Giorgio Bassani");
    // Two implants, typed in order: the first during the first acquisition, the second after a new
    // tab has been made.
    QList<ImplantInput> inputs{{QStringLiteral("IMP-4012"), QStringLiteral("L2309A"),
                                QStringLiteral("36"),
                                QStringLiteral("Osso D2, nessuna complicanza")},
                               {QStringLiteral("IMP-3510"), QStringLiteral("L2311C"),
                                QStringLiteral("46"), QStringLiteral("Carico immediato")}};
};

void TestSession::initTestCase()
{
    // Without the simulator no slot can run, so the whole case is skipped rather than failed.
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built on this platform");
    QVERIFY(work.isValid());
    // The screenshot folder may not exist yet; mkpath creates it together with any missing
    // parents.
    QDir().mkpath(EndToEnd::screenshotDir());
    csvPath = work.filePath(QStringLiteral("session.csv"));
    pdfPath = work.filePath(QStringLiteral("report.pdf"));

    // The meter plays one insertion with a known peak at every Start.
    const QString link = work.filePath(QStringLiteral("meter"));
    // The link path is where the simulator exposes its end of the terminal. The same path is
    // written to qx/com below, so the program opens it.
    QVERIFY2(meter.start({QStringLiteral("--link"), link, QStringLiteral("--scenario"),
                          QStringLiteral("insertion"), QStringLiteral("--peak"),
                          QString::number(kPeak), QStringLiteral("--ramp"), QStringLiteral("2"),
                          QStringLiteral("--start-delay"), QStringLiteral("0.2")}),
             "the meter simulator did not start");

    // A private settings store that points the program at the simulator, as
    // a technician would set the port; Italian interface, gain and serial set.
    Startup::setIdentity();
    {
        QSettings seed;
        // The identity set just before decides where QSettings writes. Failing here, with the file
        // name as message, keeps the test from writing into a settings store outside configDir.
        QVERIFY2(seed.fileName().startsWith(configDir), qPrintable(seed.fileName()));
        seed.setValue(QStringLiteral("language"), 58);
        seed.setValue(QStringLiteral("qx/com"), link);
        seed.setValue(QStringLiteral("qx/owner"), QStringLiteral("Studio Dentistico Marchetti"));
        seed.setValue(QStringLiteral("qx/gain"), 1.25);
        seed.setValue(QStringLiteral("qx/serial"), QStringLiteral("40217"));
        // sync flushes to disk and status confirms it, so the window built afterwards can read
        // these values.
        seed.sync();
        QCOMPARE(seed.status(), QSettings::NoError);
    }

    // The entry point's steps, then the window.
    Startup::installTranslator();
    QApplication::setFont(Startup::applicationFont());
    window = std::make_unique<MainWindow>();
    window->show();
    // Waits up to five seconds for the window to be mapped before any widget is clicked.
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), 5000));
}

void TestSession::cleanupTestCase()
{
    // The window is destroyed before the simulator is stopped, so the window goes away while the
    // other end of the link is still there.
    window.reset();
    meter.stop();
}

void TestSession::startUpConnectsAndSendsSetPointAndGain()
{
    QVERIFY(window);
    // Gain, set point (the reference torque of Imp 1, 50 Ncm) and keep-alive,
    // in this order, after the port has been opened.
    QTRY_VERIFY_WITH_TIMEOUT(meterLog().contains(QLatin1String("keepalive")), kStepTimeoutMs);
    const QString log = meterLog();
    const int gain = log.indexOf(QLatin1String("gain 1.250"));
    const int setPoint = log.indexOf(QLatin1String("setpoint 50.0"));
    const int keepAlive = log.indexOf(QLatin1String("keepalive"));
    // indexOf gives -1 for a missing entry. Requiring gain >= 0 and gain < setPoint < keepAlive
    // therefore also proves that the other two were found, and in that order.
    QVERIFY2(gain >= 0 && gain < setPoint && setPoint < keepAlive, qPrintable(log));

    QVERIFY(action("actionConnect_Disconnect")->isChecked());
    QVERIFY(action("actionStartStop")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>("progressBar")->value() > 50, kStepTimeoutMs);
    // Two tabs: the single implant and the trailing tab that creates new ones.
    QCOMPARE(tabs()->count(), 2);
    QCOMPARE(tabs()->tabText(0), QStringLiteral("Imp 1"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2"));

    // The names typed here are checked again after the file is reopened and in the stored
    // settings.
    QTest::keyClicks(child<QLineEdit>("drLineEdit"), doctor);
    QTest::keyClicks(child<QLineEdit>("mrLineEdit"), patient);
}

void TestSession::firstImplantIsAcquired()
{
    fillImplant(inputs[0]);
    acquireInsertion(QStringLiteral("during-acquisition.png"));
    stopAndConfirm();

    QVERIFY(!action("actionStartStop")->isChecked());
    QVERIFY(implantsUnlocked());
    // The held maximum is compared at one decimal, so 42.68 and 42.7 both round to 427.
    QCOMPARE(qRound(spin("maxNcmSpinbox")->value() * 10), qRound(kPeak * 10));
    Graph *graph = graphAt(0);
    QVERIFY(graph);
    QVERIFY(qAbs(graph->implant()->peak - kPeak) < 0.05);
    // More than 50 samples means a whole curve was recorded, not just a few points.
    QVERIFY(graph->implant()->times.size() > 50);
    QCOMPARE(graph->implant()->code, inputs[0].code);
    QCOMPARE(graph->implant()->lot, inputs[0].lot);
    QCOMPARE(graph->implant()->sector, inputs[0].sector);
}

void TestSession::secondImplantIsAcquiredInAnotherColour()
{
    // The new implant takes index 1 and the trailing tab moves to index 2.
    clickTab(1); // the "..." tab makes a new implant
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(tabs()->currentIndex(), 1);
    QCOMPARE(tabs()->tabText(1), QStringLiteral("Imp 2"));
    // Implants can be closed, the trailing tab cannot and offers no close button.
    QVERIFY(hasCloseButton(1));
    QVERIFY(!hasCloseButton(2));
    // A fresh implant shows no maximum until it is acquired.
    QCOMPARE(spin("maxNcmSpinbox")->value(), 0.0);

    fillImplant(inputs[1]);
    // Another colour from the colour box, chosen with the keyboard.
    QComboBox *colours = nullptr;
    // The colour box is found by its class name. If several match, the last one found is kept.
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (box->metaObject()->className() == QByteArray("ColorComboBox"))
            colours = box;
    }
    QVERIFY(colours);
    const QColor before = QColor::fromRgba(implantAt(1)->color);
    // Three Down presses move the selection away from the starting entry. The colour is then
    // checked both against its old value and against the first implant's colour.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(colours, Qt::Key_Down);
    QVERIFY(QColor::fromRgba(implantAt(1)->color) != before);
    QVERIFY(implantAt(1)->color != implantAt(0)->color);

    // An empty name skips the screenshot for this acquisition.
    acquireInsertion(QString());
    stopAndConfirm();
    QCOMPARE(qRound(spin("maxNcmSpinbox")->value() * 10), qRound(kPeak * 10));
    QVERIFY(implantAt(1)->times.size() > 50);
    // The first implant kept its own curve.
    QCOMPARE(implantAt(0)->code, inputs[0].code);
    QVERIFY(qAbs(implantAt(0)->peak - kPeak) < 0.05);
}

void TestSession::twoPickedPointsAreAveraged()
{
    Graph *graph = graphAt(1);
    QVERIFY(graph);
    auto *media = child<QPushButton>("averageButton");
    // Pressing the average button enters averaging mode, which must lock the implants just as
    // acquiring does.
    QTest::mouseClick(media, Qt::LeftButton);
    QVERIFY(media->isChecked());
    checkImplantsLocked();

    // One point on the rising ramp, one at the peak.
    int peakIndex = 0;
    // Strict > keeps the first sample that reaches the maximum when several are equal.
    for (int i = 0; i < graph->implant()->torques.size(); ++i) {
        if (graph->implant()->torques[i] > graph->implant()->torques[peakIndex])
            peakIndex = i;
    }
    const QPoint onPeak = canvasPoint(*graph, peakIndex);
    // Half the peak index lands on the rising ramp. For example, a peak at sample 120 puts the
    // ramp point at sample 60.
    const QPoint onRamp = canvasPoint(*graph, peakIndex / 2);
    // The expected mean uses the samples nearest to the rounded pixel positions, not the indices
    // asked for. Two samples can fall under one pixel.
    const double expected = (graph->implant()->torques[nearestSample(*graph, onPeak)] +
                             graph->implant()->torques[nearestSample(*graph, onRamp)]) /
                            2;
    QWidget *canvas = graph->plot()->canvas();
    // The pointer is moved first, then both points are picked with Shift held.
    QTest::mouseMove(canvas, onRamp);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, onRamp);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, onPeak);
    QCOMPARE(graph->implant()->averageCount, 2);
    // The readout shows the mean of the points picked (one decimal).
    const double picked = graph->implant()->averageSum / graph->implant()->averageCount;
    // The readout rounds to one decimal, so it may differ from the exact mean by up to 0.05. 0.051
    // leaves room for floating-point error.
    QVERIFY2(qAbs(spin("averageNcmSpinbox")->value() - picked) < 0.051,
             qPrintable(QStringLiteral("average shown %1, picked %2")
                            .arg(spin("averageNcmSpinbox")->value())
                            .arg(picked)));
    // The points picked are the ones clicked: on a slow run a neighbouring
    // sample under the same pixel may be the nearest one.
    QVERIFY2(qAbs(picked - expected) < 0.25,
             qPrintable(QStringLiteral("picked %1, expected %2").arg(picked).arg(expected)));
    screenshot(QStringLiteral("after-acquisition.png"));

    QTest::mouseClick(media, Qt::LeftButton);
    QVERIFY(!media->isChecked());
    QVERIFY(implantsUnlocked());
    screenshot(QStringLiteral("after-averaging.png"));
    // Taken after averaging ends, so the snapshots include the picked-point sums.
    recorded = {recordOf(*graphAt(0)), recordOf(*graphAt(1))};
}

void TestSession::savedAcquisitionComesBackAfterNew()
{
    {
        // The file dialog is modal and blocks inside the click, so the answer must be scripted
        // before the click. VERIFY_SCRIPT then checks that it was used.
        ModalScript answer;
        answer.chooseFile(csvPath, QStringLiteral("Salva file"));
        clickToolButton("toolBar", "actionSave");
        VERIFY_SCRIPT(answer);
    }
    // Waits until the save has really produced the file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(csvPath), kStepTimeoutMs);
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2 - ") + csvPath);

    // Saved: New asks nothing and leaves one empty implant.
    clickToolButton("toolBar", "actionNew");
    QCOMPARE(tabs()->count(), 2);
    QCOMPARE(window->graphs().size(), 1);
    // An empty implant may hold at most one sample.
    QVERIFY(implantAt(0)->times.size() <= 1);
    QCOMPARE(child<QLineEdit>("mrLineEdit")->text(), QString());
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2"));

    {
        ModalScript answer;
        answer.chooseFile(csvPath, QStringLiteral("Open file"));
        clickToolButton("toolBar", "actionOpen");
        VERIFY_SCRIPT(answer);
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("Vorna 2.2 - ") + csvPath);
    // Both implants come back, plus the trailing tab.
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(child<QLineEdit>("drLineEdit")->text(), doctor);
    QCOMPARE(child<QLineEdit>("mrLineEdit")->text(), patient);

    for (int i = 0; i < 2; ++i) {
        // Selecting each tab makes the panel show that implant, so its widgets can be compared
        // with the snapshot.
        clickTab(i);
        const ImplantRecord &was = recorded[i];
        const ImplantRecord now = recordOf(*graphAt(i));
        // What the panel shows for the implant.
        QCOMPARE(child<QComboBox>("codeComboBox")->currentText(), was.code);
        QCOMPARE(child<QComboBox>("lotComboBox")->currentText(), was.lot);
        QCOMPARE(child<QComboBox>("sectorComboBox")->currentText(), was.sector);
        QCOMPARE(child<QPlainTextEdit>("notesTextEdit")->toPlainText(), was.notes);
        QCOMPARE(qRound(spin("maxNcmSpinbox")->value() * 10), qRound(kPeak * 10));
        // The readout shows one decimal of the average as the file keeps it (six
        // significant digits): 26.65000057 is saved as 26.65 and shown as 26.6.
        QVERIFY2(qAbs(spin("averageNcmSpinbox")->value() - was.average) <= 0.05 + 1e-4,
                 qPrintable(QStringLiteral("implant %1: shown %2, saved %3")
                                .arg(i)
                                .arg(spin("averageNcmSpinbox")->value())
                                .arg(was.average, 0, 'g', 17)));
        // What the implant holds.
        QCOMPARE(now.code, was.code);
        QCOMPARE(now.lot, was.lot);
        QCOMPARE(now.sector, was.sector);
        QCOMPARE(now.notes, was.notes);
        QCOMPARE(now.color, was.color);
        // Reference and tolerance are compared exactly, unlike the measured values below.
        QCOMPARE(now.reference, was.reference);
        QCOMPARE(now.tolerance, was.tolerance);
        // Torques come from the meter in single precision and go to the file
        // with six significant digits.
        QVERIFY(qAbs(now.peak - was.peak) < 1e-4);
        QVERIFY(qAbs(now.average - was.average) < 1e-4);
        // Sizes must match before the samples are compared pairwise. Times allow 1e-3 and torques
        // 1e-4.
        QCOMPARE(now.times.size(), was.times.size());
        for (int k = 0; k < was.times.size(); ++k) {
            QVERIFY(qAbs(now.times[k] - was.times[k]) < 1e-3);
            QVERIFY(qAbs(now.torques[k] - was.torques[k]) < 1e-4);
        }
    }
    // Ensures the second implant really has a positive average, so the comparisons above are not
    // just zero against zero.
    QVERIFY(recorded[1].average > 0);
}

void TestSession::reportIsExportedWithOnePagePerImplant()
{
    QStringList boxes;
    {
        // Two scripts are prepared before the trigger: one picks the PDF path in the file dialog,
        // the other accepts the status box shown at the end.
        ModalScript done;
        done.answerTitled(kPdfDoneTitle, QMessageBox::Ok);
        ModalScript answer;
        answer.chooseFile(pdfPath, QStringLiteral("Export PDF"));
        // Triggered directly, without going through a toolbar button.
        action("actionPrint_as_pdf")->trigger();
        VERIFY_SCRIPT(answer);
        QVERIFY(done.answered());
        // The status message must end with the path of the exported file.
        QVERIFY(done.text().endsWith(pdfPath));
    }
    // Two pages, one for each implant.
    QCOMPARE(PdfTools::pageCount(pdfPath), 2);
    const QSizeF size = PdfTools::pageSizePoints(pdfPath);
    // Width 841.89 and height 595.28 points, each within one point, so the page is landscape.
    QVERIFY(qAbs(size.width() - 841.89) < 1 && qAbs(size.height() - 595.28) < 1);
    const QString firstPage = PdfTools::text(pdfPath, 1);
    QVERIFY(firstPage.contains(inputs[0].code));
    // The first page must carry both its own code and the page numbering 1/2.
    QVERIFY(firstPage.contains(QLatin1String("1/2")));
    QVERIFY(PdfTools::text(pdfPath, 2).contains(inputs[1].code));
    // The first page is rendered and saved under the screenshot folder for a person to look at. A
    // null image means rendering failed.
    const QImage page = PdfTools::pageImage(
        pdfPath, 1, 100, QDir(EndToEnd::screenshotDir()).filePath(QStringLiteral("report-page1")));
    QVERIFY(!page.isNull());
}

void TestSession::closingWritesTheSettings()
{
    // The file name is taken before closing, so it can be read back afterwards as a plain INI
    // file.
    const QString settingsFile = QSettings().fileName();
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // The simulator log must end with stop after the window closes.
    QTRY_VERIFY_WITH_TIMEOUT(meterLog().trimmed().endsWith(QLatin1String("stop")), kStepTimeoutMs);

    // Read back as the next run would.
    QSettings stored(settingsFile, QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("language")).toInt(), 58);
    QCOMPARE(stored.value(QStringLiteral("mainwindow/doctor")).toString(), doctor);
    const QStringList codes = stored.value(QStringLiteral("mainwindow/codes")).toStringList();
    QVERIFY2(codes.contains(inputs[0].code) && codes.contains(inputs[1].code),
             qPrintable(codes.join(QLatin1Char(','))));
    const QStringList lots = stored.value(QStringLiteral("mainwindow/lots")).toStringList();
    QVERIFY(lots.contains(inputs[0].lot) && lots.contains(inputs[1].lot));
    // The working folder is the one that held the saved CSV.
    QCOMPARE(stored.value(QStringLiteral("mainwindow/workingdir")).toString(),
             QFileInfo(csvPath).absolutePath());
    QVERIFY(stored.value(QStringLiteral("mainwindow/size")).toSize().isValid());
    // The port and owner seeded in initTestCase survive the close unchanged.
    QCOMPARE(stored.value(QStringLiteral("qx/com")).toString(),
             work.filePath(QStringLiteral("meter")));
    QCOMPARE(stored.value(QStringLiteral("qx/owner")).toString(),
             QStringLiteral("Studio Dentistico Marchetti"));
}

// Clicks the widget the toolbar made for the action, as a user would. This fails if that button is
// hidden or disabled. A failed QVERIFY returns from this helper only, while the test function is
// still marked failed.
void TestSession::clickToolButton(const char *toolBar, const char *actionName)
{
    auto *bar = child<QToolBar>(toolBar);
    QAction *act = action(actionName);
    QVERIFY(bar && act);
    QWidget *button = bar->widgetForAction(act);
    QVERIFY2(button && button->isVisible() && button->isEnabled(), actionName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestSession::clickTab(int index)
{
    QTabBar *bar = tabs()->tabBar();
    // Clicks the middle of the tab's rectangle. Both the tab widget and the window must then agree
    // on the current index.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(tabs()->currentIndex(), index);
    QCOMPARE(window->currentIndex(), index);
}

void TestSession::fillImplant(const ImplantInput &input)
{
    auto *code = child<QComboBox>("codeComboBox");
    auto *lot = child<QComboBox>("lotComboBox");
    auto *sector = child<QComboBox>("sectorComboBox");
    // Code and lot are editable, so the text goes into their line edits.
    QTest::keyClicks(code->lineEdit(), input.code);
    QTest::keyClicks(lot->lineEdit(), input.lot);
    // A closed combo box selects the entry whose text is typed.
    QTest::keyClicks(sector, input.sector);
    QCOMPARE(sector->currentText(), input.sector);
    QTest::keyClicks(child<QPlainTextEdit>("notesTextEdit"), input.notes);
}

void TestSession::acquireInsertion(const QString &duringShot)
{
    // Counts the keep-alives so far. A later rise in that count shows the meter was started again
    // for this acquisition.
    const int startsBefore = meterLog().count(QLatin1String("keepalive"));
    clickToolButton("toolBar_2", "actionStartStop");
    QVERIFY(action("actionStartStop")->isChecked());
    QVERIFY(action("actionPause")->isEnabled());
    checkImplantsLocked();
    // Zooming is tried on the curve being acquired, while it is live.
    zoomInAndOut(*graphAt(window->currentIndex()));
    QTRY_VERIFY_WITH_TIMEOUT(meterLog().count(QLatin1String("keepalive")) > startsBefore,
                             kStepTimeoutMs);

    // Waits for the live reading to pass 60 % of the peak, 25.62 for 42.7. That means the
    // insertion is under way, and the optional screenshot is taken then.
    QTRY_VERIFY_WITH_TIMEOUT(spin("ncmSpinbox")->value() > kPeak * 0.6, kStepTimeoutMs);
    if (!duringShot.isEmpty())
        screenshot(duringShot);
    // The peak is held, then the meter is released and idles near zero.
    QTRY_VERIFY_WITH_TIMEOUT(spin("maxNcmSpinbox")->value() > kPeak - 0.05, kStepTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(spin("ncmSpinbox")->value() < 1.0, kStepTimeoutMs);
    QTest::qWait(500); // a little idle tail on the curve
}

// While acquiring or averaging the curve stays live and bright, but the
// implant cannot change: not by a click on a tab or on "...", not by the tab
// widget's Ctrl+Tab from the focused plot.
void TestSession::checkImplantsLocked()
{
    // The index and count are taken first, so that any change caused by the clicks and keys below
    // is detected at the end.
    QTabWidget *t = tabs();
    QTabBar *bar = t->tabBar();
    const int current = t->currentIndex();
    const int count = t->count();
    Graph *bound = graphAt(window->currentIndex());
    QVERIFY(bound);
    QVERIFY(t->isEnabled());
    QVERIFY(bound->plot()->isEnabled());
    QVERIFY(bound->plot()->canvas()->isEnabled());
    // The bar itself must be disabled while the plot and canvas stay enabled.
    QVERIFY(!bar->isEnabled());
    for (int i = 0; i < count; ++i) {
        if (i != current)
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        // Every close button must be hidden. It is clicked anyway, to show that the click does
        // nothing.
        if (QWidget *button = closeButton(i)) {
            QVERIFY(!button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    // The canvas gets focus, so that Ctrl+Tab and Ctrl+Shift+Tab start from the plot.
    bound->plot()->canvas()->setFocus();
    QTest::keyClick(bound->plot()->canvas(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(bound->plot()->canvas(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t->currentIndex(), current);
    QCOMPARE(t->count(), count);
    QCOMPARE(window->currentIndex(), current);
}

// The live curve can be looked at closely while it grows: a left drag zooms
// in, a right click goes back to the whole curve.
void TestSession::zoomInAndOut(Graph &graph)
{
    QWidget *canvas = graph.plot()->canvas();
    // The events are built and sent by hand so that moves carry the held left button in their
    // buttons state, which a drag needs.
    auto send = [canvas](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                         const QPoint &pos) {
        QMouseEvent event(type, pos, canvas->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    // Drags from one fifth to one half of the canvas in both directions, passing through the
    // midpoint.
    const QPoint from(canvas->width() / 5, canvas->height() / 5);
    const QPoint to(canvas->width() / 2, canvas->height() / 2);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    // One rectangle on the zoom stack gives index 1. The right click goes back to the base, index
    // 0.
    QCOMPARE(graph.zoomer()->zoomRectIndex(), 1u);
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, to);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, to);
    QCOMPARE(graph.zoomer()->zoomRectIndex(), 0u);
}

void TestSession::stopAndConfirm()
{
    // The stop question is modal, so its Yes is scripted before the button is clicked.
    ModalScript confirm;
    confirm.answerTitled(kStopTitle, QMessageBox::Yes);
    clickToolButton("toolBar_2", "actionStartStop");
    QVERIFY(confirm.answered());
    // Checks for a word of the Italian question, since the interface language was set in the
    // seeded settings.
    QVERIFY(confirm.text().contains(QLatin1String("fermare")));
}

QPoint TestSession::canvasPoint(const Graph &graph, int sample) const
{
    const QwtScaleMap x = graph.plot()->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap y = graph.plot()->canvasMap(QwtPlot::yLeft);
    // Maps one sample's time and torque through the current scale maps to a canvas pixel, rounded.
    // The sample index must lie within times and torques.
    return QPoint(qRound(x.transform(graph.implant()->times[sample])),
                  qRound(y.transform(graph.implant()->torques[sample])));
}

// The sample drawn closest to a canvas position.
int TestSession::nearestSample(const Graph &graph, const QPoint &pos) const
{
    // Squared distances are enough to compare. Strict < keeps the earliest of equal samples, and
    // -1 is returned for an empty curve.
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < graph.implant()->times.size(); ++i) {
        const QPointF p = canvasPoint(graph, i);
        const double d =
            (p.x() - pos.x()) * (p.x() - pos.x()) + (p.y() - pos.y()) * (p.y() - pos.y());
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TestSession::screenshot(const QString &name)
{
    // Pending paints are processed first, so the grab shows the latest state of the window.
    QApplication::processEvents();
    const QString path = QDir(EndToEnd::screenshotDir()).filePath(name);
    QVERIFY2(window->grab().save(path), qPrintable(path));
    // The path is printed so the run's output says where to find each image.
    std::printf("screenshot: %s\n", qPrintable(path));
}

int main(int argc, char *argv[])
{
    // EndToEnd::run gets 300 and a function that receives the settings folder to use. The function
    // builds the test with that folder and returns the QtTest result.
    return EndToEnd::run(argc, argv, 300, [&](const QString &configDir) {
        TestSession test(configDir);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_session.moc"
