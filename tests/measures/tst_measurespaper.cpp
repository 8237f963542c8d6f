// The measures on paper, read back from real PDF files: the line on each
// implant's report page, which stays in the free part of the header, and the
// one-page session summary.
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/paperfixture.h"
#include "helpers/pdftools.h"
#include "measures/measurestext.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "report/report.h"
#include "report/reportpagelayout.h"
#include "report/reportprinter.h"
#include "summary/sessionsummary.h"
#include "summary/summaryoutput.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <qwt_plot.h>

namespace {

// One implant's labels and its plateau, the input to addImplant; a plateau of 0 leaves the implant
// with no samples at all, the "never used" case.
struct PaperImplant
{
    QString sector;
    QString code;
    QString lot;
    QColor color;
    double plateau; // Ncm, held from 1 s to 11 s after a 1 s rise
};

using PaperFixture::containsWords;
using PaperFixture::pdfPrinter;

using Word = PdfWord;

// Words of one PDF page, each with its box; the boxes are compared below against page-layout
// values turned into points.
QList<Word> wordsOf(const QString &pdf, int page)
{
    return PdfTools::words(pdf, page);
}

// Returns the box of the first word equal to text as a whole, so "SN:" does not match "SN"; a word
// not found gives a null QRectF, which the callers reject through isValid().
QRectF boxOf(const QList<Word> &words, const QString &text)
{
    for (const Word &word : words) {
        if (word.text == text)
            return word.box;
    }
    return QRectF();
}

} // namespace

class TestMeasuresPaper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reportPageShowsTheMeasuresLine();
    void measuresLineStaysInTheFreePartOfTheHeader();
    void reportPageCountsTheEpisodes();
    void summaryIsOnePageWithEveryImplant();
    void summaryInEnglish();
    void paperInEachLanguage_data();
    void paperInEachLanguage();
    void summaryOfManyImplantsStaysOnOnePage();
    void summaryExportAddsThePdfSuffix();

private:
    QList<Graph *> session();
    Graph *addImplant(const PaperImplant &paper);
    QString shotPath(const QString &name) const;

    // Holds every PDF a test writes, so runs never collide on file names.
    QTemporaryDir dir;
    // Rebuilt in init and dropped in cleanup, so the implants one test appends never reach the
    // next test's report or summary.
    std::unique_ptr<PaperFixture::Session> paper;
};

