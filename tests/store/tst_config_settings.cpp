// What the program remembers between runs: the first-run defaults, every key
// written at close and read back at the next start, and a damaged store.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "windowstore/windowfit.h"
#include "workspace/mainwindow.h"

namespace {

// Stored as the port before the first window of everyKeyRoundTrips opens, so that window starts
// from a stored port that no device can answer; the port checked after reopening is the one set
// later through setCom, not this one.
const char *const NoPort = "/nonexistent/vorna-port";

// The default pen, whatever colour the first redraw has given it.
bool isDefaultPen(const QPen &pen)
{
    // Only style, width, cap and join are compared, never the colour, so a pen stored with width
    // 3.0 or DashLine fails this check whatever its colour.
    return pen.style() == Qt::SolidLine && pen.widthF() == 1.0 && pen.capStyle() == Qt::FlatCap &&
           pen.joinStyle() == Qt::RoundJoin;
}

// The item texts in index order, duplicates and case kept, so a comparison with the written list
// also proves no item was merged, sorted or dropped; an empty box gives an empty list.
QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Where the first run puts the window: its frame, still without decorations
// when the settings are read, centred on the available area of the screen.
QPoint centredPosition(const QSize &frame)
{
    // The rectangle has the frame's size and is moved so Qt's integer centres coincide: with an
    // available area of 1920x1040 at (0,0) and a frame of 1000x700, the area's centre is
    // (959,519), the left edge is 959 - 999/2 = 460 and the top is 519 - 699/2 = 170, giving
    // (460,170).
    QRect rect(QPoint(0, 0), frame);
    rect.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    return rect.topLeft();
}

// Without a stored size: most of the available area, never below the form.
QSize firstStartSize(const QWidget &w)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The order matters: boundedTo first keeps the size inside the screen, then expandedTo lets
    // the form's minimum win; with an 800x600 area and a 900x500 minimum the width comes out as
    // 900, larger than the screen.
    return WindowFit::firstStartSize(area).boundedTo(area.size()).expandedTo(w.minimumSize());
}

int systemLanguage()
{
    // Any system language other than Italian counts as English, the same two-way rule the window
    // applies to a stored language.
    return QLocale::system().language() == QLocale::Italian ? QLocale::Italian : QLocale::English;
}

} // namespace

// Each test builds windows the way the program does, writes with writeSettings or
// saveConfigSettings, reopens the private store and reads it back through a new window, so the
// settings cross a real write and read.
class TestConfigSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstRunDefaults();
    void everyKeyRoundTrips();
    void maximizedKeepsNormalGeometry();
    void styleMarks_data();
    void styleMarks();
    void languageIsNormalised_data();
    void languageIsNormalised();
    void gainAndSerialStoredAtOnce();
    void nothingStoredLeavesDeviceAndLabel();
    void wrongTypesGiveDefaults();

private:
    // A window built the way the program builds it; the meter is never
    // reachable here, so the warning of the first connection is answered.
    std::unique_ptr<MainWindow> openWindow();
    // qFatal ends the whole run on a missing object name, so a renamed widget is reported by name
    // instead of failing later through a null pointer.
    template <typename T> T *child(MainWindow &w, const char *name)
    {
        T *object = w.findChild<T *>(QLatin1String(name));
        if (!object)
            qFatal("no child %s", name);
        return object;
    }
    // Exactly one of the four style actions and one of the three width actions must be checked,
    // the ones named; a name matching no action expects all of that group unchecked.
    void checkStyleMarks(MainWindow &w, const char *checkedStyle, const char *checkedWidth);

    PrivateSettings settings;
};

// The window's constructor reads the store, so each call sees whatever was written and reopened
// before it.
std::unique_ptr<MainWindow> TestConfigSettings::openWindow()
{
    return std::make_unique<MainWindow>();
}

void TestConfigSettings::checkStyleMarks(MainWindow &w, const char *checkedStyle,
                                         const char *checkedWidth)
{
    for (const char *name : {"actionLine", "actionDot", "actionDotted_line", "actionArea"})
        QCOMPARE(child<QAction>(w, name)->isChecked(), qstrcmp(name, checkedStyle) == 0);
    for (const char *name : {"action1", "action2", "action3"})
        QCOMPARE(child<QAction>(w, name)->isChecked(), qstrcmp(name, checkedWidth) == 0);
}

void TestConfigSettings::init()
{
    // Qt Test calls init before each test function and each data row, so no test reads keys left
    // by another.
    settings.reset();
}

