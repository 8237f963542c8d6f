// The surgery readout as a window on a real X server (Xvfb, 1366 x 768 with a
// task bar): where it opens beside a main window of each usual size, that it
// keeps its place and reopens across a normal exit of the program, and that
// it comes above the main window when an acquisition starts on the simulated
// meter and shows the pause. The X stacking order is read with xwininfo.
#include "app/startup.h"
#include "helpers/meterwindow.h"
#include "readouts/surgeryreadout.h"
#include "store/settingskeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The top-level X windows as the X server stacks them, the top one first (as
// xwininfo lists them), or empty when xwininfo is missing.
QList<quint64> stackingOrder()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    QList<quint64> order;
    const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "));
    for (const QString &line :
         QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split('\n')) {
        const auto match = child.match(line);
        if (match.hasMatch())
            order << match.captured(1).toULongLong(nullptr, 16);
    }
    return order;
}

bool isAbove(const QWidget *upper, const QWidget *lower)
{
    const QList<quint64> order = stackingOrder();
    const int up = order.indexOf(quint64(upper->winId()));
    const int down = order.indexOf(quint64(lower->winId()));
    return up >= 0 && down >= 0 && up < down;
}

} // namespace

class TestReadoutWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void opensClearOfTheControls_data();
    void opensClearOfTheControls();
    void comesAboveTheMainWindowOnStartAndShowsThePause();
    void placeIsWrittenSoonAndComesBackAfterANormalExit();

private:
    void openWindow(const QRect &geometry = QRect());
    SurgeryReadout *readout() const
    {
        return rig.window->findChild<SurgeryReadout *>(QStringLiteral("surgeryReadout"));
    }
    QAction *action(const char *name) const { return rig.action(name); }
    void shootScreen(const QString &name);
    QString storedText() const;

    MeterWindow rig;
};

void TestReadoutWindow::initTestCase()
{
    QDir().mkpath(QStringLiteral(VORNA_READOUT_SHOTS));
    QVERIFY(QGuiApplication::primaryScreen());
}

void TestReadoutWindow::cleanup()
{
    rig.close();
}

// The window alone, without a meter, placed as asked, with the start-up's
// questions behind it.
void TestReadoutWindow::openWindow(const QRect &geometry)
{
    QSettings().setValue(QLatin1String(SettingsKeys::Language), int(QLocale::Italian));
    rig.openOn(QString());
    if (geometry.isValid())
        rig.window->setGeometry(geometry);
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    Startup::askQuestions(*rig.window, false);
}

void TestReadoutWindow::shootScreen(const QString &name)
{
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(screen.save(QDir(QStringLiteral(VORNA_READOUT_SHOTS)).filePath(name + ".png")));
}

// The store as it is on disk, not as this process holds it.
QString TestReadoutWindow::storedText() const
{
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestReadoutWindow::opensClearOfTheControls_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("over the whole screen") << QStringLiteral("whole");
    QTest::newRow("as narrow as it goes, on the left") << QStringLiteral("narrow");
    QTest::newRow("as at a first start") << QStringLiteral("first");
}

void TestReadoutWindow::opensClearOfTheControls()
{
    QFETCH(QString, layout);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect geometry;
    if (layout == QLatin1String("whole"))
        geometry = available;
    openWindow(geometry);
    MainWindow *main = rig.window.get();
    if (layout == QLatin1String("narrow")) {
        main->resize(main->minimumSizeHint());
        main->move(available.topLeft());
    }
    QApplication::processEvents();

    action("actionSurgery_readout")->trigger();
    SurgeryReadout *view = readout();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QRect frame = view->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
    QVERIFY2(!frame.intersects(globalRect(main->menuBar())), qPrintable(describe(frame)));
    for (const QToolBar *bar : main->findChildren<QToolBar *>())
        QVERIFY2(!frame.intersects(globalRect(bar)), qPrintable(describe(frame)));
    QVERIFY(frame.width() >= ReadoutPlacement::minimumWidth);
    QVERIFY(frame.height() >= ReadoutPlacement::minimumHeight);
    // Where the screen leaves room beside the window, it opens there.
    const QRect mainFrame = main->frameGeometry();
    if (available.right() - mainFrame.right() >= ReadoutPlacement::minimumWidth)
        QVERIFY2(!frame.intersects(mainFrame), qPrintable(describe(frame)));
    shootScreen(QStringLiteral("readout-place-") + layout);
}

