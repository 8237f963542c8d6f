// The main window on the small screens of clinic laptops (1366x768 and
// 1280x720, with a task bar), on a real X server: with a fresh settings store
// it opens centred and whole inside the desktop, nothing of the form cut; a
// stored size or place that no longer fits is brought back inside; one that
// fits is kept. The screen size and task bar come from the test command
// (run-under-xvfb).
#include "app/startup.h"
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/privatesettings.h"
#include "linkstatus/linknotice.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QtTest>

#include <qwt_plot.h>

#include <algorithm>
#include <memory>

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freshStoreFitsTheScreen();
    void storedGeometryOffScreenComesBack_data();
    void storedGeometryOffScreenComesBack();
    void storedGeometryThatFitsIsKept();
    void maximizedStaysMaximized();

private:
    std::unique_ptr<MainWindow> openWindow();
    void store(const QSize &size, const QPoint &pos, bool maximized = false);
    void checkWholeFormInside(MainWindow &w);
    void screenshot(MainWindow &w, const QString &name);
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    PrivateSettings settings;
};

void TestScreenFit::initTestCase()
{
    // The server must be the one the test command asked for.
    const QByteArray wanted = qgetenv("VORNA_XVFB_SCREEN");
    if (wanted.isEmpty())
        QSKIP("run through run-under-xvfb with VORNA_XVFB_SCREEN set");
    // The server's pixels; the window's are larger by the scale factor
    // (QT_SCALE_FACTOR), as on a screen set to 125, 150 or 200 %.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const qreal ratio = primary->devicePixelRatio();
    const QSizeF screen = QSizeF(primary->size()) * ratio;
    const QStringList size = QString::fromLatin1(wanted).split(QLatin1Char('x'));
    QVERIFY2(qAbs(screen.width() - size.value(0).toInt()) <= ratio &&
                 qAbs(screen.height() - size.value(1).toInt()) <= ratio,
             qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));
    const int taskBar = qEnvironmentVariableIntValue("VORNA_XVFB_TASKBAR");
    QVERIFY(qAbs(available().height() * ratio - (screen.height() - taskBar)) <= ratio);
    std::printf("scale %.2f: %dx%d window pixels available\n", ratio, available().width(),
                available().height());
    QApplication::setFont(Startup::applicationFont());
}

void TestScreenFit::init()
{
    settings.reset();
    QSettings().setValue(QStringLiteral("language"), int(QLocale::Italian));
}

std::unique_ptr<MainWindow> TestScreenFit::openWindow()
{
    auto w = std::make_unique<MainWindow>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get(), 5000))
        return nullptr;
    return w;
}

void TestScreenFit::store(const QSize &size, const QPoint &pos, bool maximized)
{
    QSettings s;
    s.setValue(QStringLiteral("mainwindow/size"), size);
    s.setValue(QStringLiteral("mainwindow/pos"), pos);
    s.setValue(QStringLiteral("mainwindow/maximized"), maximized);
}

// The frame inside the desktop, the bottom row of the panel inside the window
// and the plot still of a useful height.
void TestScreenFit::checkWholeFormInside(MainWindow &w)
{
    const QRect frame = w.frameGeometry();
    QVERIFY2(available().contains(frame),
             qPrintable(describe(frame) + QStringLiteral(" outside ") + describe(available())));
    QVERIFY(w.size().width() >= w.minimumSizeHint().width());
    QVERIFY(w.size().height() >= w.minimumSizeHint().height());
    const QRect inside(w.mapToGlobal(QPoint(0, 0)), w.size());
    // A form larger than the screen leaves scrolls: each field is reached by
    // scrolling to it, as a user would.
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("formScrollArea"));
    for (const char *name :
         {"sectorComboBox", "progressBar", "dateTimeEdit", "notesTextEdit", "averageButton"}) {
        auto *widget = w.findChild<QWidget *>(QLatin1String(name));
        QVERIFY(widget);
        if (scroll) {
            scroll->ensureWidgetVisible(widget, 0, 0);
            QApplication::processEvents();
        }
        const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(rect) && available().contains(rect),
                 qPrintable(QLatin1String(name) + QStringLiteral(" at ") + describe(rect)));
        const int needed = qMin(widget->minimumSizeHint().height(), widget->maximumHeight());
        QVERIFY2(widget->height() >= needed, name);
    }
    // No text of the form is cut: every one-line label holds the width of
    // its text, and a frameless one shows no ink on its top or bottom row
    // (letters cut by the edge).
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            label->text().contains(QLatin1Char('<')))
            continue;
        const QString name = QStringLiteral("\"%1\"").arg(label->text());
        QVERIFY2(label->contentsRect().width() >=
                     label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(name + QStringLiteral(" is cut at the side")));
        if (label->frameShape() != QFrame::NoFrame)
            continue;
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        for (int y : {0, image.height() - 1}) {
            const uchar *row = image.constScanLine(y);
            const bool inked =
                std::any_of(row, row + image.width(), [](uchar v) { return v < 100; });
            QVERIFY2(!inked, qPrintable(name + QStringLiteral(" is cut at the edge")));
        }
    }
    const QwtPlot *plot = w.graphs().value(w.currentIndex())->plot();
    // The plot gives up height first, but not below what shows its axes.
    QVERIFY2(plot->height() >= plot->minimumSizeHint().height(),
             qPrintable(QStringLiteral("plot %1 high").arg(plot->height())));
}