void TestConfigSettings::firstRunDefaults()
{
    MainWindow w;
    // Nothing is stored, so the port is empty (checked below), and the meter notice must already
    // be in the Lost state once construction returns.
    QVERIFY2(w.meterNotice()->state() == LinkNotice::State::Lost,
             "an empty port must fail with the notice");

    QCOMPARE(w.language(), systemLanguage());
    // Most of the screen at a first start, centred as it really is.
    QCOMPARE(w.size(), firstStartSize(w));
    QCOMPARE(w.pos(), centredPosition(w.size()));
    QVERIFY(!w.isMaximized());
    // Checked means one decimal in the readouts; unchecking it gives zero decimals, as
    // everyKeyRoundTrips checks.
    QVERIFY(child<QAction>(w, "actionDecimals")->isChecked());
    QCOMPARE(child<QDoubleSpinBox>(w, "ncmSpinbox")->decimals(), 1);
    QVERIFY(isDefaultPen(w.graphs().first()->curvePen()));
    QCOMPARE(w.graphs().first()->curveBrush().style(), Qt::NoBrush);
    checkStyleMarks(w, "actionLine", "action1");
    QCOMPARE(w.acquisition().doctor(), QString());
    QCOMPARE(child<QLineEdit>(w, "drLineEdit")->text(), QString());
    QCOMPARE(child<QComboBox>(w, "codeComboBox")->count(), 0);
    QCOMPARE(child<QComboBox>(w, "lotComboBox")->count(), 0);
    // Compared through translate so the check holds whichever language the window installed.
    QCOMPARE(child<QLabel>(w, "ownerLabel")->text(),
             QCoreApplication::translate("MainWindow", "Studio Dentistico"));
    QCOMPARE(w.device().com(), QString());
    QVERIFY(!w.device().isOpen());
}

void TestConfigSettings::everyKeyRoundTrips()
{
    {
        // The scope destroys this QSettings, writing its values out, before the window opens and
        // reads the same store.
        QSettings store;
        store.setValue(QStringLiteral("qx/com"), QLatin1String(NoPort));
        store.setValue(QStringLiteral("mainwindow/workingdir"), QDir::tempPath());
    }
    // The duplicates and the two cases must come back as three items in this order, and the lot
    // holding a comma must stay a single item.
    const QStringList codes{QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("A1")};
    const QStringList lots{QStringLiteral("L-9, bis"), QStringLiteral("L 10")};
    QSize size;
    {
        auto w = openWindow();
        // Inside the screen, so that it comes back as it was.
        size = w->minimumSize() + QSize(1, 33);
        w->resize(size);
        // Together with a size just above the minimum, this position is inside the screen, so
        // neither the size nor the position is adjusted on the way back.
        w->move(2, 44);
        // Each trigger toggles or picks one mark: decimals off, the dot style, which is read back
        // as DashLine, and width 3.
        child<QAction>(*w, "actionDecimals")->trigger();
        child<QAction>(*w, "actionDot")->trigger();
        child<QAction>(*w, "action3")->trigger();
        child<QLineEdit>(*w, "drLineEdit")->setText(QStringLiteral("Dr. Bianchi"));
        child<QComboBox>(*w, "codeComboBox")->addItems(codes);
        child<QComboBox>(*w, "lotComboBox")->addItems(lots);
        child<QLabel>(*w, "ownerLabel")->setText(QStringLiteral("Studio Rossi"));
        // Replaces the stored port; the port read back must be this one, so the port in use is
        // what writeSettings stores.
        w->device().setCom(QStringLiteral("/nonexistent/other-port"));
        w->writeSettings();
    }
    QVERIFY(settings.reopen());

    auto w = openWindow();
    QCOMPARE(w->language(), systemLanguage());
    QCOMPARE(w->size(), size);
    QCOMPARE(w->pos(), QPoint(2, 44));
    QVERIFY(!child<QAction>(*w, "actionDecimals")->isChecked());
    for (const char *readout : {"ncmSpinbox", "maxNcmSpinbox", "averageNcmSpinbox"})
        QCOMPARE(child<QDoubleSpinBox>(*w, readout)->decimals(), 0);
    QCOMPARE(w->graphs().first()->curvePen().style(), Qt::DashLine);
    QCOMPARE(w->graphs().first()->curvePen().widthF(), 3.0);
    QCOMPARE(w->graphs().first()->curveBrush().style(), Qt::NoBrush);
    checkStyleMarks(*w, "actionDot", "action3");
    QCOMPARE(w->acquisition().doctor(), QStringLiteral("Dr. Bianchi"));
    QCOMPARE(child<QLineEdit>(*w, "drLineEdit")->text(), QStringLiteral("Dr. Bianchi"));
    QCOMPARE(entries(child<QComboBox>(*w, "codeComboBox")), codes);
    QCOMPARE(entries(child<QComboBox>(*w, "lotComboBox")), lots);
    // The lists come back, but no item is selected in the new window.
    QCOMPARE(child<QComboBox>(*w, "codeComboBox")->currentIndex(), -1);
    QCOMPARE(child<QLabel>(*w, "ownerLabel")->text(), QStringLiteral("Studio Rossi"));
    QCOMPARE(w->device().com(), QStringLiteral("/nonexistent/other-port"));

    // Keys the window never edits: the working folder written at the start must survive another
    // write, and the language is stored as its integer value.
    w->writeSettings();
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("mainwindow/workingdir")).toString(), QDir::tempPath());
    QCOMPARE(store.value(QStringLiteral("language")).toInt(), systemLanguage());
}

