// The session summary as it leaves the program: the file name it offers, next
// to the report's, and the date and time on its page, read back from PDF files.
#include "filedialogs/lastfolder.h"
#include "files/suggestedname.h"
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/pagegeometry.h"
#include "helpers/pdftools.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "report/reportfont.h"
#include "report/reportprinter.h"
#include "store/settingskeys.h"
#include "summary/sessionsummary.h"
#include "workspace/mainwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// An implant of the session: an insertion at the given time, or none.
void addImplant(Acquisition &acquisition, const QTime &time, bool inserted)
{
    // Each call appends a new implant and calls clearData() on it before anything is added, so the
    // samples below are the only ones the test gives it.
    Implant *implant = acquisition.append();
    implant->clearData();
    // All implants share one day and differ only in time of day; the dates 13-12-2026 and
    // 2026-12-13 expected in the data rows come from this date.
    implant->dateTime = QDateTime(QDate(2026, 12, 13), time);
    // An inserted implant gets ten samples at 30.0 for times 1 to 10 and a closing 0.0 at time 11;
    // an implant not inserted keeps only its date and time, with no samples.
    if (inserted) {
        for (int i = 1; i <= 10; ++i)
            implant->add(i, 30.0);
        implant->add(11, 0.0);
    }
}

// NFKC folds compatibility characters, such as ligatures that extracted PDF text can carry, into
// plain letters, and simplified() on both sides collapses whitespace and line breaks, so a phrase
// split across lines by the extractor still matches.
bool containsWords(const QString &text, const QString &words)
{
    return text.normalized(QString::NormalizationForm_KC).simplified().contains(words.simplified());
}

} // namespace

// Each slot either builds an acquisition in memory or drives a whole main window, prints to PDF in
// the temporary directory, and reads the files back as text, page counts or word boxes.
class TestSummaryOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suggestedNames_data();
    void suggestedNames();
    void dateWithTime_data();
    void dateWithTime();
    void acceptingBothSuggestionsKeepsBothFiles();
    void layoutHoldsInAnyFont_data();
    void layoutHoldsInAnyFont();

private:
    // One temporary directory for the whole run; every PDF the slots write lands here and is
    // deleted with it when the test object goes.
    QTemporaryDir dir;
};

void TestSummaryOutput::initTestCase()
{
    // Without a usable directory no PDF could be written, so the run stops here.
    QVERIFY(dir.isValid());
    // The toolkit's own file dialog, the one a test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A QSKIP in initTestCase skips every slot of the case, so a machine without the pdftotext
    // executable on its path skips the case instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; scripts/install-deps installs it");
}

void TestSummaryOutput::suggestedNames_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("summary");

    // No translator is loaded for this row, so the expected summary word is the untranslated
    // source, riepilogo.
    QTest::newRow("Italian") << false << "Rossi Mario"
                             << "Rossi_Mario_2026-12-13"
                             << "Rossi_Mario_2026-12-13_riepilogo";
    QTest::newRow("English") << true << "Rossi Mario"
                             << "Rossi_Mario_2026-12-13"
                             << "Rossi_Mario_2026-12-13_summary";
    // With an empty patient, both stems start with a fixed prefix in front of the date instead of
    // the name.
    QTest::newRow("no patient") << false << ""
                                << "Vorna_2026-12-13"
                                << "Vorna_2026-12-13_riepilogo";
}

// The report offers the patient and the date; the summary the same and a
// word of its own.
void TestSummaryOutput::suggestedNames()
{
    QFETCH(bool, english);
    QFETCH(QString, patient);
    QFETCH(QString, report);
    QFETCH(QString, summary);
    // The translator is loaded only for English; the empty translator installed for the other rows
    // translates nothing, so those rows see the source strings.
    QTranslator translator;
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    Acquisition acquisition;
    acquisition.setPatient(patient);
    addImplant(acquisition, QTime(9, 26), true);
    // The summary stem is taken while the translator is installed; the report name is computed
    // only after removal, and the rows expect the same report name in both languages.
    const QString summaryStem = SessionSummary(QString(), acquisition).suggestedStem();
    // The translator is removed before the first check that could return early from the slot.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(SuggestedName::forSession(acquisition), report);
    QCOMPARE(summaryStem, summary);
}