void TestMeasuresPaper::initTestCase()
{
    QVERIFY(dir.isValid());
    // Skips the whole case when pdftotext neither answers -v nor is found on the PATH, since every
    // check reads text or word boxes back through the PDF tools.
    if (PdfTools::run(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).isNull() &&
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/install-deps installs it");
    // Page images land here for a person to look at; mkpath also succeeds when the folder already
    // exists.
    QDir().mkpath(QStringLiteral(VORNA_PAPER_SHOTS));
}

void TestMeasuresPaper::init()
{
    paper = std::make_unique<PaperFixture::Session>();
}

void TestMeasuresPaper::cleanup()
{
    paper.reset();
}

Graph *TestMeasuresPaper::addImplant(const PaperImplant &labels)
{
    // Appends to the shared session, so the implant's number on paper follows the order of calls:
    // the first call is Imp 1, the fourth Imp 4.
    Implant *implant = paper->append(labels.sector, labels.code, labels.lot);
    implant->color = labels.color.rgba();
    // Every implant is judged against 40 ± 5, so a 40 Ncm plateau reads as in range, 20 as under
    // and 60 as over.
    implant->reference = 40.0;
    implant->tolerance = 5.0;
    // One sample a second, at 1 s to 11 s holding the plateau, then 0 at 12 s; a 40 Ncm plateau
    // gives 10 s × 40 = 400 Ncm·s.
    if (labels.plateau > 0) {
        for (int i = 1; i <= 11; ++i)
            implant->add(i, labels.plateau);
        implant->add(12, 0.0);
    }
    return paper->plot(implant);
}

QString TestMeasuresPaper::shotPath(const QString &name) const
{
    return QDir(QStringLiteral(VORNA_PAPER_SHOTS)).filePath(name);
}

// In range, under, over, and one implant never used.
QList<Graph *> TestMeasuresPaper::session()
{
    // Report page n shows implant n, so page 1 is in range, 2 under, 3 over and 4 the empty one.
    const QList<PaperImplant> implants{{"36", "BL4.1-10", "LT2291", Qt::red, 40.0},
                                       {"46", "BL4.1-12", "LT2292", Qt::blue, 20.0},
                                       {"11", "TX3.5-13", "LT0043", Qt::darkGreen, 60.0},
                                       {"21", "", "", Qt::black, 0.0}};
    QList<Graph *> list;
    for (const PaperImplant &implant : implants)
        list << addImplant(implant);
    return list;
}

void TestMeasuresPaper::reportPageShowsTheMeasuresLine()
{
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QList<Graph *> plots = session();
    const Report report(QStringLiteral("Studio Ferri"), QStringLiteral("Kestrion SN: 1234"),
                        paper->acquisition(), plots);
    QVERIFY(report.printOn(pdfPrinter(pdf).get()));
    // One page per plot handed to the report, four here.
    QCOMPARE(PdfTools::pageCount(pdf), 4);
    PdfTools::pageImage(pdf, 1, 100, shotPath(QStringLiteral("report-page1")));

    // 40 Ncm from 1 s to 11 s: the insertion, 400 Ncm·s; the rise from 0 and
    // the fall to 0 lie outside it.
    const QString first = PdfTools::text(pdf, 1);
    QVERIFY2(containsWords(first, "Coppia finale (Ncm): 40.0"), qPrintable(first));
    QVERIFY(containsWords(first, "Valore medio (Ncm): 40.0"));
    QVERIFY(containsWords(first, "Integrale coppia-tempo (Ncm·s): 400.0"));
    QVERIFY(containsWords(first, "Banda (Ncm): 40.0 ± 5.0"));
    QVERIFY(containsWords(first, "Tempo sopra soglia: 0.0 s"));
    QVERIFY(containsWords(first, "Tempo di inserimento: 10.0 s"));
    QVERIFY(containsWords(first, "Esito: Nel range"));
    // The page keeps everything it had.
    QVERIFY(containsWords(first, "Studio Ferri"));
    QVERIFY(containsWords(first, "Kestrion SN: 1234"));
    QVERIFY(containsWords(first, "1/4"));
    QVERIFY(containsWords(first, "Torque max (Ncm): 40.0"));

    // The empty implant has no verdict and shows a dash.
    QVERIFY(containsWords(PdfTools::text(pdf, 2), "Esito: Sotto"));
    QVERIFY(containsWords(PdfTools::text(pdf, 3), "Esito: Sopra"));
    QVERIFY(containsWords(PdfTools::text(pdf, 4), "Esito: -"));
}

void TestMeasuresPaper::measuresLineStaysInTheFreePartOfTheHeader()
{
    const QString pdf = dir.filePath(QStringLiteral("placement.pdf"));
    const QList<Graph *> plots = session();
    const Report report(QStringLiteral("Studio"), QStringLiteral("Kestrion SN: 77"),
                        paper->acquisition(), plots);
    auto printer = pdfPrinter(pdf);
    QVERIFY(report.printOn(printer.get()));

    const QList<Word> words = wordsOf(pdf, 1);
    const QRectF serial = boxOf(words, QStringLiteral("SN:"));
    const QRectF integral = boxOf(words, QStringLiteral("Integrale"));
    const QRectF verdict = boxOf(words, QStringLiteral("Esito:"));
    QVERIFY(serial.isValid() && integral.isValid() && verdict.isValid());

    // Page layout in points: 5 mm margin, then the printable area at 300 dpi.
    const double margin = 5 / 25.4 * 72;
    // Built from the printable size in inches at 300 dpi, so its rectangles are in 300-dpi pixels;
    // × 72 / 300 turns them into points, the unit of the word boxes.
    const ReportPageLayout layout(printer->pageLayout().paintRect(QPageLayout::Inch).size(), 300);
    const double implantTop = margin + layout.implantRect().top() * 72.0 / 300;
    // The logo is taken as 1.5 times as wide as it is high; the measures must start to the right
    // of that edge.
    const double logoRight = margin + layout.logoHeight() * 1.5 * 72.0 / 300;
    // Two words of the measures line are checked against the serial line above, the plot below and
    // the logo on the left.
    for (const QRectF &box : {integral, verdict}) {
        QVERIFY2(box.top() >= serial.bottom(), "measures overlap the serial line");
        QVERIFY2(box.bottom() <= implantTop, "measures reach into the plot");
        QVERIFY2(box.left() >= logoRight, "measures overlap the logo");
    }
}

// Insertion, 20 s at rest, re-tightening: the page says how many episodes,
// and the rest is not in the insertion time; a single episode is not named.
void TestMeasuresPaper::reportPageCountsTheEpisodes()
{
    // A plateau of 0 leaves this implant empty, so it holds only the samples added below.
    Graph *twice = addImplant({"36", "BL4.1-10", "LT2291", Qt::red, 0.0});
    Implant *implant = twice->implant();
    for (int i = 0; i <= 10; ++i)
        implant->add(i, 30.0); // 0 s to 10 s
    for (int i = 11; i <= 30; ++i)
        implant->add(i, 0.3); // at rest
    for (int i = 31; i <= 35; ++i)
        implant->add(i, 40.0); // 31 s to 35 s
    // Redrawn after the samples are added straight to the implant.
    twice->redraw();
    Graph *once = addImplant({"46", "BL4.1-12", "LT2292", Qt::blue, 40.0});
    const QString pdf = dir.filePath(QStringLiteral("episodes.pdf"));
    const Report report(QStringLiteral("Studio"), QStringLiteral("SN"), paper->acquisition(),
                        {twice, once});
    QVERIFY(report.printOn(pdfPrinter(pdf).get()));
    PdfTools::pageImage(pdf, 1, 100, shotPath(QStringLiteral("report-two-episodes")));

    const QString first = PdfTools::text(pdf, 1);
    QVERIFY2(containsWords(first, "Episodi di coppia: 2"), qPrintable(first));
    // 14.0 s is the 10 s of the first episode plus the 4 s from 31 s to 35 s; the 20 s at 0.3 Ncm
    // is counted in neither.
    QVERIFY(containsWords(first, "Tempo di inserimento: 14.0 s"));
    QVERIFY(containsWords(first, "Coppia finale (Ncm): 40.0"));
    // 10 x 30 + 4 x 40 Ncm·s; (11 x 30 + 5 x 40) / 16 samples.
    QVERIFY(containsWords(first, "Integrale coppia-tempo (Ncm·s): 460.0"));
    // 530 / 16 = 33.125, printed with one decimal.
    QVERIFY(containsWords(first, "Valore medio (Ncm): 33.1"));
    // The final torque, 40 Ncm, lies inside 40 ± 5.
    QVERIFY(containsWords(first, "Esito: Nel range"));
    const QString second = PdfTools::text(pdf, 2);
    // The second implant has one episode, so its page has no episode count at all.
    QVERIFY2(!second.contains(QStringLiteral("Episodi")), qPrintable(second));
}

void TestMeasuresPaper::summaryIsOnePageWithEveryImplant()
{
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    // The result is not kept: the summary reads the implants from the acquisition, not from the
    // plots.
    session();
    const SessionSummary summary(QStringLiteral("Studio Ferri"), paper->acquisition());
    // The summary takes its date from the fixture's acquisition.
    QCOMPARE(summary.date(), QDate(2026, 3, 14));
    QVERIFY(summary.printOn(pdfPrinter(pdf).get()));
    QCOMPARE(PdfTools::pageCount(pdf), 1);
    const QSizeF size = PdfTools::pageSizePoints(pdf);
    // Wider than tall in points means landscape.
    QVERIFY(size.width() > size.height()); // landscape
    PdfTools::pageImage(pdf, 1, 100, shotPath(QStringLiteral("summary")));

    const QString text = PdfTools::text(pdf);
    QVERIFY2(containsWords(text, "Riepilogo seduta"), qPrintable(text));
    QVERIFY(containsWords(text, "Studio Ferri"));
    QVERIFY(containsWords(text, "Dottor: Dr. Anselmo Ferri"));
    QVERIFY(containsWords(text, "Sig/ra: Lucia Bertolini"));
    QVERIFY(containsWords(text, "Data: 14-03-2026"));
    QVERIFY(containsWords(text, "Imp 1 36 BL4.1-10 LT2291 40.0 ± 5.0 40.0 40.0 400.0 Nel range"));
    QVERIFY(containsWords(text, "Imp 2 46 BL4.1-12 LT2292 40.0 ± 5.0 20.0 20.0 200.0 Sotto"));
    QVERIFY(containsWords(text, "Imp 3 11 TX3.5-13 LT0043 40.0 ± 5.0 60.0 60.0 600.0 Sopra"));
    // The empty implant has no code or lot, so those words are missing and the measures read zero
    // with a dash for the verdict.
    QVERIFY(containsWords(text, "Imp 4 21 40.0 ± 5.0 0.0 0.0 0.0 -"));
    QVERIFY(containsWords(text, "Torque (Ncm)"));

    // The headings stand apart: each a word of its own, with a gap before the next.
    const QList<Word> words = wordsOf(pdf, 1);
    // Starts null, so the first heading is only checked for being found.
    QRectF previous;
    for (const char *heading : {"Impianto", "Settore", "Codice", "Lotto", "Banda", "Picco",
                                "Finale", "Integrale", "Esito"}) {
        const QRectF box = boxOf(words, QString::fromUtf8(heading));
        QVERIFY2(box.isValid(), heading);
        if (previous.isValid())
            QVERIFY2(box.left() - previous.right() >= 3.0, heading);
        previous = box;
    }
}

void TestMeasuresPaper::summaryInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(VORNA_QM_FILE)));
    // Installed only around the printing and removed before any QVERIFY, since a failing check
    // returns at once and would leave English installed for the later tests.
    QCoreApplication::installTranslator(&english);
    const QString pdf = dir.filePath(QStringLiteral("summary-en.pdf"));
    const QList<Graph *> plots = session();
    const SessionSummary summary(QStringLiteral("Studio"), paper->acquisition());
    const bool printed = summary.printOn(pdfPrinter(pdf).get());
    // A one-plot report, so its single page is the in-range implant.
    const Report report(QStringLiteral("Studio"), QStringLiteral("SN"), paper->acquisition(),
                        {plots.first()});
    const QString reportPdf = dir.filePath(QStringLiteral("report-en.pdf"));
    const bool reported = report.printOn(pdfPrinter(reportPdf).get());
    QCoreApplication::removeTranslator(&english);
    QVERIFY(printed && reported);

    const QString text = PdfTools::text(pdf);
    QVERIFY2(containsWords(text, "Session summary"), qPrintable(text));
    QVERIFY(containsWords(text, "In range"));
    QVERIFY(containsWords(text, "Under"));
    QVERIFY(containsWords(text, "Over"));
    QVERIFY(containsWords(text, "Integral"));
    const QString page = PdfTools::text(reportPdf);
    QVERIFY2(containsWords(page, "Final torque (Ncm): 40.0"), qPrintable(page));
    QVERIFY(containsWords(page, "Torque-time integral (Ncm·s): 400.0"));
    QVERIFY(containsWords(page, "Insertion time: 10.0 s"));
    QVERIFY(containsWords(page, "Verdict: In range"));
}