void TestConfigSettings::maximizedKeepsNormalGeometry()
{
    QSize normal;
    {
        auto w = openWindow();
        normal = w->minimumSize() + QSize(2, 50);
        w->resize(normal);
        w->move(1, 30);
        // This first write stores the normal size and position.
        w->writeSettings();
        // The resize and move made just before maximising must not reach the store: after the
        // second write the stored size and position are still those of the first.
        w->resize(1000, 900);
        w->move(0, 0);
        w->setWindowState(Qt::WindowMaximized);
        w->writeSettings();
    }
    QVERIFY(settings.reopen());
    {
        QSettings store;
        // The flag is read back as the text true, a form the reader's boolean accepts.
        QCOMPARE(store.value(QStringLiteral("mainwindow/maximized")).toString(),
                 QStringLiteral("true"));
        QCOMPARE(store.value(QStringLiteral("mainwindow/size")).toSize(), normal);
        QCOMPARE(store.value(QStringLiteral("mainwindow/pos")).toPoint(), QPoint(1, 30));
    }
    auto w = openWindow();
    QVERIFY(w->isMaximized());
    // The window opens maximized and keeps the stored size as its normal geometry, ready for when
    // it is restored.
    QCOMPARE(w->normalGeometry().size(), normal);
}

void TestConfigSettings::styleMarks_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<QByteArray>("width");
    // Stored pens and brushes carry the colour of the last implant drawn.
    QTest::newRow("blue line") << QPen(Qt::blue, 1.0) << QBrush(Qt::blue, Qt::NoBrush)
                               << QByteArray("actionLine") << QByteArray("action1");
    QTest::newRow("red area") << QPen(Qt::red, 2.0) << QBrush(Qt::red, Qt::SolidPattern)
                              << QByteArray("actionArea") << QByteArray("action2");
    QTest::newRow("dashes") << QPen(Qt::green, 3.0, Qt::DashLine) << QBrush(Qt::NoBrush)
                            << QByteArray("actionDot") << QByteArray("action3");
    QTest::newRow("dash-dot") << QPen(Qt::black, 1.0, Qt::DashDotLine) << QBrush(Qt::NoBrush)
                              << QByteArray("actionDotted_line") << QByteArray("action1");
    // Dashes over a filled area at width 5 match no style action and no width action, so all of
    // them stay unchecked while the curve still takes the stored pen and brush.
    QTest::newRow("dashes over an area, width 5")
        << QPen(Qt::black, 5.0, Qt::DashLine) << QBrush(Qt::SolidPattern) << QByteArray()
        << QByteArray();
}

void TestConfigSettings::styleMarks()
{
    QFETCH(QPen, pen);
    QFETCH(QBrush, brush);
    QFETCH(QByteArray, style);
    QFETCH(QByteArray, width);
    {
        QSettings store;
        // Written as QPen and QBrush values, the form the program itself stores them in.
        store.setValue(QStringLiteral("mainwindow/pen"), pen);
        store.setValue(QStringLiteral("mainwindow/brush"), brush);
    }
    QVERIFY(settings.reopen());
    auto w = openWindow();
    checkStyleMarks(*w, style.constData(), width.constData());
    QCOMPARE(w->graphs().first()->curvePen().style(), pen.style());
    QCOMPARE(w->graphs().first()->curvePen().widthF(), pen.widthF());
    QCOMPARE(w->graphs().first()->curveBrush().style(), brush.style());
}