void TestSummaryOutput::dateWithTime_data()
{
    QTest::addColumn<QVector<QTime>>("times");
    QTest::addColumn<QVector<bool>>("inserted");
    QTest::addColumn<QString>("line");

    // Of 08:00 (no insertion), 10:05 and 09:26, the line must show 09:26: the earliest implant
    // with an insertion, neither the first appended nor the earliest overall.
    QTest::newRow("earliest insertion")
        << QVector<QTime>{QTime(8, 0), QTime(10, 5), QTime(9, 26)}
        << QVector<bool>{false, true, true} << "Data: 13-12-2026 (09:26)";
    // With no insertion at all, 08:15 is expected: the first implant's time, not the earlier 07:00
    // of the second.
    QTest::newRow("no insertion") << QVector<QTime>{QTime(8, 15), QTime(7, 0)}
                                  << QVector<bool>{false, false} << "Data: 13-12-2026 (08:15)";
}

// The summary's date in the style of the report pages, with the time.
void TestSummaryOutput::dateWithTime()
{
    QFETCH(QVector<QTime>, times);
    QFETCH(QVector<bool>, inserted);
    QFETCH(QString, line);
    Acquisition acquisition;
    acquisition.setDoctor(QStringLiteral("Dr. Anselmo Ferri"));
    for (int i = 0; i < times.size(); ++i)
        addImplant(acquisition, times.at(i), inserted.at(i));

    // One file per data row, named after its tag, so the rows do not overwrite each other in the
    // shared directory.
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    // The printer comes from ReportPrinter::create and is owned here; format and file name are set
    // before printOn writes the page.
    const std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QVERIFY(SessionSummary(QStringLiteral("Studio"), acquisition).printOn(printer.get()));
    const QString text = PdfTools::text(pdf);
    // On failure the whole extracted text is printed, showing what the page said instead.
    QVERIFY2(containsWords(text, line), qPrintable(text));
}

