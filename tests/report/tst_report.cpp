// The report pages as a user finds them in the PDF file.
#include "graph/graph.h"
#include "helpers/pagegeometry.h"
#include "helpers/paperfixture.h"
#include "helpers/pdftools.h"
#include "measures/measurestext.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "report/report.h"
#include "report/reportcommands.h"
#include "report/reportfont.h"
#include "report/reportpart.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <qwt_plot.h>

namespace {

// One implant's values in brace-list order: sector, code, lot, peak, the picked average's sum and
// count, and notes; {"36","C","L",30,0,0,{}} has no picked average.
struct PaperImplant
{
    QString sector;
    QString code;
    QString lot;
    double peak;
    double averageSum;
    int averageCount;
    QString notes;
};

using PaperFixture::containsWords;
using PaperFixture::pdfPrinter;

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void threeImplantsGiveThreeNumberedLandscapeA4Pages();
    void pageShowsHeaderAndImplantData();
    void torqueLine_data();
    void torqueLine();
    void notesAreCutAfterFourLines_data();
    void notesAreCutAfterFourLines();
    void marginsStayBlank();
    void failsWhenThePrinterCannotStart();
    void implantPartChangesOnlyThePaintersFont();
    void printedToFileCountsThePages_data();
    void printedToFileCountsThePages();
    void layoutHoldsInAnyFont_data();
    void layoutHoldsInAnyFont();

private:
    QString printed(const QList<PaperImplant> &implants,
                    const QFont &font = ReportFont::preferred());
    Graph *addImplant(const PaperImplant &paper);

    // Shared by all tests and rows; printCount gives each print its own file, report1.pdf,
    // report2.pdf and so on.
    QTemporaryDir dir;
    int printCount = 0;
    // A fresh session per test, made in init and dropped in cleanup.
    std::unique_ptr<PaperFixture::Session> paper;
};

void TestReport::init()
{
    paper = std::make_unique<PaperFixture::Session>();
}

void TestReport::cleanup()
{
    paper.reset();
}

Graph *TestReport::addImplant(const PaperImplant &labels)
{
    Implant *implant = paper->append(labels.sector, labels.code, labels.lot);
    // 40 samples at times 0.5 to 20 with torque rising evenly to the peak; for a peak of 30 they
    // run 0.75, 1.5 … 30.
    for (int i = 1; i <= 40; ++i)
        implant->add(i * 0.5, labels.peak * i / 40.0);
    // The peak and the average fields are set directly, so pairs that picking could not easily
    // give, like a sum of 0 with a count of 3, can be tried.
    implant->peak = labels.peak;
    implant->averageSum = labels.averageSum;
    implant->averageCount = labels.averageCount;
    implant->notes = labels.notes;
    return paper->plot(implant);
}

QString TestReport::printed(const QList<PaperImplant> &implants, const QFont &font)
{
    QList<Graph *> list;
    for (const PaperImplant &implant : implants)
        list << addImplant(implant);
    const QString fileName = dir.filePath(QStringLiteral("report%1.pdf").arg(++printCount));
    const auto printer = pdfPrinter(fileName);
    const Report report(QStringLiteral("Studio Dentistico Moretti"),
                        QStringLiteral("Kestrion SN: 0042-77"), paper->acquisition(), list, font);
    // An empty string means printOn reported failure, which callers check with isEmpty.
    return report.printOn(printer.get()) ? fileName : QString();
}

void TestReport::threeImplantsGiveThreeNumberedLandscapeA4Pages()
{
    // Three implants on a fresh session, so the pages are numbered 1/3 to 3/3.
    const QString pdf = printed({{"36", "C1", "L1", 30, 0, 0, {}},
                                 {"37", "C2", "L2", 31, 0, 0, {}},
                                 {"46", "C3", "L3", 32, 0, 0, {}}});
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfTools::pageCount(pdf), 3);
    const QSizeF size = PdfTools::pageSizePoints(pdf);
    // A4 landscape in points is 297 mm × 72 / 25.4 = 841.89 by 595.28, within one point.
    QVERIFY2(qAbs(size.width() - 841.89) < 1 && qAbs(size.height() - 595.28) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfTools::text(pdf, page);
        QVERIFY2(text.contains(QStringLiteral("%1/3").arg(page)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("C%1").arg(page)), qPrintable(text));
    }
}

