// The implant parameters panel: the code and lot lists kept in step with
// typing, the curve style and width shared by all implants, the decimals of
// the readouts and the "Media" mode.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <qwt_plot.h>

#include "graph/graph.h"
#include "helpers/metersimulator.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/colorcombobox.h"
#include "workspace/mainwindow.h"

namespace {

// Reads every item text in order, empty ones included, so one QCOMPARE checks both the committed
// entries and the pending one.
QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestPanelControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threeKeystrokesAddOneEntry_data();
    void threeKeystrokesAddOneEntry();
    void typingOntoAnEntryRemovesThePendingOne();
    void choosingAnEntryRemovesThePendingOne();
    void clearingTheText();
    void letterCaseMatters();
    void switchingImplantsStartsANewEntry();

    void curveStyle_data();
    void curveStyle();
    void decimals();
    void average_data();
    void average();
    void averagingStaysLockedThroughAFailedConnection();

private:
    // A window whose meter cannot be reached: the warning is answered.
    void openWindow(const QString &port = QStringLiteral("/nonexistent/vorna-port"));
    // Each of these lookups goes by objectName. graph() uses value(), so an index past the end
    // yields null instead of asserting.
    QComboBox *box(const char *name) { return w->findChild<QComboBox *>(QLatin1String(name)); }
    QAction *action(const char *name) { return w->findChild<QAction *>(QLatin1String(name)); }
    Graph *graph(int index) { return w->graphs().value(index); }
    Implant *implant(int index) { return w->acquisition().at(index); }
    // Sends one key click per character to the line edit, so the combo reacts to each keystroke as
    // if typed.
    void type(QComboBox *combo, const QString &text) { QTest::keyClicks(combo->lineEdit(), text); }

    PrivateSettings settings;
    std::unique_ptr<MainWindow> w;
};

void TestPanelControls::init()
{
    // Each test starts from reset settings and a new window against an unreachable port.
    settings.reset();
    QSettings().setValue(QStringLiteral("language"), 58);
    openWindow();
}

void TestPanelControls::cleanup()
{
    w.reset();
}