void TestScreenFit::freshStoreFitsTheScreen()
{
    auto w = openWindow();
    QVERIFY(w);
    checkWholeFormInside(*w);
    // Centred as it really is, after the form's minimum.
    const QPoint offset = w->frameGeometry().center() - available().center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(describe(w->frameGeometry())));
    // A first start opens large: most of the desktop, and the curve gets the
    // height the panel leaves.
    const QRect frame = w->frameGeometry();
    QVERIFY2(frame.width() >= available().width() * 9 / 10 &&
                 frame.height() >= available().height() * 9 / 10,
             qPrintable(describe(frame)));
    const QwtPlot *plot = w->graphs().value(w->currentIndex())->plot();
    const int spare = w->height() - w->minimumSizeHint().height();
    std::printf("first start: plot %d high, %d above its least, window %d above its least\n",
                plot->height(), plot->height() - plot->minimumSizeHint().height(), spare);
    // No meter here: the window's notice of it takes a line the curve gets back
    // once the meter answers.
    const QWidget *notice = w->meterNotice();
    const int noticeHeight = notice->isVisible() ? notice->height() : 0;
    // A scrolling form is as small as it may be: the plot at its least.
    const bool scrolls = w->findChild<QScrollArea *>(QStringLiteral("formScrollArea"));
    QVERIFY2((scrolls || plot->height() - plot->minimumSizeHint().height() >= spare - 2) &&
                 plot->height() + noticeHeight >= available().height() * 3 / 10,
             qPrintable(QStringLiteral("plot %1 high").arg(plot->height())));
    // Code and lot show 14 characters, a lot such as "L2026-0871" whole.
    for (const char *name : {"codeComboBox", "lotComboBox"}) {
        auto *box = w->findChild<QComboBox *>(QLatin1String(name));
        QVERIFY(box && box->lineEdit());
        const int needed = box->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0')));
        QVERIFY2(box->lineEdit()->width() >= needed, name);
    }
    std::printf("fresh store: %s on %s\n", qPrintable(describe(w->frameGeometry())),
                qPrintable(describe(available())));
    screenshot(*w, QStringLiteral("fresh"));
}

void TestScreenFit::storedGeometryOffScreenComesBack_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("removed second screen on the right") << QSize(900, 600) << QPoint(2500, 100);
    QTest::newRow("above and left of the desktop") << QSize(900, 600) << QPoint(-3000, -2000);
    QTest::newRow("bottom edge below the task bar") << QSize(900, 600) << QPoint(100, 400);
    QTest::newRow("larger monitor before") << QSize(1900, 1150) << QPoint(10, 10);
    QTest::newRow("damaged far value") << QSize(900, 600) << QPoint(2147483000, 2147483000);
    QTest::newRow("damaged huge size far away")
        << QSize(2147483000, 2147483000) << QPoint(2147483000, -2147483000);
}

void TestScreenFit::storedGeometryOffScreenComesBack()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    store(size, pos);
    auto w = openWindow();
    QVERIFY(w);
    checkWholeFormInside(*w);
    if (size.height() > available().height())
        screenshot(*w, QStringLiteral("shrunk"));
}

void TestScreenFit::storedGeometryThatFitsIsKept()
{
    const QSize size = QSize(1000, 640).boundedTo(available().size() - QSize(60, 40));
    const QPoint pos(30, 20);
    store(size, pos);
    auto w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->pos(), pos);
    checkWholeFormInside(*w);
}

void TestScreenFit::maximizedStaysMaximized()
{
    const QSize size = QSize(1000, 640).boundedTo(available().size() - QSize(60, 40));
    store(size, QPoint(30, 20), true);
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(w->isMaximized());
    QCOMPARE(w->normalGeometry().size(), size);
}

// For a person to look at: the whole screen, named after its size.
void TestScreenFit::screenshot(MainWindow &w, const QString &name)
{
    QApplication::processEvents();
    const QString dir = QStringLiteral(VORNA_E2E_SHOTS);
    QDir().mkpath(dir);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString path = QDir(dir).filePath(
        QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height()));
    QVERIFY(w.screen()->grabWindow(0).save(path));
    std::printf("screenshot: %s\n", qPrintable(path));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