// One number style per language, on the report page and on the summary: the
// over implant (60 Ncm against 40 ± 5) is above its reference for its 10 s
// plateau and a third of a second on each slope.
void TestMeasuresPaper::paperInEachLanguage_data()
{
    // Whether to load the English translation, how many torque decimals, and the phrases expected
    // on report page 3 and on the summary.
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QStringList>("summary");

    QTest::newRow("Italian")
        << false << 1
        << QStringList{"Banda (Ncm): 40,0 ± 5,0",      "Tempo sopra soglia: 10,7 s",
                       "Coppia finale (Ncm): 60,0",    "Integrale coppia-tempo (Ncm·s): 600,0",
                       "Tempo di inserimento: 10,0 s", "Esito: Sopra",
                       "Torque max (Ncm): 60,0",       "Data: 14-03-2026 (09:26)"}
        << QStringList{"Banda", "Integrale", "Esito",
                       "Imp 3 11 TX3.5-13 LT0043 40,0 ± 5,0 60,0 60,0 "
                       "600,0 Sopra",
                       "Data: 14-03-2026"};
    // The English rows run under a UK locale, so the decimal mark is a point.
    QTest::newRow("English") << true << 1 << QStringList{"Band (Ncm): 40.0 ± 5.0",
                                                         "Time above reference: 10.7 s",
                                                         "Final torque (Ncm): 60.0",
                                                         "Verdict: Over",
                                                         "Insertion time: 10.0 s",
                                                         "Date: 14-03-2026 (09:26)"}
                             << QStringList{"Band", "Integral", "Verdict",
                                            "Imp 3 11 TX3.5-13 LT0043 40.0 ± 5.0 60.0 60.0 "
                                            "600.0 Over"};
    // Without decimals the torques are whole, the seconds keep theirs.
    QTest::newRow("Italian, no decimals")
        << false << 0
        << QStringList{"Banda (Ncm): 40 ± 5", "Tempo sopra soglia: 10,7 s",
                       "Coppia finale (Ncm): 60", "Tempo di inserimento: 10,0 s"}
        << QStringList{"Imp 3 11 TX3.5-13 LT0043 40 ± 5 60 60 600 Sopra"};
}

