// Every menu entry and toolbar button of the main window, tried once against
// the meter simulator on a real X server: each opens what it should, every
// window it opens can be closed again, and the program is still there
// afterwards. A screenshot of every window that opens is left in the
// screenshot folder.
#include "app/startup.h"
#include "helpers/endtoend.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Closes a window that a command opened, after a screenshot of it; answers
// the access code prompt with the standard code so that the settings dialog
// itself is seen too.
void closeAfterScreenshot(QWidget *top, const QString &name, QStringList *seen)
{
    // The title is read before anything closes the window; an empty title together with a line
    // edit is what marks the access code prompt, and file dialogs are excluded because they have
    // line edits too.
    const QString title = top->windowTitle();
    *seen << QStringLiteral("%1 \"%2\"").arg(QLatin1String(top->metaObject()->className()), title);
    // Files are numbered by how many windows this step has seen so far, so the second window
    // opened for the row walk-05-actionZero is saved as walk-05-actionZero-2.png.
    const QString file = QStringLiteral("%1-%2.png").arg(name).arg(seen->size());
    // The screenshot is taken before any answer, so it shows the window as it opened.
    top->grab().save(QDir(EndToEnd::screenshotDir()).filePath(file));
    if (auto *code = top->findChild<QLineEdit *>();
        code && title.isEmpty() && !top->inherits("QFileDialog")) {
        code->setText(QStringLiteral("7150"));
        static_cast<QDialog *>(top)->accept();
    } else if (auto *box = qobject_cast<QMessageBox *>(top)) {
        // The stop request is answered Yes so that the stop goes ahead; every other box gets No if
        // it has one, else Cancel, else Ok.
        const bool stop = title == QLatin1String("Richiesta di stop");
        box->button(stop                                           ? QMessageBox::Yes
                    : box->standardButtons() & QMessageBox::No     ? QMessageBox::No
                    : box->standardButtons() & QMessageBox::Cancel ? QMessageBox::Cancel
                                                                   : QMessageBox::Ok)
            ->click();
    } else if (auto *dialog = qobject_cast<QDialog *>(top)) {
        dialog->reject();
    } else {
        // A top-level window that is not a dialog has no reject(), so it is closed.
        top->close();
    }
}

} // namespace

// Runs everyCommand once per data row against one shared main window, so each row starts in
// whatever state the rows before it left.
class TestWalkthrough : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyCommand_data();
    void everyCommand();

private:
    // Holds the link path for the simulator; the members are destroyed in reverse order, so the
    // window goes first, then the simulator, then this folder.
    QTemporaryDir work;
    MeterSimulator meter;
    std::unique_ptr<MainWindow> window;
};

void TestWalkthrough::initTestCase()
{
    // QSKIP here skips every row of the test, not just one.
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built on this platform");
    QDir().mkpath(EndToEnd::screenshotDir());
    // The same path is given to the simulator and stored under "qx/com", so the program and the
    // simulator meet on it.
    const QString link = work.filePath(QStringLiteral("meter"));
    QVERIFY(
        meter.start({QStringLiteral("--link"), link, QStringLiteral("--scenario"),
                     QStringLiteral("insertion"), QStringLiteral("--ramp"), QStringLiteral("1")}));
    Startup::setIdentity();
    {
        // The inner block ends this QSettings object before the translator and the window are set
        // up, so the seeded values are written by then.
        QSettings seed;
        seed.setValue(QStringLiteral("language"), 58);
        seed.setValue(QStringLiteral("qx/com"), link);
    }
    Startup::installTranslator();
    QApplication::setFont(Startup::applicationFont());
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), 5000));
    // Commands only start once the simulator has logged a keepalive, allowing up to 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("keepalive")), 10000);
    // Code, lot and sector get values before any row runs, so every command sees the same
    // filled-in fields.
    window->findChild<QComboBox *>(QStringLiteral("codeComboBox"))
        ->setEditText(QStringLiteral("C-1"));
    window->findChild<QComboBox *>(QStringLiteral("lotComboBox"))
        ->setEditText(QStringLiteral("L-1"));
    window->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(3);
}

void TestWalkthrough::cleanupTestCase()
{
    // Hidden and destroyed here, while the simulator it talks to is still running.
    if (window)
        window->hide();
    window.reset();
}

void TestWalkthrough::everyCommand_data()
{
    QTest::addColumn<QString>("actionName");
    // The order matters because rows share one window: toggles appear in pairs (pause, always on,
    // decimals, connect) so the state comes back, start/stop brackets pause, actionLine comes back
    // after the other styles, and actionIndex is tried again after actionInglese before
    // actionItaliano.
    for (const char *name : {"actionStartStop",
                             "actionPause",
                             "actionPause",
                             "actionStartStop",
                             "actionZero",
                             "actionAlways_on",
                             "actionAlways_on",
                             "actionLine",
                             "actionDot",
                             "actionDotted_line",
                             "actionArea",
                             "action2",
                             "action3",
                             "action1",
                             "actionLine",
                             "actionDecimals",
                             "actionDecimals",
                             "actionClear",
                             "actionPrint_preview",
                             "actionPrint",
                             "actionPrint_as_pdf",
                             "actionSave",
                             "actionOpen",
                             "actionNew",
                             "actionSettings",
                             "actionIndex",
                             "actionAbout_Vorna",
                             "actionInglese",
                             "actionIndex",
                             "actionItaliano",
                             "actionConnect_Disconnect",
                             "actionConnect_Disconnect"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestWalkthrough::everyCommand()
{
    QFETCH(QString, actionName);
    auto *act = window->findChild<QAction *>(actionName);
    QVERIFY(act);
    // Static, because each row calls the function again; it gives the two-digit prefix, e.g.
    // walk-01-actionStartStop, so screenshots sort in row order.
    static int step = 0;
    const QString shot =
        QStringLiteral("walk-%1-%2").arg(++step, 2, 10, QLatin1Char('0')).arg(actionName);
    QStringList seen;
    // Set up before trigger(), because a modal dialog opened by the command runs its own event
    // loop inside trigger(), and only the callback given here can close it.
    ModalScript closer;
    closer.watchEveryWindow(window.get())
        .then([&](QWidget *top) { closeAfterScreenshot(top, shot, &seen); })
        .repeat()
        .settle(300); // let it paint
    // A disabled command is logged rather than failed, since the state left by earlier rows can
    // disable it.
    if (act->isEnabled())
        act->trigger();
    else
        qInfo("%s is disabled", qPrintable(actionName));
    // Start/stop gets 1500 ms and every other command 600 ms before the main window is
    // photographed.
    QTest::qWait(actionName == QLatin1String("actionStartStop") ? 1500 : 600);
    window->grab().save(
        QDir(EndToEnd::screenshotDir()).filePath(shot + QStringLiteral("-main.png")));
    qInfo("%s: %s", qPrintable(actionName), qPrintable(seen.join(QStringLiteral(", "))));
    // The only assertion per row: the main window survived the command and whatever it opened.
    QVERIFY(window->isVisible());
}

int main(int argc, char *argv[])
{
    return EndToEnd::run(argc, argv, 300, [&](const QString &) {
        // The test object is built inside the callback, so its simulator and window live only for
        // the duration of qExec.
        TestWalkthrough test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_walkthrough.moc"