void TestReport::pageShowsHeaderAndImplantData()
{
    const QString pdf = printed({{"36", "BL-4512", "LT20260311", 35.5, 0, 0, {}}});
    const QString text = PdfTools::text(pdf);
    const QStringList expected = {
        QStringLiteral("Studio Dentistico Moretti"), QStringLiteral("Kestrion SN: 0042-77"),
        QStringLiteral("Dottor: Dr. Anselmo Ferri"), QStringLiteral("Sig/ra: Lucia Bertolini"),
        QStringLiteral("Data: 14-03-2026 (09:26)"),  QStringLiteral("Settore anatomico: 36"),
        QStringLiteral("Codice prodotto: BL-4512"),  QStringLiteral("Lotto prodotto: LT20260311"),
        QStringLiteral("Torque max (Ncm): 35.5"),    QStringLiteral("1/1"),
    };
    for (const QString &words : expected)
        QVERIFY2(containsWords(text, words), qPrintable(words + QStringLiteral(" in:\n") + text));
}

void TestReport::torqueLine_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("averageSum");
    QTest::addColumn<int>("averageCount");
    QTest::addColumn<QString>("line");

    // Torques as everywhere on screen and paper: the window's decimals.
    QTest::newRow("positive average") << 35.5 << 40.6 << 2 << "Torque max (Ncm): 35.5 (media 20.3)";
    QTest::newRow("no picked point") << 35.5 << 0.0 << 0 << "Torque max (Ncm): 35.5";
    QTest::newRow("zero average") << 35.5 << 0.0 << 3 << "Torque max (Ncm): 35.5";
    QTest::newRow("negative average") << 35.5 << -4.0 << 2 << "Torque max (Ncm): 35.5";
    QTest::newRow("the window's decimals")
        << 12.3456789 << 10.0 << 3 << "Torque max (Ncm): 12.3 (media 3.3)";
}

void TestReport::torqueLine()
{
    QFETCH(double, peak);
    QFETCH(double, averageSum);
    QFETCH(int, averageCount);
    QFETCH(QString, line);

    const QString text =
        PdfTools::text(printed({{"36", "C", "L", peak, averageSum, averageCount, {}}}));
    QVERIFY2(containsWords(text, line), qPrintable(text));
    // Where the expected line has no average, the word media must appear nowhere on the page.
    if (!line.contains(QStringLiteral("media")))
        QVERIFY2(!text.contains(QStringLiteral("media")), qPrintable(text));
}

void TestReport::notesAreCutAfterFourLines_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("cut");

    // Six lines of notes: the first four are printed, the fifth and sixth are not.
    QTest::newRow("line breaks")
        << "Nota uno\nNota due\nNota tre\nNota quattro\nNota cinque\nNota sei"
        << QStringList{"Nota uno", "Nota due", "Nota tre", "Nota quattro"}
        << QStringList{"Nota cinque", "Nota sei"};
    // One long paragraph that wraps: its opening words survive, while the closing words fall past
    // the fourth line.
    QTest::newRow("long paragraph")
        << "Impianto inserito con leggera resistenza nella parte apicale; osso di tipo D2. "
           "Controllo a sette giorni, poi rimozione dei punti. Il paziente riferisce "
           "sensibilita al freddo sul 35, da rivalutare alla prossima visita insieme alla "
           "radiografia endorale di controllo."
        << QStringList{"Impianto inserito", "rimozione dei"} << QStringList{"radiografia endorale"};
    QTest::newRow("short") << "Guarigione regolare" << QStringList{"Guarigione regolare"}
                           << QStringList{};
}

void TestReport::notesAreCutAfterFourLines()
{
    QFETCH(QString, notes);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, cut);

    // simplified() joins the wrapped note lines, so a phrase broken across two lines is still
    // found.
    const QString text = PdfTools::text(printed({{"36", "C", "L", 30, 0, 0, notes}})).simplified();
    for (const QString &words : kept)
        QVERIFY2(text.contains(words), qPrintable(text));
    for (const QString &words : cut)
        QVERIFY2(!text.contains(words), qPrintable(text));
}