// Translation, default locale and torque decimals are global, so all three are set before printing
// and restored before any check can return early.
void TestMeasuresPaper::paperInEachLanguage()
{
    QFETCH(bool, english);
    QFETCH(int, decimals);
    QFETCH(QStringList, page);
    QFETCH(QStringList, summary);
    QTranslator translator;
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    const QLocale saved;
    // The Italian locale prints decimals with a comma: 40,0 in place of 40.0.
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                : QLocale(QLocale::Italian, QLocale::Italy));
    // With 0 the torques print whole, such as 60 and 600, while times keep one decimal, as in 10,7
    // s.
    MeasuresText::setTorqueDecimals(decimals);

    const QList<Graph *> list = session();
    const QString reportPdf = dir.filePath(QStringLiteral("language-report.pdf"));
    const QString summaryPdf = dir.filePath(QStringLiteral("language-summary.pdf"));
    const bool reported =
        Report(QStringLiteral("Studio"), QStringLiteral("SN"), paper->acquisition(), list)
            .printOn(pdfPrinter(reportPdf).get());
    const bool summed = SessionSummary(QStringLiteral("Studio"), paper->acquisition())
                            .printOn(pdfPrinter(summaryPdf).get());
    QLocale::setDefault(saved);
    MeasuresText::setTorqueDecimals(1);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(reported && summed);

    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
    // Page 3 is the over implant, the one whose time above reference is not zero.
    PdfTools::pageImage(reportPdf, 3, 100, shotPath(QStringLiteral("report-") + tag));
    PdfTools::pageImage(summaryPdf, 1, 100, shotPath(QStringLiteral("summary-") + tag));
    const QString pageText = PdfTools::text(reportPdf, 3);
    for (const QString &words : page)
        QVERIFY2(containsWords(pageText, words),
                 qPrintable(words + QStringLiteral("\n") + pageText));
    const QString summaryText = PdfTools::text(summaryPdf);
    for (const QString &words : summary)
        QVERIFY2(containsWords(summaryText, words),
                 qPrintable(words + QStringLiteral("\n") + summaryText));
}

