// The report pages of an opened file as the user prints them from the main
// window, on a real X server: each page draws its own implant's band and axes,
// whether or not its tab was ever shown, with the window shown, hidden or
// minimised; and the pages do not change when the tabs are visited.
#include "graph/graph.h"
#include "helpers/acquisitionfixture.h"
#include "helpers/modalscript.h"
#include "helpers/pdftools.h"
#include "helpers/privatesettings.h"
#include "measures/measurestext.h"
#include "model/implant.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

namespace {

using AcquisitionFixture::ImplantSpec;

// Pages are read back at this resolution; a point is 25/12 pixels.
const int dpi = 150;

// Five implants, each with its own band; the second's insertion lasts 45 s,
// past the first half minute of the time axis. The fourth's band ends on
// 40 Ncm, a whole step of the torque axis. The curves are purple, apart from
// the band's red, blue and green.
QVector<ImplantSpec> fiveImplants()
{
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26));
    const RgbColor purple = RgbColors::of(128, 0, 128);
    return {{"36", "BL4.1-10", "LT01", when, 50.0, 5.0, 48.0, 20.0, purple},
            {"46", "BL4.1-12", "LT02", when, 30.0, 3.0, 31.0, 45.0, purple},
            {"11", "TX3.5-13", "LT03", when, 32.0, 3.0, 30.0, 12.0, purple},
            {"21", "TX3.5-11", "LT04", when, 35.0, 5.0, 38.0, 10.0, purple},
            {"26", "BL4.8-10", "LT05", when, 40.0, 5.0, 44.0, 8.0, purple}};
}

using Word = PdfWord;

QList<Word> wordsOf(const QString &pdf, int page)
{
    return PdfTools::words(pdf, page);
}

// The torque axis as printed: its labels (whole numbers left of the plot)
// give the torque of a row of pixels.
struct TorqueAxis
{
    double lowValue = 0.0;
    double lowRow = 0.0;
    double highValue = 0.0;
    double highRow = 0.0;

    bool isValid() const { return highValue > lowValue && highRow < lowRow; }
    double torqueAt(double row) const
    {
        return lowValue + (lowRow - row) * (highValue - lowValue) / (lowRow - highRow);
    }
};

TorqueAxis torqueAxisOf(const QList<Word> &words, const QSizeF &pagePoints)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    TorqueAxis axis;
    bool any = false;
    for (const Word &word : words) {
        const QPointF centre = word.box.center();
        // Left of the plot, below the header, above the data boxes.
        if (!whole.match(word.text).hasMatch() || centre.x() > pagePoints.width() * 0.1 ||
            centre.y() < pagePoints.height() * 0.2 || centre.y() > pagePoints.height() * 0.85)
            continue;
        const double value = word.text.toDouble();
        const double row = centre.y() * dpi / 72.0;
        if (!any || value < axis.lowValue) {
            axis.lowValue = value;
            axis.lowRow = row;
        }
        if (!any || value > axis.highValue) {
            axis.highValue = value;
            axis.highRow = row;
        }
        any = true;
    }
    return axis;
}

// The last label of the time axis (m:ss), in seconds.
int timeAxisEnd(const QList<Word> &words)
{
    static const QRegularExpression time(QStringLiteral("^(\\d+):(\\d\\d)$"));
    int end = -1;
    for (const Word &word : words) {
        const auto m = time.match(word.text);
        if (m.hasMatch())
            end = qMax(end, m.captured(1).toInt() * 60 + m.captured(2).toInt());
    }
    return end;
}

// The middle row of the longest horizontal line of a colour below the page's
// header (rows where at least a fifth of the page is of the colour), or -1.
double lineRow(const QImage &page, const std::function<bool(QColor)> &ofColour)
{
    QVector<int> counts(page.height(), 0);
    int most = 0;
    for (int y = page.height() / 5; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (ofColour(QColor(page.pixel(x, y))))
                ++counts[y];
        }
        most = qMax(most, counts.at(y));
    }
    if (most < page.width() / 5)
        return -1;
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < page.height(); ++y) {
        if (counts.at(y) * 2 >= most) {
            sum += double(y) * counts.at(y);
            weight += counts.at(y);
        }
    }
    return sum / weight;
}

bool reddish(QColor c)
{
    return c.red() > 180 && c.green() < 150 && c.blue() < 150 && c.red() - c.green() > 80;
}
bool greenish(QColor c)
{
    return c.green() > 180 && c.red() < 150 && c.blue() < 150 && c.green() - c.red() > 80;
}
bool bluish(QColor c)
{
    return c.blue() > 180 && c.red() < 150 && c.green() < 150 && c.blue() - c.red() > 80;
}

bool containsWords(const QString &text, const QString &words)
{
    return text.normalized(QString::NormalizationForm_KC).simplified().contains(words.simplified());
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagesDrawEachImplantsBand_data();
    void pagesDrawEachImplantsBand();

private:
    void openFixture();
    void printPdf(const QString &pdf);
    void visitEveryTab();
    void checkPage(const QString &pdf, int page, const ImplantSpec &spec);
    QString path(const QString &name) const { return QDir(dir->path()).filePath(name); }
    QString shot(const QString &name) const
    {
        return QDir(QStringLiteral(VORNA_PAPER_SHOTS)).filePath(name);
    }

    PrivateSettings settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> window;
};

void TestReportPages::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed; scripts/install-deps installs it");
    // The toolkit's own file dialog, the one a test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QDir().mkpath(QStringLiteral(VORNA_PAPER_SHOTS));
}