void TestPanelControls::openWindow(const QString &port)
{
    // The old window is destroyed first, and the new one is built only after qx/com holds the
    // port.
    w.reset();
    QSettings().setValue(QStringLiteral("qx/com"), port);
    w = std::make_unique<MainWindow>();
    w->show();
    // A failed QVERIFY here returns only from this helper; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestPanelControls::threeKeystrokesAddOneEntry_data()
{
    QTest::addColumn<QByteArray>("boxName");
    QTest::addColumn<QStringList>("initial");
    QTest::newRow("empty code list") << QByteArray("codeComboBox") << QStringList();
    QTest::newRow("code list") << QByteArray("codeComboBox")
                               << QStringList{QStringLiteral("K100"), QStringLiteral("K200")};
    QTest::newRow("lot list") << QByteArray("lotComboBox") << QStringList{QStringLiteral("L1")};
}

void TestPanelControls::threeKeystrokesAddOneEntry()
{
    QFETCH(QByteArray, boxName);
    QFETCH(QStringList, initial);
    QComboBox *combo = box(boxName.constData());
    combo->addItems(initial);
    // Adding items to an empty combo selects the first one. Clearing the index empties the edit,
    // so the keystrokes are not appended to "K100" or "L1".
    combo->setCurrentIndex(-1);

    type(combo, QStringLiteral("xyz"));

    // Three keystrokes rename one pending entry ("x", "xy", "xyz") instead of adding three, so the
    // list ends as the initial items plus "xyz".
    QCOMPARE(entries(combo), initial + QStringList{QStringLiteral("xyz")});
    QCOMPARE(combo->currentText(), QStringLiteral("xyz"));
    const QString stored = boxName == "codeComboBox" ? implant(0)->code : implant(0)->lot;
    QCOMPARE(stored, QStringLiteral("xyz"));
}

void TestPanelControls::typingOntoAnEntryRemovesThePendingOne()
{
    QComboBox *codes = box("codeComboBox");
    codes->addItems({QStringLiteral("AB12"), QStringLiteral("C7")});
    codes->setCurrentIndex(-1);

    // "AB1" matches no item, so it becomes a pending entry appended after "C7".
    type(codes, QStringLiteral("AB1"));
    QCOMPARE(entries(codes), QStringList({"AB12", "C7", "AB1"}));

    // "AB12" now equals item 0, so the pending entry is dropped and the existing one is selected
    // and stored.
    type(codes, QStringLiteral("2"));
    QCOMPARE(entries(codes), QStringList({"AB12", "C7"}));
    QCOMPARE(codes->currentIndex(), 0);
    QCOMPARE(implant(0)->code, QStringLiteral("AB12"));

    // "AB123" matches nothing again, so a new pending entry is appended.
    type(codes, QStringLiteral("3"));
    QCOMPARE(entries(codes), QStringList({"AB12", "C7", "AB123"}));
    QCOMPARE(implant(0)->code, QStringLiteral("AB123"));
}

void TestPanelControls::choosingAnEntryRemovesThePendingOne()
{
    QComboBox *lots = box("lotComboBox");
    lots->addItems({QStringLiteral("E1"), QStringLiteral("E2")});
    lots->setCurrentIndex(-1);
    type(lots, QStringLiteral("Z9"));
    QCOMPARE(entries(lots), QStringList({"E1", "E2", "Z9"}));

    // After the pending "Z9" at index 2 is removed, index 1 still points at "E2".
    lots->setCurrentIndex(1); // as a choice from the drop-down list

    QCOMPARE(entries(lots), QStringList({"E1", "E2"}));
    QCOMPARE(lots->currentText(), QStringLiteral("E2"));
    QCOMPARE(implant(0)->lot, QStringLiteral("E2"));
}

void TestPanelControls::clearingTheText()
{
    QComboBox *codes = box("codeComboBox");
    codes->addItem(QStringLiteral("P1"));
    codes->setCurrentIndex(-1);
    type(codes, QStringLiteral("Q"));
    codes->lineEdit()->clear();
    // An empty edit keeps an empty pending entry instead of removing it.
    QCOMPARE(entries(codes), QStringList({"P1", ""}));

    // Typing again renames the same pending entry; clearing it once more
    // finds the empty entry already there.
    type(codes, QStringLiteral("R"));
    // The empty pending entry is renamed to "R"; no third item appears.
    QCOMPARE(entries(codes), QStringList({"P1", "R"}));
}

void TestPanelControls::letterCaseMatters()
{
    QComboBox *codes = box("codeComboBox");
    codes->addItem(QStringLiteral("ab"));
    codes->setCurrentIndex(-1);
    // Matching is exact, so "AB" does not select "ab" and is added beside it.
    type(codes, QStringLiteral("AB"));
    QCOMPARE(entries(codes), QStringList({"ab", "AB"}));
    QCOMPARE(implant(0)->code, QStringLiteral("AB"));
}

void TestPanelControls::switchingImplantsStartsANewEntry()
{
    QComboBox *codes = box("codeComboBox");
    type(codes, QStringLiteral("Q1"));
    QCOMPARE(entries(codes), QStringList({"Q1"}));

    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("graphTabs"));
    tabs->setCurrentIndex(1); // "..." makes implant 2
    QCOMPARE(w->currentIndex(), 1);
    // The new implant has no code, so the shared combo shows empty text.
    QCOMPARE(codes->currentText(), QString());
    tabs->setCurrentIndex(0);
    QCOMPARE(codes->currentText(), QStringLiteral("Q1"));

    type(codes, QStringLiteral("5"));
    // "Q1" is now the stored entry of implant 0, so typing onto it appends "Q15" as a new pending
    // entry. Implant 1, not the current one, keeps its empty code.
    QCOMPARE(entries(codes), QStringList({"Q1", "Q15"}));
    QCOMPARE(implant(0)->code, QStringLiteral("Q15"));
    QCOMPARE(implant(1)->code, QString());
}

