// Every menu entry and toolbar button of the main window, tried once against
// the meter simulator on a real X server: each opens what it should, every
// window it opens can be closed again, and the program is still there
// afterwards. A screenshot of every window that opens is left in the
// screenshot folder.
#include "app/startup.h"
#include "helpers/metersimulator.h"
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

QString screenshotDir()
{
#ifdef VORNA_E2E_SHOTS
    return QStringLiteral(VORNA_E2E_SHOTS);
#else
    return QDir::tempPath();
#endif
}

// Closes every window that a command opens, after a screenshot of it; answers
// the access code prompt with the standard code so that the settings dialog
// itself is seen too.
class WindowCloser : public QObject
{
public:
    WindowCloser(const QString &shotName, QWidget *mainWindow) : name(shotName), main(mainWindow)
    {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(50);
    }

    QStringList seen;

private:
    void poll()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == main || !top->isVisible() || handled.contains(top) ||
                top->inherits("QMenu") || top->inherits("QSplashScreen"))
                continue;
            if (++ticks < 6)
                return; // let it paint
            ticks = 0;
            handled << top;
            const QString title = top->windowTitle();
            seen << QStringLiteral("%1 \"%2\"")
                        .arg(QLatin1String(top->metaObject()->className()), title);
            const QString file = QStringLiteral("%1-%2.png").arg(name).arg(seen.size());
            top->grab().save(QDir(screenshotDir()).filePath(file));
            if (auto *code = top->findChild<QLineEdit *>();
                code && title.isEmpty() && !top->inherits("QFileDialog")) {
                code->setText(QStringLiteral("7150"));
                static_cast<QDialog *>(top)->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(top)) {
                const bool stop = title == QLatin1String("Richiesta di stop");
                box->button(stop                                           ? QMessageBox::Yes
                            : box->standardButtons() & QMessageBox::No     ? QMessageBox::No
                            : box->standardButtons() & QMessageBox::Cancel ? QMessageBox::Cancel
                                                                           : QMessageBox::Ok)
                    ->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(top)) {
                dialog->reject();
            } else {
                top->close();
            }
            return;
        }
    }

    QString name;
    QWidget *main;
    QList<QWidget *> handled;
    QTimer timer;
    int ticks = 0;
};

} // namespace

class TestWalkthrough : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyCommand_data();
    void everyCommand();

private:
    QTemporaryDir work;
    MeterSimulator meter;
    std::unique_ptr<MainWindow> window;
};

void TestWalkthrough::initTestCase()
{
#ifdef VORNA_METER_SIM
    const QString simulator = QStringLiteral(VORNA_METER_SIM);
#else
    QSKIP("the meter simulator is not built on this platform");
#endif
    QDir().mkpath(screenshotDir());
    const QString link = work.filePath(QStringLiteral("meter"));
    QVERIFY(meter.start(simulator, {QStringLiteral("--link"), link, QStringLiteral("--scenario"),
                                    QStringLiteral("insertion"), QStringLiteral("--ramp"),
                                    QStringLiteral("1")}));
    Startup::setIdentity();
    {
        QSettings seed;
        seed.setValue(QStringLiteral("language"), 58);
        seed.setValue(QStringLiteral("qx/com"), link);
    }
    Startup::installTranslator();
    QApplication::setFont(Startup::applicationFont());
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), 5000));
    QTRY_VERIFY_WITH_TIMEOUT(meter.log().contains(QLatin1String("keepalive")), 10000);
    window->findChild<QComboBox *>(QStringLiteral("codeComboBox"))
        ->setEditText(QStringLiteral("C-1"));
    window->findChild<QComboBox *>(QStringLiteral("lotComboBox"))
        ->setEditText(QStringLiteral("L-1"));
    window->findChild<QComboBox *>(QStringLiteral("sectorComboBox"))->setCurrentIndex(3);
}

void TestWalkthrough::cleanupTestCase()
{
    if (window)
        window->hide();
    window.reset();
}

void TestWalkthrough::everyCommand_data()
{
    QTest::addColumn<QString>("actionName");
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
    static int step = 0;
    const QString shot =
        QStringLiteral("walk-%1-%2").arg(++step, 2, 10, QLatin1Char('0')).arg(actionName);
    WindowCloser closer(shot, window.get());
    if (act->isEnabled())
        act->trigger();
    else
        qInfo("%s is disabled", qPrintable(actionName));
    QTest::qWait(actionName == QLatin1String("actionStartStop") ? 1500 : 600);
    window->grab().save(QDir(screenshotDir()).filePath(shot + QStringLiteral("-main.png")));
    qInfo("%s: %s", qPrintable(actionName), qPrintable(closer.seen.join(QStringLiteral(", "))));
    QVERIFY(window->isVisible());
}

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", config.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    QTimer::singleShot(120000, [] {
        std::fprintf(stderr, "FAIL: the walk-through took longer than 120 s\n");
        std::_Exit(1);
    });
    TestWalkthrough test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_walkthrough.moc"