void TestReportPages::init()
{
    settings.reset();
    dir = std::make_unique<QTemporaryDir>();
    {
        // The window tries to reach the meter on an unset port and may warn.
        ModalScript startup;
        startup.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    window->findChild<QLabel *>(QStringLiteral("ownerLabel"))->setText("Studio Dentistico Moretti");
    QVERIFY(AcquisitionFixture::writeFile(path("session.csv"), "Dr. Anselmo Ferri",
                                          "Lucia Bertolini", fiveImplants()));
}

void TestReportPages::cleanup()
{
    window.reset();
    dir.reset();
}

void TestReportPages::openFixture()
{
    ModalScript script;
    script.chooseFile(path("session.csv")).answer(QMessageBox::Ok).repeat();
    window->findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
    QCOMPARE(window->graphs().size(), fiveImplants().size());
    QCOMPARE(window->graphs().at(1)->implant()->reference, 30.0);
}

// Exports the report through the File menu's command, as the user does.
void TestReportPages::printPdf(const QString &pdf)
{
    ModalScript script;
    script.chooseFile(pdf).answer(QMessageBox::Ok);
    window->findChild<QAction *>(QStringLiteral("actionPrint_as_pdf"))->trigger();
    VERIFY_SCRIPT(script);
    QCOMPARE(script.text(), QStringLiteral("5 pagine stampate sul file: ") + pdf);
    QCOMPARE(PdfTools::pageCount(pdf), 5);
}

// Shows each implant's tab in turn and waits until its plot is on screen.
void TestReportPages::visitEveryTab()
{
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("graphTabs"));
    QVERIFY(tabs);
    for (int i = 0; i < window->graphs().size(); ++i) {
        tabs->setCurrentIndex(i);
        QwtPlot *plot = window->graphs().at(i)->plot();
        QTRY_VERIFY(plot->canvas()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        window->grab().save(
            shot(QStringLiteral("%1-tab-%2.png").arg(QTest::currentDataTag()).arg(i + 1)));
    }
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

// The header's band, the three band lines where the torque axis puts it,
// room above the upper line, and a time axis that reaches the curve's end.
void TestReportPages::checkPage(const QString &pdf, int page, const ImplantSpec &spec)
{
    const QString where = QStringLiteral("page %1 of %2").arg(page).arg(QFileInfo(pdf).fileName());
    const QString text = PdfTools::text(pdf, page);
    const QString band = MeasuresText::bandLabel() + QStringLiteral(": ") +
                         MeasuresText::band(spec.reference, spec.tolerance);
    QVERIFY2(containsWords(text, band), qPrintable(where + QStringLiteral("\n") + text));

    const QList<Word> words = wordsOf(pdf, page);
    const TorqueAxis axis = torqueAxisOf(words, PdfTools::pageSizePoints(pdf));
    QVERIFY2(axis.isValid(), qPrintable(where));
    const QImage image =
        PdfTools::pageImage(pdf, page, dpi, path(QStringLiteral("check-%1").arg(page)));
    QVERIFY(!image.isNull());
    const struct
    {
        const char *name;
        bool (*colour)(QColor);
        double level;
    } lines[] = {{"upper", reddish, spec.reference + spec.tolerance},
                 {"reference", bluish, spec.reference},
                 {"lower", greenish, spec.reference - spec.tolerance}};
    // Within a twentieth of a label step of the axis.
    const double slack = (axis.highValue - axis.lowValue) / 100.0;
    for (const auto &line : lines) {
        const double row = lineRow(image, line.colour);
        QVERIFY2(row >= 0, qPrintable(where + QStringLiteral(": no ") + line.name + " line"));
        const double torque = axis.torqueAt(row);
        QVERIFY2(qAbs(torque - line.level) <= slack,
                 qPrintable(QStringLiteral("%1: %2 line at %3 Ncm, header %4")
                                .arg(where, line.name)
                                .arg(torque)
                                .arg(line.level)));
    }
    QVERIFY2(axis.highValue > spec.reference + spec.tolerance,
             qPrintable(QStringLiteral("%1: the upper line lies on the top frame (%2 Ncm)")
                            .arg(where)
                            .arg(axis.highValue)));
    const int end = timeAxisEnd(words);
    QVERIFY2(end >= spec.seconds,
             qPrintable(QStringLiteral("%1: the time axis ends at %2 s").arg(where).arg(end)));
}

void TestReportPages::pagesDrawEachImplantsBand_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << Qt::WindowNoState << true;
    QTest::newRow("minimised") << Qt::WindowMinimized << true;
    QTest::newRow("hidden") << Qt::WindowNoState << false;
}

// Printed before any tab but the first was shown, then after every tab was:
// the same pixels, page for page, and each page true to its header.
void TestReportPages::pagesDrawEachImplantsBand()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(bool, shown);
    if (shown) {
        window->setWindowState(state);
        window->show();
        if (state == Qt::WindowNoState)
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    openFixture();
    const QString unvisited = path(QStringLiteral("unvisited.pdf"));
    printPdf(unvisited);
    if (QTest::currentTestFailed())
        return;

    visitEveryTab();
    const QString visited = path(QStringLiteral("visited.pdf"));
    printPdf(visited);
    if (QTest::currentTestFailed())
        return;

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QVector<ImplantSpec> specs = fiveImplants();
    for (int page = 1; page <= specs.size(); ++page) {
        const QImage before = PdfTools::pageImage(
            unvisited, page, dpi, shot(QStringLiteral("%1-unvisited-%2").arg(tag).arg(page)));
        const QImage after = PdfTools::pageImage(
            visited, page, dpi, shot(QStringLiteral("%1-visited-%2").arg(tag).arg(page)));
        QVERIFY(!before.isNull() && !after.isNull());
        QVERIFY2(before == after, qPrintable(QStringLiteral("page %1 changed").arg(page)));
        checkPage(unvisited, page, specs.at(page - 1));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