// Nothing is drawn into the 5 mm page margins.
void TestReport::marginsStayBlank()
{
    const QString pdf = printed({{"36", "C", "L", 30, 0, 0, {}}});
    const int dpi = 72;
    const QImage page = PdfTools::pageImage(pdf, 1, dpi, dir.filePath(QStringLiteral("margins")))
                            .convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!page.isNull());
    // 5 / 25.4 × 72 = 14.17, truncated to 14, less one pixel for rounding: 13 px.
    const int margin = int(5 / 25.4 * dpi) - 1;
    QRect inked;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            // Grey values under 200 count as ink, so faint antialiasing at the edges is ignored.
            if (line[x] < 200)
                inked |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(inked.isValid());
    QVERIFY2(inked.left() >= margin && inked.top() >= margin,
             qPrintable(QString::number(inked.left())));
    // Distances to the right and bottom edges are counted from the last pixel, width − 1 and
    // height − 1.
    QVERIFY(page.width() - 1 - inked.right() >= margin);
    QVERIFY(page.height() - 1 - inked.bottom() >= margin);
}

void TestReport::failsWhenThePrinterCannotStart()
{
    Graph *graph = addImplant({"36", "C", "L", 30, 0, 0, {}});
    // A directory as the output name means the printer cannot start.
    const auto printer = pdfPrinter(dir.path());
    const Report report(QStringLiteral("Owner"), QStringLiteral("SN"), paper->acquisition(),
                        {graph});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!report.printOn(printer.get()));
}

// The boxes are drawn with the caller's pen and no fill, and the caller gets its
// painter back as it was, but for the report font.
void TestReport::implantPartChangesOnlyThePaintersFont()
{
    const Graph *graph = addImplant({"36", "C", "L", 30, 0, 0, {}});
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The family is kept so that the check after paint can confirm the painter ends with the
    // family it began with.
    const QString family = painter.font().family();
    const QPen pen(Qt::red, 3);
    const QBrush brush(Qt::green);
    // A translation of (4, 6) shows up in the pixel positions checked below.
    const QTransform transform = QTransform::fromTranslate(4, 6);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setTransform(transform);

    ReportPart::paint(&painter, QRect(0, 0, 1180, 780), *graph, paper->acquisition());

    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.transform(), transform);
    QCOMPARE(painter.font().family(), family);
    // The report's text size of 11 points stays on the painter.
    QCOMPARE(painter.font().pointSize(), 11);
    QCOMPARE(painter.font().weight(), 1);
    QVERIFY(!painter.font().italic());
    painter.end();

    // Inside the right box, below its notes: paper, not the caller's green brush.
    const QPoint insideRightBox(4 + 1180 - 60, 6 + int(780 * 0.87) + int(780 * 0.13) - 10);
    QCOMPARE(QColor(image.pixel(insideRightBox)), QColor(Qt::white));
    // The frame of the left box, half way down its left edge, in the caller's pen.
    const QPoint leftEdge(4, 6 + int(780 * 0.935));
    QCOMPARE(QColor(image.pixel(leftEdge)), QColor(Qt::red));
}

void TestReport::printedToFileCountsThePages_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("message");

    const QString file = QStringLiteral("/home/studio/Rossi_Mario_2026-12-13.pdf");
    QTest::newRow("Italian, one") << false << 1 << "1 pagina stampata sul file: " + file;
    QTest::newRow("Italian, five") << false << 5 << "5 pagine stampate sul file: " + file;
    QTest::newRow("English, one") << true << 1 << "1 page printed to file: " + file;
    QTest::newRow("English, twelve") << true << 12 << "12 pages printed to file: " + file;
}

void TestReport::printedToFileCountsThePages()
{
    QFETCH(bool, english);
    QFETCH(int, pages);
    QFETCH(QString, message);
    QTranslator translator;
    // Italian rows load no file: an empty translator leaves the source strings as they are.
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    const QString told = ReportCommands::printedToFile(
        pages, QStringLiteral("/home/studio/Rossi_Mario_2026-12-13.pdf"));
    // The translator is installed only around the call, so later rows and tests see the source
    // strings.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(told, message);
}