void TestPanelControls::curveStyle_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("brushStyle");
    // Width actions leave the fill alone: Area, then width 1, still fills.
    QTest::newRow("Area then Fine keeps the fill")
        << QStringList{"action3", "actionArea", "action1"} << int(Qt::SolidLine) << 1.0
        << int(Qt::SolidPattern);
    QTest::newRow("Linea removes the fill") << QStringList{"actionArea", "action2", "actionLine"}
                                            << int(Qt::SolidLine) << 2.0 << int(Qt::NoBrush);
    // Width 1 here comes from the baseline set in curveStyle(), not from the row.
    QTest::newRow("Trattini") << QStringList{"actionArea", "actionDot"} << int(Qt::DashLine) << 1.0
                              << int(Qt::NoBrush);
    QTest::newRow("Linea puntata, Grosso") << QStringList{"actionDotted_line", "action3"}
                                           << int(Qt::DashDotLine) << 3.0 << int(Qt::NoBrush);
}

void TestPanelControls::curveStyle()
{
    QFETCH(QStringList, actions);
    QFETCH(int, penStyle);
    QFETCH(double, width);
    QFETCH(int, brushStyle);
    // Every row starts from Line at width 1, so the expected values depend only on the row's own
    // actions.
    action("actionLine")->trigger();
    action("action1")->trigger();

    for (const QString &name : actions)
        action(name.toLatin1().constData())->trigger();

    QCOMPARE(int(graph(0)->curvePen().style()), penStyle);
    QCOMPARE(graph(0)->curvePen().widthF(), width);
    QCOMPARE(int(graph(0)->curveBrush().style()), brushStyle);
}

void TestPanelControls::decimals()
{
    const QStringList readouts{"ncmSpinbox", "maxNcmSpinbox", "averageNcmSpinbox"};
    // One sample at 12.3, which becomes the peak shown with one decimal.
    implant(0)->add(0.5, 12.3);
    auto *peak = w->findChild<QDoubleSpinBox *>(QStringLiteral("maxNcmSpinbox"));
    // Formatting through QLocale keeps the check valid whatever the decimal separator.
    QCOMPARE(peak->text(), QLocale().toString(12.3, 'f', 1));

    action("actionDecimals")->trigger();
    // The action starts checked; one trigger unchecks it and sets all three readouts to 0
    // decimals.
    QVERIFY(!action("actionDecimals")->isChecked());
    for (const QString &name : readouts)
        QCOMPARE(w->findChild<QDoubleSpinBox *>(name)->decimals(), 0);
    QCOMPARE(peak->text(), QStringLiteral("12"));
    // Only the display rounds to "12"; the stored peak stays 12.3.
    QCOMPARE(implant(0)->peak, 12.3);
    // The limit and tolerance spin boxes keep their own single decimal.
    for (const char *own : {"limitSpinbox", "toleranceSpinbox"})
        QCOMPARE(w->findChild<QDoubleSpinBox *>(QLatin1String(own))->decimals(), 1);

    action("actionDecimals")->trigger();
    for (const QString &name : readouts)
        QCOMPARE(w->findChild<QDoubleSpinBox *>(name)->decimals(), 1);
}

void TestPanelControls::average_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected") << false;
    QTest::newRow("connected") << true;
}