void TestConfigSettings::languageIsNormalised_data()
{
    // The stored value is the raw text after language= in the file, so each row reads what a
    // hand-edited store would hold.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("Italian") << QByteArray("58") << int(QLocale::Italian);
    QTest::newRow("English") << QByteArray("31") << int(QLocale::English);
    // A valid language other than the two supported ones becomes English, while text that is no
    // number falls back to the system language, as an absent key does.
    QTest::newRow("German becomes English") << QByteArray("42") << int(QLocale::English);
    QTest::newRow("text gives the system language") << QByteArray("Italiano") << systemLanguage();
}

void TestConfigSettings::languageIsNormalised()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    QVERIFY(settings.write("[General]\nlanguage=" + stored + "\n"));
    auto w = openWindow();
    QCOMPARE(w->language(), expected);
    // Writing again stores the normalised value, so the next start reads one of the two supported
    // languages.
    w->writeSettings();
    QCOMPARE(QSettings().value(QStringLiteral("language")).toInt(), expected);
}

void TestConfigSettings::gainAndSerialStoredAtOnce()
{
    {
        auto w = openWindow();
        w->device().setGain(1.234567);
        w->device().setSN(QStringLiteral("KX-0042"));
        // saveConfigSettings alone must put gain and serial on disk; the reopen happens while the
        // window is still alive, before its destructor could write anything.
        w->saveConfigSettings();
        // Stored at once: no close and no writeSettings() in between.
        QVERIFY(settings.reopen());
    }
    QSettings store;
    // Compared exactly: all six decimals of the gain must survive the store.
    QCOMPARE(store.value(QStringLiteral("qx/gain")).toDouble(), 1.234567);
    QCOMPARE(store.value(QStringLiteral("qx/serial")).toString(), QStringLiteral("KX-0042"));

    auto w = openWindow();
    QCOMPARE(w->device().gain(), 1.234567);
    QCOMPARE(w->device().serialNumber(), QStringLiteral("KX-0042"));
    // The label is its prefix followed by the serial; with nothing stored it is the prefix alone.
    QVERIFY(child<QLabel>(*w, "serialLabel")->text().endsWith(QStringLiteral("KX-0042")));
}

void TestConfigSettings::nothingStoredLeavesDeviceAndLabel()
{
    auto w = openWindow();
    // With no stored gain or serial, the device keeps a zero gain and an empty serial number.
    QCOMPARE(w->device().gain(), 0.0);
    QCOMPARE(w->device().serialNumber(), QString());
    QCOMPARE(child<QLabel>(*w, "serialLabel")->text(),
             QCoreApplication::translate("MainWindow", "Kestrion SN: "));
}

void TestConfigSettings::wrongTypesGiveDefaults()
{
    // Every key the window reads holds a value of the wrong type, as a damaged or hand-edited file
    // could; each must give the same first-run default that firstRunDefaults checks, never a
    // converted value.
    QVERIFY(settings.write("[General]\n"
                           "language=@Size(1 2)\n"
                           "[mainwindow]\n"
                           "size=big\n"
                           "pos=left\n"
                           "maximized=@Size(3 4)\n"
                           "workingdir=@Point(1 2)\n"
                           "decimalpoint=sometimes\n"
                           "pen=red\n"
                           "brush=@Variant(\\0\\0\\0M)\n"
                           "doctor=@Size(1 2)\n"
                           "codes=@Point(1 2)\n"
                           "lots=@Size(5 6)\n"
                           "[qx]\n"
                           "owner=@Size(7 8)\n"
                           "com=@Point(9 9)\n"
                           "gain=plenty\n"
                           "serial=@Size(1 1)\n"));
    auto w = openWindow();
    QCOMPARE(w->language(), systemLanguage());
    QCOMPARE(w->size(), firstStartSize(*w));
    QCOMPARE(w->pos(), centredPosition(w->size()));
    QVERIFY(!w->isMaximized());
    QVERIFY(child<QAction>(*w, "actionDecimals")->isChecked());
    QVERIFY(isDefaultPen(w->graphs().first()->curvePen()));
    QCOMPARE(w->graphs().first()->curveBrush().style(), Qt::NoBrush);
    checkStyleMarks(*w, "actionLine", "action1");
    QCOMPARE(w->acquisition().doctor(), QString());
    QCOMPARE(child<QComboBox>(*w, "codeComboBox")->count(), 0);
    QCOMPARE(child<QComboBox>(*w, "lotComboBox")->count(), 0);
    QCOMPARE(child<QLabel>(*w, "ownerLabel")->text(),
             QCoreApplication::translate("MainWindow", "Studio Dentistico"));
    QCOMPARE(w->device().com(), QString());
    QCOMPARE(w->device().gain(), 0.0);
    QCOMPARE(w->device().serialNumber(), QString());
}

QTEST_MAIN(TestConfigSettings)
#include "tst_config_settings.moc"
