// The keyboard on a real X window (Xvfb), with real key presses from the X
// server (xdotool): Esc closes an open list and not the window, on the bare
// window it is Exit with the unsaved-data question; F5, F6 and F8 run a
// session on the meter simulator while the cursor is in a text field, which
// keeps none of them. The menus carry distinct mnemonics in both languages,
// and are left as screenshots in both.
#include "helpers/meterwindow.h"
#include "helpers/modalscript.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kTimeoutMs = 15000;
const QString kStopTitle = QStringLiteral("Richiesta di stop");

QString screenshotDir()
{
#ifdef VORNA_E2E_SHOTS
    return QStringLiteral(VORNA_E2E_SHOTS);
#else
    return QDir::tempPath();
#endif
}

// Keys and clicks as the X server delivers them to the focused window.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool pressKey(const QString &key)
{
    return xdotool({QStringLiteral("key"), key});
}

bool clickAt(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Mnemonic letters of a menu's entries (menus and actions alike), one each.
QString clashes(const QList<QAction *> &actions)
{
    QStringList seen;
    QStringList clashing;
    for (const QAction *action : actions) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (mnemonic.isEmpty())
            continue;
        const QString key = mnemonic.toString();
        if (seen.contains(key))
            clashing << action->text();
        seen << key;
    }
    return clashing.join(QLatin1String(", "));
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void escapeClosesTheOpenListOnly();
    void escapeOnTheBareWindowAsksAboutUnsavedData();
    void functionKeysRunASessionFromATextField();
    void menusHaveDistinctMnemonicsInBothLanguages();

private:
    MainWindow *window() const { return meterWindow.window.get(); }
    template <typename T> T *form(const char *name) const
    {
        return window()->findChild<T *>(QLatin1String(name));
    }
    void activate();
    void shootMenus(const QString &language);

    MeterWindow meterWindow;
    QString startDir;
    QTemporaryDir workDir;
};

void TestKeyboard::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (run under Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/install-deps installs it)");
    if (!MeterSimulator::available())
        QSKIP("the meter simulator is not built on this platform");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QDir().mkpath(screenshotDir());
    QVERIFY(workDir.isValid());
    startDir = QDir::currentPath();
}

void TestKeyboard::init()
{
    QSettings().setValue(QStringLiteral("language"), 58);
    QVERIFY(meterWindow.open(meterWindow.meter.steadyTorqueArguments()));
    activate();
}

void TestKeyboard::cleanup()
{
    QDir::setCurrent(startDir);
    // Whatever a failed case left unsaved is not asked about.
    if (window())
        window()->acquisition().markSaved();
    meterWindow.close();
}

void TestKeyboard::activate()
{
    window()->move(0, 0);
    window()->raise();
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
}

void TestKeyboard::escapeClosesTheOpenListOnly()
{
    auto *sector = form<QComboBox>("sectorComboBox");
    // Once is not enough: the toolkit let the second Esc through to Exit.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(clickAt(sector->mapToGlobal(sector->rect().center())));
        QTRY_VERIFY_WITH_TIMEOUT(sector->view()->isVisible(), kTimeoutMs);
        QVERIFY(QApplication::activePopupWidget());
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!sector->view()->isVisible(), kTimeoutMs);
        // The Esc is handled whole by now: the window took none of it.
        QVERIFY(window()->isVisible());
    }
    QVERIFY(!window()->acquisition().unsaved());
}

