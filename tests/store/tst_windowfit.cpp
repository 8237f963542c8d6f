// Where the main window opens on a given desktop: the size it really takes,
// centred or at its stored place, its frame wholly inside the available area.
#include "windowstore/windowfit.h"

#include <QtTest>

// Registers both types so they can be used as test data columns.
Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(QMargins)

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
};

// Each row gives the available area, the frame margins, the form's minimum size, the wanted size
// and the stored frame position (empty means centre), with the expected frame position and client
// size.
void TestWindowFit::fit_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<std::optional<QPoint>>("stored");
    QTest::addColumn<QPoint>("framePos");
    QTest::addColumn<QSize>("size");

    const QRect laptop(0, 0, 1366, 728);    // 1366x768, task bar of 40 at the bottom
    const QRect small(0, 0, 1280, 680);     // 1280x720, the same task bar
    const QRect right(1366, 0, 1920, 1040); // a second screen right of the laptop
    const QMargins windows(8, 31, 8, 8);
    const QMargins none;
    const QSize form(730, 494);
    const std::optional<QPoint> centred;

    // The wanted 640x480 is below the form's 730x494, so the minimum is used; centred gives
    // (1366-730)/2 = 318 and (728-494)/2 = 117.
    QTest::newRow("first run: centres the size the form needs")
        << laptop << none << form << QSize(640, 480) << centred << QPoint(318, 117) << form;
    // The frame adds 16 by 39, making the outer size 746x533; (1366-746)/2 = 310 and (728-533)/2 =
    // 97.5, which rounds down to 97.
    QTest::newRow("first run with a frame: the frame is centred")
        << laptop << windows << form << QSize(640, 480) << centred << QPoint(310, 97) << form;
    QTest::newRow("stored geometry that fits is kept")
        << small << windows << form << QSize(1000, 600) << std::optional<QPoint>(QPoint(30, 20))
        << QPoint(30, 20) << QSize(1000, 600);
    // The outer height is 600 + 39 = 639, so the lowest top allowed is 680 - 639 = 41.
    QTest::newRow("bottom below the task bar: moved up")
        << small << windows << form << QSize(1000, 600) << std::optional<QPoint>(QPoint(30, 200))
        << QPoint(30, 41) << QSize(1000, 600);
    // The client size shrinks to the area less the frame: 1280 - 16 = 1264 and 680 - 39 = 641.
    QTest::newRow("larger monitor before: shrinks to the desktop")
        << small << windows << form << QSize(1900, 1150) << std::optional<QPoint>(QPoint(10, 10))
        << QPoint(0, 0) << QSize(1264, 641);
    QTest::newRow("left of and above the desktop: moved in")
        << laptop << windows << form << QSize(900, 600)
        << std::optional<QPoint>(QPoint(-3000, -2000)) << QPoint(0, 0) << QSize(900, 600);
    // Values near INT_MAX must not overflow when the size is added; the position is clamped to
    // 1366 - 900 = 466 and 728 - 600 = 128.
    QTest::newRow("damaged far value: no overflow")
        << laptop << none << form << QSize(900, 600)
        << std::optional<QPoint>(QPoint(2147483000, 2147483000)) << QPoint(466, 128)
        << QSize(900, 600);
    // The area's own origin is used, so a position on a screen starting at x 1366 is kept.
    QTest::newRow("on a second screen: kept there")
        << right << windows << form << QSize(900, 600) << std::optional<QPoint>(QPoint(2000, 100))
        << QPoint(2000, 100) << QSize(900, 600);
    // The outer size 746x533 is larger than the 640x440 area, so the frame is placed at the area's
    // top-left to keep the title bar on it.
    QTest::newRow("desktop smaller than the form: the title bar stays on it")
        << QRect(0, 0, 640, 440) << windows << form << QSize(640, 480) << centred << QPoint(0, 0)
        << form;
}

void TestWindowFit::fit()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);
    QFETCH(QSize, wanted);
    QFETCH(std::optional<QPoint>, stored);
    QFETCH(QPoint, framePos);
    QFETCH(QSize, size);

    const WindowPlacement placement = WindowFit::fit(available, frame, minimum, wanted, stored);
    QCOMPARE(placement.size, size);
    QCOMPARE(placement.framePos, framePos);
    // The outer rectangle is rebuilt from the expected size plus the margins.
    const QRect outer(placement.framePos, QSize(size.width() + frame.left() + frame.right(),
                                                size.height() + frame.top() + frame.bottom()));
    // Containment is checked only when the frame fits; otherwise, as in the smallest desktop row,
    // it cannot be inside the area.
    if (size.width() + frame.left() + frame.right() <= available.width() &&
        size.height() + frame.top() + frame.bottom() <= available.height())
        QVERIFY(available.contains(outer));
}

QTEST_APPLESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