// A user who accepts the report's and then the summary's suggestion in the
// same folder keeps both files.
void TestSummaryOutput::acceptingBothSuggestionsKeepsBothFiles()
{
    // Settings are reset first so the window starts from a known state before the folders are set
    // below.
    PrivateSettings settings;
    settings.reset();
    std::unique_ptr<MainWindow> window;
    {
        // The window tries to reach the meter on an unset port and may warn.
        ModalScript startup;
        // Every message box raised while the window is built is answered Ok, however many there
        // are; the script lives only inside this block.
        startup.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    // With a second tab the window holds two graphs; the report is then expected to take two pages
    // (1/2) while the summary stays on one.
    window->addGraphTab();
    QCOMPARE(window->graphs().size(), 2);
    // The patient is typed into the window's own field and the first implant dated, so both
    // suggested names come from the window's state as a user would leave it.
    window->findChild<QLineEdit *>(QStringLiteral("mrLineEdit"))->setText("Rossi Mario");
    window->graphs().at(0)->implant()->dateTime = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    const QString folder = dir.filePath(QStringLiteral("session"));
    QVERIFY(QDir().mkpath(folder));
    // Both folder settings point at the same folder, so the two suggestions land side by side and
    // any clash of names would raise an extra question.
    LastFolder(SettingsKeys::ReportFolder).remember(folder + QStringLiteral("/earlier.pdf"));
    LastFolder(SettingsKeys::SummaryFolder).remember(folder + QStringLiteral("/earlier.pdf"));

    QStringList offered;
    // The handler records the path the dialog proposes and accepts it unchanged, so offered lists
    // what a user gets by just confirming.
    const auto acceptSuggestion = ModalScript::onDialog<QFileDialog>([&](QFileDialog *dialog) {
        offered << dialog->selectedFiles().value(0);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Report first, then summary: the summary's dialog opens after the report already exists in
    // the folder.
    for (const char *action : {"actionPrint_as_pdf", "actionSummary_pdf"}) {
        // A fresh script for each action: the file dialog as above, then Ok for the message that
        // follows the save.
        ModalScript script({acceptSuggestion});
        script.answer(QMessageBox::Ok);
        window->findChild<QAction *>(QLatin1String(action))->trigger();
        VERIFY_SCRIPT(script);
        QVERIFY2(script.seen().size() == 2, action); // the file dialog and the message, no question
    }

    const QString report = folder + QStringLiteral("/Rossi_Mario_2026-12-13.pdf");
    const QString summary = folder + QStringLiteral("/Rossi_Mario_2026-12-13_riepilogo.pdf");
    // The two paths differ only by the summary's word, Italian here because no translator is
    // installed in this slot.
    QCOMPARE(offered, (QStringList{report, summary}));
    // Both files are still there as written: the report with two graphs on two pages, the summary
    // on one.
    QCOMPARE(PdfTools::pageCount(report), 2);
    QCOMPARE(PdfTools::pageCount(summary), 1);
    QVERIFY(containsWords(PdfTools::text(report), QStringLiteral("1/2")));
    QVERIFY(containsWords(PdfTools::text(summary), QStringLiteral("Riepilogo seduta")));
}

void TestSummaryOutput::layoutHoldsInAnyFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("english");
    QTest::newRow("narrow, Italian") << "DejaVu Sans Condensed" << false;
    QTest::newRow("wide, Italian") << "DejaVu Sans Mono" << false;
    QTest::newRow("narrow, English") << "DejaVu Sans Condensed" << true;
    QTest::newRow("wide, English") << "DejaVu Sans Mono" << true;
}

// Whatever the width of the font, no word of the header or the table runs
// into another, and all of them are above the curves; the pages are kept
// beside the test for a look.
void TestSummaryOutput::layoutHoldsInAnyFont()
{
    QFETCH(QString, family);
    QFETCH(bool, english);
    // A missing family would silently fall back to another font and prove nothing, so its absence
    // fails the row.
    QVERIFY2(QFontDatabase().families().contains(family), qPrintable(family));
    Acquisition acquisition;
    acquisition.setDoctor(QStringLiteral("Dr. Anselmo Ferri"));
    acquisition.setPatient(QStringLiteral("Lucia Bertolini"));
    // Four inserted implants at 09:26 to 09:29, each with its own sector, code and lot; the last
    // one's LT20260313 and BL-4513 are among the words looked for above the plot.
    for (int i = 0; i < 4; ++i) {
        addImplant(acquisition, QTime(9, 26 + i), true);
        Implant *implant = acquisition.at(i);
        implant->sector = QString::number(36 + i);
        implant->code = QStringLiteral("BL-451%1").arg(i);
        implant->lot = QStringLiteral("LT2026031%1").arg(i);
        implant->peak = 30.0;
    }
    QTranslator translator;
    if (english)
        QVERIFY(translator.load(QStringLiteral(VORNA_QM_FILE)));
    QCoreApplication::installTranslator(&translator);
    const QString pdf = dir.filePath(QStringLiteral("font.pdf"));
    const std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    const bool printed = SessionSummary(QStringLiteral("Studio Dentistico Moretti"), acquisition,
                                        ReportFont::of(family, ReportFont::textPointSize))
                             .printOn(printer.get());
    // The translator is removed before QVERIFY, so a failed print cannot return with it still
    // installed.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(printed);

    // The first page is measured and also saved under the paper shots folder with the row's tag in
    // its name.
    const PageGeometry page =
        PageGeometry::ofFirstPage(pdf,
                                  QStringLiteral(VORNA_PAPER_SHOTS "/summary-font-") +
                                      QString::fromLatin1(QTest::currentDataTag()),
                                  150);
    // plot() is the curve area; an invalid rectangle would make every position check below
    // meaningless.
    const QRectF plot = page.plot();
    QVERIFY(plot.isValid());
    const QList<PdfWord> words = PdfTools::words(pdf, 1);
    QStringList above;
    for (const PdfWord &word : words) {
        // A word's box holds the font's whole height; its letters take less.
        const QRectF letters =
            word.box.adjusted(0, word.box.height() / 4, 0, -word.box.height() / 4);
        // A word wholly above the plot's top counts as header or table; any other word must lie
        // fully inside the plot, so a word straddling its top or bottom edge fails with its text.
        if (letters.bottom() <= plot.top())
            above << word.text;
        else
            QVERIFY2(letters.top() >= plot.top() && letters.bottom() <= plot.bottom(),
                     qPrintable(word.text + " crosses the plot's edge"));
    }
    // The words above the plot are joined in extraction order, so a multi-word phrase matches only
    // if its words stay adjacent.
    const QString headerAndTable = above.join(QLatin1Char(' '));
    for (const char *text : {"Studio Dentistico Moretti", "Dr. Anselmo Ferri", "Lucia Bertolini",
                             "13-12-2026 (09:26)", "LT20260313", "BL-4513"})
        QVERIFY2(containsWords(headerAndTable, QString::fromUtf8(text)),
                 qPrintable(headerAndTable));
    // No two word boxes on the page may overlap; on failure the overlapping words are listed.
    const QStringList overlapping = PageGeometry::overlaps(words);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestSummaryOutput)
#include "tst_summaryoutput.moc"