void TestMeasuresPaper::summaryOfManyImplantsStaysOnOnePage()
{
    QList<Graph *> list;
    // Forty implants, sectors cycling from 11 to 18 and plateaus rising from 30 to 69 Ncm.
    for (int i = 0; i < 40; ++i) {
        list << addImplant({QString::number(11 + i % 8), QStringLiteral("C%1").arg(i),
                            QStringLiteral("L%1").arg(i), Qt::darkCyan, 30.0 + i});
    }
    const QString pdf = dir.filePath(QStringLiteral("many.pdf"));
    QVERIFY(SessionSummary(QStringLiteral("Studio"), paper->acquisition())
                .printOn(pdfPrinter(pdf).get()));
    QCOMPARE(PdfTools::pageCount(pdf), 1);
    PdfTools::pageImage(pdf, 1, 100, shotPath(QStringLiteral("summary-many")));
    const QString text = PdfTools::text(pdf);
    // i = 0: sector 11, plateau 30, integral 10 × 30 = 300, below 35, so under.
    QVERIFY2(containsWords(text, "Imp 1 11 C0 L0 40.0 ± 5.0 30.0 30.0 300.0 Sotto"),
             qPrintable(text));
    // i = 39: sector 11 + 39 % 8 = 18, plateau 69, integral 690, above 45, so over.
    QVERIFY(containsWords(text, "Imp 40 18 C39 L39 40.0 ± 5.0 69.0 69.0 690.0 Sopra"));
}

void TestMeasuresPaper::summaryExportAddsThePdfSuffix()
{
    session();
    QWidget window;
    // The factory builds the summary from the acquisition that the session() call above filled.
    SummaryOutput output(
        &window, [this] { return SessionSummary(QStringLiteral("Studio"), paper->acquisition()); });
    ModalScript answer;
    // The export shows a modal box; it is scripted beforehand to be answered with Ok so the call
    // does not wait on a person.
    answer.answer(QMessageBox::Ok, QStringLiteral("Riepilogo seduta"));
    // The path is given without a suffix.
    QVERIFY(output.exportPdfTo(dir.filePath(QStringLiteral("session"))));
    VERIFY_SCRIPT(answer);
    // The box names the file written, with ".pdf" added.
    QVERIFY(answer.text().endsWith(QStringLiteral("session.pdf")));
    QCOMPARE(PdfTools::pageCount(dir.filePath(QStringLiteral("session.pdf"))), 1);
}

// Runs every private slot in declaration order, with init and cleanup around each.
QTEST_MAIN(TestMeasuresPaper)
#include "tst_measurespaper.moc"