void TestReport::layoutHoldsInAnyFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("doctor");
    const QString doctor = QStringLiteral("Dr. Anselmo Ferri");
    QTest::newRow("narrow, Italian") << "DejaVu Sans Condensed" << false << doctor;
    QTest::newRow("wide, Italian") << "DejaVu Sans Mono" << false << doctor;
    QTest::newRow("narrow, English") << "DejaVu Sans Condensed" << true << doctor;
    QTest::newRow("wide, English") << "DejaVu Sans Mono" << true << doctor;
    // Too long for the box at the report's size: the boxes' text gets smaller.
    QTest::newRow("wide, long name")
        << "DejaVu Sans Mono" << false << "Dr.ssa Maria Vittoria Lanfranchi Bonaventura";
}

// Whatever the width of the font, the header's lines are all above the plot,
// no word runs into another, and every word under the plot stays inside its
// box; the pages are kept beside the test for a look.
void TestReport::layoutHoldsInAnyFont()
{
    QFETCH(QString, family);
    QFETCH(bool, english);
    QFETCH(QString, doctor);
    paper->acquisition().setDoctor(doctor);
    // The family must be installed, otherwise a substitute font would be measured and the row
    // would not test that width.
    QVERIFY2(QFontDatabase().families().contains(family), qPrintable(family));
    QTranslator translator;
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    const QString pdf = printed(
        {{"36", "BL-4512", "LT20260311", 35.5, 40.6, 2, QStringLiteral("Guarigione regolare")}},
        ReportFont::of(family, ReportFont::textPointSize));
    // The header's torque line is built from the same implant and tolerance, so it matches what
    // the report printed.
    const Implant &implant = *paper->acquisition().at(0);
    const QStringList header{QStringLiteral("Studio Dentistico Moretti"),
                             QStringLiteral("Kestrion SN: 0042-77"), QStringLiteral("1/1"),
                             MeasuresText::reportLine(implant.measures(),
                                                      implant.verdict(implant.measures()),
                                                      implant.tolerance)};
    // Removed only after the header line is built, so both sides use the row's language.
    QCoreApplication::removeTranslator(&translator);

    const PageGeometry page = PageGeometry::ofFirstPage(
        pdf,
        QStringLiteral(VORNA_PAPER_SHOTS "/font-") + QString::fromLatin1(QTest::currentDataTag()),
        150);
    const QRectF plot = page.plot();
    QVERIFY(plot.isValid());
    const QList<PdfWord> words = PdfTools::words(pdf, 1);

    QStringList above;
    QList<PdfWord> under;
    for (const PdfWord &word : words) {
        // A word's box holds the font's whole height; its letters take less.
        const QRectF letters =
            word.box.adjusted(0, word.box.height() / 4, 0, -word.box.height() / 4);
        // A word is above or under the plot, or else must lie fully within its height; straddling
        // either edge fails.
        if (letters.bottom() <= plot.top())
            above << word.text;
        else if (letters.top() >= plot.bottom())
            under << word;
        else
            QVERIFY2(letters.top() >= plot.top() && letters.bottom() <= plot.bottom(),
                     qPrintable(word.text + " crosses the plot's edge"));
    }
    // Both sides go through PageGeometry::letters, so only the letters are compared and not how
    // the words split.
    QCOMPARE(PageGeometry::letters(above), PageGeometry::letters(header));
    const QStringList overlapping = PageGeometry::overlaps(words);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));

    const QList<QRectF> boxes = page.framesBelow(plot.bottom());
    // Three frames are expected below the plot.
    QCOMPARE(boxes.size(), 3);
    // At least 20 words, so the box check below cannot pass on a nearly empty list.
    QVERIFY(under.size() >= 20);
    for (const PdfWord &word : under) {
        // Each word must fit wholly inside one of the three frames.
        const bool inABox = std::any_of(boxes.cbegin(), boxes.cend(),
                                        [&](const QRectF &box) { return box.contains(word.box); });
        QVERIFY2(inABox, qPrintable(word.text + " is not inside a box"));
    }
    QStringList underTexts;
    for (const PdfWord &word : under)
        underTexts << word.text;
    const QString boxText = underTexts.join(QLatin1Char(' '));
    // The doctor's name must survive whole, even the long one that makes the boxes' text smaller.
    QVERIFY2(boxText.contains(doctor), qPrintable(boxText));
    for (const char *value :
         {"Lucia Bertolini", "14-03-2026 (09:26)", "LT20260311", "35.5", "Guarigione regolare"})
        QVERIFY2(boxText.contains(value), qPrintable(boxText));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