void TestReadoutWindow::comesAboveTheMainWindowOnStartAndShowsThePause()
{
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built");
    if (stackingOrder().isEmpty())
        QSKIP("xwininfo (x11-utils) is not installed; scripts/install-deps installs it");
    QVERIFY(rig.open(rig.meter.steadyTorqueArguments()));
    MainWindow *main = rig.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    action("actionSurgery_readout")->trigger();
    SurgeryReadout *view = readout();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    // A click in the main window brings it forward, as a window manager does.
    main->raise();
    QTRY_VERIFY(isAbove(main, view));

    main->findChild<QComboBox *>(QStringLiteral("codeComboBox"))
        ->setEditText(QStringLiteral("C-1"));
    main->findChild<QComboBox *>(QStringLiteral("lotComboBox"))->setEditText(QStringLiteral("L-1"));
    main->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(0);
    action("actionStartStop")->trigger();
    QVERIFY(action("actionStartStop")->isChecked());
    QTRY_VERIFY(isAbove(view, main));
    QTRY_VERIFY_WITH_TIMEOUT(rig.boundImplant()->times.size() >= 3, 8000);
    QVERIFY(!view->isPaused());

    main->raise();
    QTRY_VERIFY(isAbove(main, view));
    action("actionPause")->trigger();
    QVERIFY(view->isPaused());
    QTRY_VERIFY(isAbove(view, main));
    shootScreen(QStringLiteral("readout-paused"));
    action("actionPause")->trigger();
    QVERIFY(!view->isPaused());
}

void TestReadoutWindow::placeIsWrittenSoonAndComesBackAfterANormalExit()
{
    openWindow();
    action("actionSurgery_readout")->trigger();
    SurgeryReadout *view = readout();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QPoint place(120, 260);
    const QSize size(420, 310);
    view->resize(size);
    view->move(place);
    // On disk soon after, without an exit.
    QTRY_VERIFY_WITH_TIMEOUT(storedText().contains(QStringLiteral("pos=@Point(120 260)")), 5000);
    QVERIFY(storedText().contains(QStringLiteral("size=@Size(420 310)")));

    // A normal exit, through the program's event loop: File > Esci with the
    // readout open.
    QTimer::singleShot(0, rig.window.get(), [this] { action("actionExit")->trigger(); });
    // A window left open (a question nobody answers) would hold the loop:
    // it is named and the loop ends, so the test fails instead of hanging.
    QString leftOpen;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&leftOpen] {
        if (QWidget *modal = QApplication::activeModalWidget())
            leftOpen = modal->windowTitle() + QLatin1Char(' ') + modal->objectName();
        else
            leftOpen = QStringLiteral("no modal window");
        QApplication::exit(1);
    });
    watchdog.start(60000);
    const int exitCode = QApplication::exec();
    watchdog.stop();
    QVERIFY2(exitCode == 0,
             qPrintable(QStringLiteral("the exit did not end the loop: ") + leftOpen));
    QVERIFY(!rig.window->isVisible());
    rig.window.reset();

    // The next start, from the store as written.
    QVERIFY(rig.settings.reopen());
    openWindow();
    QTRY_VERIFY(readout()->isVisible());
    QVERIFY(action("actionSurgery_readout")->isChecked());
    QCOMPARE(readout()->pos(), place);
    QCOMPARE(readout()->size(), size);
    shootScreen(QStringLiteral("readout-reopened"));

    // A place no screen shows any more (a second screen taken away) comes back inside.
    readout()->hide();
    rig.window.reset();
    {
        QSettings settings;
        settings.beginGroup(QLatin1String(SettingsKeys::ReadoutGroup));
        settings.setValue(QLatin1String(SettingsKeys::ReadoutPos), QPoint(3000, 1800));
    }
    QVERIFY(rig.settings.reopen());
    openWindow();
    QTRY_VERIFY(readout()->isVisible());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(readout()->frameGeometry()),
             qPrintable(describe(readout()->frameGeometry())));
    QCOMPARE(readout()->size(), size);
}

QTEST_MAIN(TestReadoutWindow)
#include "tst_readoutwindow.moc"