void TestPanelControls::average()
{
    QFETCH(bool, connected);
    // The simulator lives until the end of the test. The window is reset at the end while it still
    // runs.
    MeterSimulator meter;
    if (connected) {
        if (!MeterSimulator::available())
            QSKIP("the meter simulator is not built");
        QVERIFY(meter.start({"--scenario", "idle"}));
        // Replaces the window opened by init() with one connected to the simulator's port.
        openWindow(meter.privatePort());
    }
    QCOMPARE(action("actionConnect_Disconnect")->isChecked(), connected);
    auto *button = w->findChild<QPushButton *>(QStringLiteral("averageButton"));
    auto *readout = w->findChild<QDoubleSpinBox *>(QStringLiteral("averageNcmSpinbox"));
    // A nonzero value makes the reset to 0 on entering averaging visible.
    readout->setValue(9.0);
    // The controls that must go disabled while averaging. The tab bar is listed rather than the
    // tab widget, which must stay enabled.
    const QList<QObject *> locked{
        w->findChild<QTabWidget *>(QStringLiteral("graphTabs"))->tabBar(),
        action("actionNew"),
        action("actionOpen"),
        action("actionSave"),
        action("actionPrint"),
        box("lotComboBox"),
        box("codeComboBox"),
        w->findChild<QDoubleSpinBox *>(QStringLiteral("limitSpinbox")),
        w->findChild<QDoubleSpinBox *>(QStringLiteral("toleranceSpinbox")),
        box("sectorComboBox"),
        w->findChild<ColorComboBox *>(),
        w->findChild<QPlainTextEdit *>(QStringLiteral("notesTextEdit")),
    };
    // QWidget and QAction both expose an "enabled" property, so one lambda serves the whole mixed
    // list.
    auto enabled = [](QObject *object) { return object->property("enabled").toBool(); };

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(readout->value(), 0.0);
    for (QObject *object : locked)
        QVERIFY2(!enabled(object), qPrintable(object->objectName()));
    QVERIFY(!action("actionStartStop")->isEnabled());
    QVERIFY(!action("actionZero")->isEnabled());
    QVERIFY(button->isEnabled());
    // The curve being averaged stays bright and can be picked on.
    QVERIFY(w->findChild<QTabWidget *>(QStringLiteral("graphTabs"))->isEnabled());
    QVERIFY(graph(0)->plot()->canvas()->isEnabled());
    QVERIFY(action("actionPrint_preview")->isEnabled());
    QVERIFY(action("actionClear")->isEnabled());
    // Emitting the signal directly stands in for picking points on the curve.
    emit implant(0)->average(12.5);
    QCOMPARE(readout->value(), 12.5);

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    for (QObject *object : locked)
        QVERIFY2(enabled(object), qPrintable(object->objectName()));
    // Once averaging is left, Start/Stop and Zero follow the connection state again.
    QCOMPARE(action("actionStartStop")->isEnabled(), connected);
    QCOMPARE(action("actionZero")->isEnabled(), connected);
    emit implant(0)->average(3.0);
    // With averaging off, a later average signal no longer reaches the readout.
    QCOMPARE(readout->value(), 12.5);
    w.reset();
}

// A connection attempt that fails while points are picked resets the
// acquisition controls; the implant tabs and parameters must stay locked all
// the same, or another implant could be chosen under the running average.
void TestPanelControls::averagingStaysLockedThroughAFailedConnection()
{
    auto *button = w->findChild<QPushButton *>(QStringLiteral("averageButton"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("graphTabs"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The port from init() does not exist, so this connection attempt fails while averaging is on.
    action("actionConnect_Disconnect")->trigger();
    QCOMPARE(w->meterNotice()->state(), LinkNotice::State::Lost);
    QVERIFY(!action("actionConnect_Disconnect")->isChecked());
    QVERIFY(!tabs->tabBar()->isEnabled());
    QVERIFY(!box("codeComboBox")->isEnabled());
    QVERIFY(!action("actionNew")->isEnabled());
    QVERIFY(!action("actionStartStop")->isEnabled());
    QVERIFY(!action("actionZero")->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(tabs->tabBar()->isEnabled());
    QVERIFY(box("codeComboBox")->isEnabled());
    // The tabs and fields unlock, but Start/Stop stays disabled because the meter is still not
    // connected.
    QVERIFY(!action("actionStartStop")->isEnabled());
}

QTEST_MAIN(TestPanelControls)
#include "tst_panel_controls.moc"
