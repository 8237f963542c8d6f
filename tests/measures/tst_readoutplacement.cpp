// Where the surgery readout opens without a stored place, for screens and
// main windows as surgeries have them: never over the menu and tool bars,
// always wholly on a screen, beside the main window or on a second screen
// where there is room, and not smaller than it can be read.
#include "readouts/readoutplacement.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<QRect>)
Q_DECLARE_METATYPE(QMargins)

namespace {

// A main window as the program lays it out: menu and tool bars across the
// top, the plot below them down to the panel, which takes the lowest 230 pixels.
ReadoutPlacement::MainWindow mainWindow(const QRect &frame)
{
    ReadoutPlacement::MainWindow window;
    window.frame = frame;
    window.controls = QRect(frame.left(), frame.top() + 28, frame.width(), 56);
    window.plot = QRect(frame.left(), frame.top() + 140, frame.width(), frame.height() - 370);
    return window;
}

} // namespace

class TestReadoutPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

void TestReadoutPlacement::placement_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QMargins>("frame");
    // 0: over the plot (no room elsewhere), 1: beside the window, 2: on the second screen.
    QTest::addColumn<int>("where");

    const QRect laptop(0, 0, 1366, 728); // 1366 x 768 with a task bar
    const QRect small(0, 0, 1280, 680);
    const QRect wide(0, 0, 1920, 1040);
    const QRect second(1366, 0, 1920, 1080);
    const QMargins noFrame;
    const QMargins frame(4, 28, 4, 4);

    QTest::newRow("laptop, window over the whole screen")
        << QList<QRect>{laptop} << laptop << noFrame << 0;
    QTest::newRow("laptop, framed window over the whole screen")
        << QList<QRect>{laptop} << laptop << frame << 0;
    QTest::newRow("small laptop, window centred with thin margins")
        << QList<QRect>{small} << QRect(32, 16, 1216, 650) << frame << 0;
    QTest::newRow("laptop, window on the left two thirds")
        << QList<QRect>{laptop} << QRect(0, 0, 900, 728) << frame << 1;
    QTest::newRow("laptop, window on the right")
        << QList<QRect>{laptop} << QRect(466, 0, 900, 728) << noFrame << 1;
    QTest::newRow("wide screen, window centred")
        << QList<QRect>{wide} << QRect(360, 100, 1200, 800) << frame << 1;
    QTest::newRow("wide screen, window high up, room below only")
        << QList<QRect>{QRect(0, 0, 1280, 1400)} << QRect(0, 0, 1280, 900) << noFrame << 1;
    QTest::newRow("two screens") << QList<QRect>{laptop, second} << laptop << frame << 2;
    QTest::newRow("two screens, window on the second")
        << QList<QRect>{laptop, second} << QRect(1400, 50, 1800, 1000) << noFrame << 2;
    QTest::newRow("second screen on the left, below zero")
        << QList<QRect>{laptop, QRect(-1280, -200, 1280, 1024)} << laptop << frame << 2;
    QTest::newRow("tiny screen") << QList<QRect>{QRect(0, 0, 800, 560)} << QRect(0, 0, 800, 560)
                                 << frame << 0;
}

void TestReadoutPlacement::placement()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, window);
    QFETCH(QMargins, frame);
    QFETCH(int, where);
    const ReadoutPlacement::MainWindow main = mainWindow(window);
    const QRect chosen = ReadoutPlacement::choose(screens, main, frame);

    // Wholly on one screen; the bars stay free.
    int screen = -1;
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).contains(chosen))
            screen = i;
    }
    QVERIFY2(screen >= 0, qPrintable(QStringLiteral("off the screens: %1,%2 %3x%4")
                                         .arg(chosen.x())
                                         .arg(chosen.y())
                                         .arg(chosen.width())
                                         .arg(chosen.height())));
    QVERIFY(!chosen.intersects(main.controls));
    // As large as it reads from afar, where the screen holds that.
    const QSize minimum =
        QSize(ReadoutPlacement::minimumWidth, ReadoutPlacement::minimumHeight).grownBy(frame);
    QVERIFY(chosen.width() >= minimum.width());
    QVERIFY(chosen.height() >= minimum.height());

    switch (where) {
    case 0: // over the plot, clear of the panel below it where it fits
        QVERIFY(chosen.intersects(main.plot));
        if (main.plot.height() >= minimum.height())
            QVERIFY(chosen.bottom() <= main.plot.bottom());
        break;
    case 1:
        QVERIFY(!chosen.intersects(main.frame));
        QCOMPARE(screen, 0);
        break;
    case 2:
        QVERIFY(!chosen.intersects(main.frame));
        QVERIFY(!screens.at(screen).contains(main.frame.center()));
        // Larger there: the surgeon's monitor.
        QVERIFY(chosen.width() >= ReadoutPlacement::preferredWidth);
        break;
    }
}

QTEST_MAIN(TestReadoutPlacement)
#include "tst_readoutplacement.moc"