void TestKeyboard::escapeOnTheBareWindowAsksAboutUnsavedData()
{
    auto *notes = form<QPlainTextEdit>("notesTextEdit");
    QVERIFY(clickAt(notes->mapToGlobal(notes->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(notes->hasFocus(), kTimeoutMs);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("osso")}));
    QTRY_COMPARE_WITH_TIMEOUT(notes->toPlainText(), QStringLiteral("osso"), kTimeoutMs);
    QVERIFY(window()->acquisition().unsaved());

    // With the sector list open Esc closes the list, and asks nothing.
    auto *sector = form<QComboBox>("sectorComboBox");
    QVERIFY(clickAt(sector->mapToGlobal(sector->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(sector->view()->isVisible(), kTimeoutMs);
    {
        ModalScript none;
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!sector->view()->isVisible(), kTimeoutMs);
        VERIFY_SCRIPT(none);
        QCOMPARE(none.seen().size(), 0);
    }

    // On the bare window Esc is Exit, which asks first; Cancel keeps all.
    ModalScript script;
    script.answerTitled(QStringLiteral("Dati modificati"), QMessageBox::Cancel);
    QVERIFY(pressKey(QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(script.answered(), kTimeoutMs);
    VERIFY_SCRIPT(script);
    QVERIFY(window()->isVisible());
    QCOMPARE(notes->toPlainText(), QStringLiteral("osso"));
}

void TestKeyboard::functionKeysRunASessionFromATextField()
{
    QTest::keyClicks(form<QComboBox>("codeComboBox")->lineEdit(), QStringLiteral("IMP-4012"));
    QTest::keyClicks(form<QComboBox>("lotComboBox")->lineEdit(), QStringLiteral("L2309A"));
    QTest::keyClicks(form<QComboBox>("sectorComboBox"), QStringLiteral("36"));
    QTRY_VERIFY_WITH_TIMEOUT(meterWindow.action("actionStartStop")->isEnabled(), kTimeoutMs);

    // The cursor stays in the notes: none of the keys is typed into them.
    auto *notes = form<QPlainTextEdit>("notesTextEdit");
    QVERIFY(clickAt(notes->mapToGlobal(notes->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(notes->hasFocus(), kTimeoutMs);
    QAction *startStop = meterWindow.action("actionStartStop");
    QAction *pause = meterWindow.action("actionPause");

    QVERIFY(pressKey(QStringLiteral("F5")));
    QTRY_VERIFY_WITH_TIMEOUT(startStop->isChecked(), kTimeoutMs);
    Implant *implant = meterWindow.boundImplant();
    QTRY_VERIFY_WITH_TIMEOUT(implant->times.size() > 10, kTimeoutMs);

    QVERIFY(pressKey(QStringLiteral("F6")));
    QTRY_VERIFY_WITH_TIMEOUT(pause->isChecked(), kTimeoutMs);
    QVERIFY(pressKey(QStringLiteral("F6")));
    QTRY_VERIFY_WITH_TIMEOUT(!pause->isChecked(), kTimeoutMs);
    const int resumedAt = implant->times.size();
    QTRY_VERIFY_WITH_TIMEOUT(implant->times.size() > resumedAt + 10, kTimeoutMs);

    // Stop asks, as from the toolbar.
    ModalScript confirm;
    confirm.answerTitled(kStopTitle, QMessageBox::Yes);
    QVERIFY(pressKey(QStringLiteral("F5")));
    QTRY_VERIFY_WITH_TIMEOUT(!startStop->isChecked(), kTimeoutMs);
    VERIFY_SCRIPT(confirm);
    QVERIFY(confirm.answered());
    QVERIFY(!window()->device().isAcquiring());

    // F8: the next implant, as a click on "...".
    activate();
    auto *tabs = form<QTabWidget>("graphTabs");
    QVERIFY(pressKey(QStringLiteral("F8")));
    QTRY_COMPARE_WITH_TIMEOUT(tabs->count(), 3, kTimeoutMs);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(notes->toPlainText(), QString());
    QCOMPARE(meterWindow.window->acquisition().at(0)->notes, QString());
}

void TestKeyboard::menusHaveDistinctMnemonicsInBothLanguages()
{
    const QList<QAction *> bar = window()->menuBar()->actions();
    QVERIFY(bar.size() >= 4);
    auto check = [&] {
        QCOMPARE(clashes(bar), QString());
        for (QMenu *menu : window()->findChildren<QMenu *>()) {
            QVERIFY2(!QKeySequence::mnemonic(menu->title()).isEmpty(), qPrintable(menu->title()));
            QVERIFY2(clashes(menu->actions()).isEmpty(), qPrintable(menu->title()));
        }
    };
    check();
    auto *acquisition = form<QMenu>("menuAcquisition");
    QVERIFY(acquisition);
    const QStringList entries{"actionStartStop", "actionPause", "actionZero", "actionNew_implant"};
    for (const QString &name : entries)
        QVERIFY(acquisition->actions().contains(meterWindow.action(qPrintable(name))));
    shootMenus(QStringLiteral("it"));

    // English, from the translation file as the program finds it.
    QVERIFY(QDir::setCurrent(workDir.path()));
    QFile::remove(QStringLiteral("vornatr_en.qm"));
    QVERIFY(QFile::copy(QStringLiteral(VORNA_QM_FILE), QStringLiteral("vornatr_en.qm")));
    meterWindow.action("actionInglese")->trigger();
    QTRY_COMPARE(acquisition->title(), QStringLiteral("&Acquisition"));
    check();
    shootMenus(QStringLiteral("en"));
    meterWindow.action("actionItaliano")->trigger();
    QTRY_COMPARE(acquisition->title(), QStringLiteral("&Acquisizione"));
}

// Each menu of the bar opened with Alt and its letter, as a user opens it.
void TestKeyboard::shootMenus(const QString &language)
{
    activate();
    for (QAction *entry : window()->menuBar()->actions()) {
        const QString letter = QKeySequence::mnemonic(entry->text()).toString().right(1);
        QVERIFY(pressKey(QStringLiteral("alt+") + letter.toLower()));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == entry->menu(), kTimeoutMs);
        QMenu *menu = entry->menu();
        const QString name = menu->objectName() + QLatin1Char('-') + language;
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QPixmap shot(window()->width(), window()->height());
        shot.fill(Qt::white);
        window()->render(&shot);
        {
            QPainter painter(&shot);
            painter.drawPixmap(window()->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))),
                               menu->grab());
        }
        QVERIFY(shot.save(QDir(screenshotDir()).filePath(QStringLiteral("menu-%1.png").arg(name))));
        // Esc closes the menu, not the window.
        QVERIFY(pressKey(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kTimeoutMs);
        QVERIFY(window()->isVisible());
    }
    activate();
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
