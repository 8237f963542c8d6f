// Printing, preview and PDF export as the user drives them from the main window.
#include "filedialogs/lastfolder.h"
#include "graph/graph.h"
#include "helpers/modalscript.h"
#include "helpers/pdftools.h"
#include "helpers/privatesettings.h"
#include "model/acquisition.h"
#include "model/implant.h"
#include "store/settingskeys.h"
#include "filedialogs/filecommands.h"
#include "report/reportcommands.h"
#include "workspace/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The message boxes a script answered, as "warning|title|text|Ok" (the icon,
// the title, the text and whether Ok is the only button), then the windows
// nobody expected.
QStringList boxes(const ModalScript &script)
{
    // The list is built in the order the script saw the windows, so a test comparing it with a
    // fixed list also checks the order of the boxes.
    QStringList list;
    for (const ModalScript::Seen &seen : script.seen()) {
        // Only message boxes are listed, and file or print dialogs the script answered are
        // skipped, so a test can expect an empty list even after a file dialog was shown.
        if (seen.kind != ModalScript::messageBox)
            continue;
        // Any icon but Warning reads as information, so a question or critical box would also show
        // up as information here.
        const QString kind = seen.icon == QMessageBox::Warning ? QStringLiteral("warning")
                                                               : QStringLiteral("information");
        // Any button set other than Ok alone, Ok with Cancel included, reads as other, so matching
        // a line that ends in Ok also checks that the box offered a single button.
        const QString buttons =
            seen.buttons == QMessageBox::Ok ? QStringLiteral("Ok") : QStringLiteral("other");
        list << kind + QLatin1Char('|') + seen.title + QLatin1Char('|') + seen.text +
                    QLatin1Char('|') + buttons;
    }
    // Unexpected windows come after the boxes, so a test that compares the whole list fails when a
    // stray window appeared.
    for (const QString &window : script.unexpected())
        list << QStringLiteral("unexpected|") + window;
    return list;
}

// Passed to holdUntil in the preview test: it turns true once the active modal widget holds a
// preview widget with at least one page.
bool previewPainted()
{
    QWidget *modal = QApplication::activeModalWidget();
    // With no modal widget, or one without a preview widget, the result is false instead of a null
    // dereference.
    auto *pages = modal ? modal->findChild<QPrintPreviewWidget *>() : nullptr;
    return pages && pages->pageCount() > 0;
}

void setLabel(MainWindow &window, const char *name, const QString &text)
{
    auto *label = window.findChild<QLabel *>(QLatin1String(name));
    // QVERIFY returns only from this helper, so on failure the caller goes on with the label
    // unchanged, but the test is still marked failed.
    QVERIFY(label);
    label->setText(text);
}

} // namespace

class TestMainWindowReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printerSettings();
    void printToDrawsOnePagePerImplant();
    void headerShowsTheLogoAtTheLeft();
    void exportPdf_data();
    void exportPdf();
    void cancelledPdfDialogWritesNothing();
    void dialogsSuggestPatientAndDateInTheLastFolder();
    void completedNameIsNotReplacedWithoutAsking();
    void pdfThatCannotBeWrittenIsReported_data();
    void pdfThatCannotBeWrittenIsReported();
    void printerThatCannotStartIsReported();
    void previewShowsEveryImplant();
    void cancelledPrintDialogPrintsNothing();

private:
    void addImplants(int count);

    QString path(const QString &name) const { return QDir(dir->path()).filePath(name); }

    // Reset in init before the window is built, so stored values such as the last report folder do
    // not carry over from one test to the next.
    PrivateSettings settings;
    // A new directory per test; cleanup resets the window first, then this.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindowReport::initTestCase()
{
    // The toolkit's own file dialog, the one a test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestMainWindowReport::init()
{
    settings.reset();
    dir = std::make_unique<QTemporaryDir>();
    {
        // The window tries to reach the meter on an unset port and may warn.
        ModalScript startup;
        // Ok is answered any number of times, since how many warnings come up while the window is
        // built is not fixed; the script ends with the block, before the test's own scripts start.
        startup.answer(QMessageBox::Ok).repeat();
        window = std::make_unique<MainWindow>();
    }
    // Owner and serial are set once here, so every test can look for the same header text on its
    // pages.
    setLabel(*window, "ownerLabel", QStringLiteral("Studio Dentistico Moretti"));
    window->showSerial(QStringLiteral("0042-77"));
}

void TestMainWindowReport::cleanup()
{
    // The window goes before the directory that the tests wrote into.
    window.reset();
    dir.reset();
}

void TestMainWindowReport::addImplants(int count)
{
    // Counting starts at the tabs the window already has, so only the missing ones are added; with
    // more tabs than count the QCOMPARE below fails.
    for (int i = window->graphs().size(); i < count; ++i)
        window->addGraphTab();
    QCOMPARE(window->graphs().size(), count);
    for (int i = 0; i < count; ++i) {
        Implant *graph = window->graphs().at(i)->implant();
        // Codes count from 1 and peaks from 30, so each page can be matched to its implant: the
        // second tab gets CODE-2 and peak 31.
        graph->code = QStringLiteral("CODE-%1").arg(i + 1);
        graph->peak = 30 + i;
    }
}

void TestMainWindowReport::printerSettings()
{
    // The printer is owned by the unique_ptr and deleted at the end of the test.
    const std::unique_ptr<QPrinter> printer(ReportCommands::createPrinter());
    const QPageLayout layout = printer->pageLayout();
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(printer->resolution(), 300);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
}

void TestMainWindowReport::printToDrawsOnePagePerImplant()
{
    addImplants(3);
    const QString pdf = path(QStringLiteral("direct.pdf"));
    const std::unique_ptr<QPrinter> printer(ReportCommands::createPrinter());
    // A PDF file instead of a device lets the pages be counted and read back.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // printTo is called directly, with no dialog, so no script is needed.
    window->report().printTo(printer.get());

    QCOMPARE(PdfTools::pageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        // simplified() folds line breaks and runs of spaces into single spaces, so a phrase that
        // the extractor split over lines still matches.
        const QString text = PdfTools::text(pdf, page).simplified();
        QVERIFY2(text.contains(QStringLiteral("%1/3").arg(page)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("CODE-%1").arg(page)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Studio Dentistico Moretti")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Kestrion SN: 0042-77")), qPrintable(text));
    }
}

// The logo is the only coloured thing in the header band, left of the owner.
void TestMainWindowReport::headerShowsTheLogoAtTheLeft()
{
    // No implants are added: the tabs the window starts with are enough to print a first page.
    const QString pdf = path(QStringLiteral("logo.pdf"));
    const std::unique_ptr<QPrinter> printer(ReportCommands::createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    window->report().printTo(printer.get());

    // Rendered at 72 dpi, so one pixel is one point.
    const QImage page = PdfTools::pageImage(pdf, 1, 72, path(QStringLiteral("logo")));
    QVERIFY(!page.isNull());
    // At 72 dpi the printable area starts at 14 px, the header 36 px below it.
    const QRect headerBand(0, 14 + 36, page.width(), 57);
    QRect coloured;
    for (int y = headerBand.top(); y <= headerBand.bottom(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Black text and grey lines have a saturation near zero, so a threshold of 60 keeps
            // only coloured pixels.
            if (QColor(page.pixel(x, y)).saturation() > 60)
                coloured |= QRect(x, y, 1, 1);
        }
    }
    // An invalid rectangle means no coloured pixel was found in the band.
    QVERIFY(coloured.isValid());
    // At 72 dpi the 5 mm margin is 5 / 25.4 × 72 ≈ 14.2 px, so the logo starts at 13 px or later
    // and ends within the left quarter of the page.
    QVERIFY2(coloured.left() >= 13 && coloured.right() < page.width() / 4,
             qPrintable(QStringLiteral("%1..%2").arg(coloured.left()).arg(coloured.right())));
    // A twelfth of the printable height (200 mm at 72 dpi) tall, at most.
    QVERIFY(coloured.height() <= int(200 / 25.4 * 72 / 12) + 1);
}

void TestMainWindowReport::exportPdf_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    // A chosen name with another suffix is kept as it is and still written as a PDF, since the
    // page count below reads it as one.
    QTest::newRow("no suffix") << "report"
                               << "report.pdf";
    QTest::newRow("pdf suffix") << "report.pdf"
                                << "report.pdf";
    QTest::newRow("other suffix") << "report.txt"
                                  << "report.txt";
}

void TestMainWindowReport::exportPdf()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    addImplants(2);
    ModalScript responder;
    // The file dialog gets the chosen path, and the box that follows is answered Ok.
    responder.chooseFile(path(chosen)).answer(QMessageBox::Ok);

    window->report().printPdf();

    const QString file = path(written);
    // Exactly one box, telling of 2 pages written under the completed name, and no unexpected
    // window.
    QCOMPARE(
        boxes(responder),
        QStringList{QStringLiteral("information|Stato stampa|2 pagine stampate sul file: %1|Ok")
                        .arg(file)});
    QCOMPARE(PdfTools::pageCount(file), 2);
}

void TestMainWindowReport::cancelledPdfDialogWritesNothing()
{
    ModalScript responder;
    // Cancelling the file dialog must end printPdf with no box and no file.
    responder.cancelFileDialog();
    window->report().printPdf();
    QVERIFY(boxes(responder).isEmpty());
    // Only files are listed, so directories do not count.
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
}

// The report's and the acquisition's save dialogs offer one stem, patient and
// date; the report's starts where the last report went, also in a new run.
void TestMainWindowReport::dialogsSuggestPatientAndDateInTheLastFolder()
{
    window->findChild<QLineEdit *>(QStringLiteral("mrLineEdit"))->setText("Rossi Mario");
    window->graphs().at(0)->implant()->dateTime = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    // The folder must exist before the dialog can accept a path inside it.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("reports")));
    QStringList offered;
    QStringList folders;
    // Builds a handler that records the name and folder the dialog proposes; given an answer, it
    // types it into the name field and accepts, and with an empty answer it leaves the dialog as
    // it is.
    const auto look = [&](const QString &answer) {
        // answer is captured by value because the handler runs after look has returned, when its
        // parameter no longer exists.
        return ModalScript::onDialog<QFileDialog>([&, answer](QFileDialog *dialog) {
            // Before anything is typed, the first selected file is the name the dialog proposes.
            offered << QFileInfo(dialog->selectedFiles().value(0)).fileName();
            folders << dialog->directory().absolutePath();
            if (!answer.isEmpty()) {
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(answer);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
    };
    {
        // The first print writes into reports; the Ok answers the success box.
        ModalScript responder({look(path("reports/first.pdf"))});
        responder.answer(QMessageBox::Ok);
        window->report().printPdf();
        QVERIFY(QFileInfo::exists(path("reports/first.pdf")));
    }
    {
        // The second print only looks: its folder, index 1 below, must be the folder of the first
        // file.
        ModalScript responder({look(QString())});
        window->report().printPdf();
    }
    {
        ModalScript responder({look(QString())});
        // The acquisition's save dialog is expected to offer the same stem with .csv.
        window->files().saveAcquisition();
    }
    QCOMPARE(offered, QStringList({"Rossi_Mario_2026-12-13.pdf", "Rossi_Mario_2026-12-13.pdf",
                                   "Rossi_Mario_2026-12-13.csv"}));
    QCOMPARE(folders.value(1), QFileInfo(path("reports")).absoluteFilePath());
    // The folder is stored in the settings, so a new run of the program would start there too.
    QCOMPARE(LastFolder(SettingsKeys::ReportFolder).folder(),
             QFileInfo(path("reports")).absoluteFilePath());
}

// A name typed without its suffix gets ".pdf" after the dialog: an existing
// file under the completed name is only replaced when the user says so.
void TestMainWindowReport::completedNameIsNotReplacedWithoutAsking()
{
    // A 4-byte file already has the name that the typed name will get once completed.
    QFile existing(path("report.pdf"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    ModalScript responder;
    // The user types report, and the question about replacing report.pdf is answered No.
    responder.chooseFile(path("report")).answer(QMessageBox::No);
    window->report().printPdf();
    VERIFY_SCRIPT(responder);
    // The question names the completed path, ending in .pdf, not the typed one.
    QVERIFY2(responder.text().contains(path("report.pdf")), qPrintable(responder.text()));
    // Still 4 bytes, so the file was not overwritten.
    QCOMPARE(QFileInfo(path("report.pdf")).size(), qint64(4));
}

void TestMainWindowReport::pdfThatCannotBeWrittenIsReported_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("reason");

    // "folder" becomes "folder.pdf", which is a directory.
    QTest::newRow("directory") << "folder"
                               << "Il nome indica una cartella.";
    QTest::newRow("missing folder") << "nowhere/report.pdf"
                                    << "La cartella non esiste.";
    // Nobody, not even root, can create files there.
    QTest::newRow("unwritable place") << "/proc/vorna-report.pdf"
                                      << "Il file non può essere scritto.";
}

void TestMainWindowReport::pdfThatCannotBeWrittenIsReported()
{
    QFETCH(QString, chosen);
    QFETCH(QString, reason);
    // folder.pdf is made as a directory for every row, but only the directory row aims at it.
    QDir(dir->path()).mkpath(QStringLiteral("folder.pdf"));
    ModalScript responder;
    // QDir::filePath returns an absolute name unchanged, so the /proc row keeps its own path.
    responder.chooseFile(path(chosen)).answer(QMessageBox::Ok);

    // Whatever warnings the printer logs are ignored so that they do not fail the test; the
    // outcome is checked through the box.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    window->report().printPdf();

    QCOMPARE(boxes(responder).size(), 1);
    const QString box = boxes(responder).first();
    QVERIFY2(box.startsWith(QStringLiteral("warning|Stato stampa|")), qPrintable(box));
    // completeBaseName of the chosen name, such as folder or report, must appear whatever suffix
    // the written name got.
    QVERIFY2(box.contains(QFileInfo(chosen).completeBaseName()), qPrintable(box));
    QVERIFY2(box.contains(reason), qPrintable(box));
    // stampat matches both stampata and stampate, so no success wording may appear.
    QVERIFY2(!box.contains(QStringLiteral("stampat")), qPrintable(box));
}

void TestMainWindowReport::printerThatCannotStartIsReported()
{
    ModalScript responder;
    responder.answer(QMessageBox::Ok);
    const std::unique_ptr<QPrinter> printer(ReportCommands::createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The output name is the temporary directory itself, which cannot be opened as a file.
    printer->setOutputFileName(dir->path());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    window->report().printTo(printer.get());

    QCOMPARE(boxes(responder).size(), 1);
    QVERIFY2(boxes(responder).first().startsWith(QStringLiteral("warning|Stato stampa|")),
             qPrintable(boxes(responder).first()));
    QVERIFY2(boxes(responder).first().contains(dir->path()), qPrintable(boxes(responder).first()));
}

void TestMainWindowReport::previewShowsEveryImplant()
{
    addImplants(3);
    // -1 stays there if the handler never ran, so the QCOMPARE below fails instead of reading a
    // stale count.
    int previewPages = -1;
    bool previewIsOrdinaryWindow = false;
    ModalScript responder;
    responder
        .then([&](QWidget *preview) {
            auto *pages = preview->findChild<QPrintPreviewWidget *>();
            previewPages = pages ? pages->pageCount() : 0;
            // Only the type bits are compared, so hint flags do not matter; Qt::Dialog includes
            // the Window bit but masks to a different value, so a dialog fails.
            previewIsOrdinaryWindow = (preview->windowFlags() & Qt::WindowType_Mask) == Qt::Window;
            // Closing the preview lets printPreview return.
            preview->close();
        })
        .holdUntil(previewPainted);
    window->report().printPreview();
    QCOMPARE(previewPages, 3);
    QVERIFY(previewIsOrdinaryWindow);
    QVERIFY(boxes(responder).isEmpty());
}

void TestMainWindowReport::cancelledPrintDialogPrintsNothing()
{
    ModalScript responder;
    // Closing the print dialog stands for a cancel.
    responder.then(ModalScript::closeWindow());
    window->report().print();
    // A count above zero shows that the dialog did appear, so the empty box list does not just
    // come from the dialog being skipped.
    QVERIFY(responder.count(QStringLiteral("QPrintDialog")) > 0);
    QVERIFY(boxes(responder).isEmpty());
}

QTEST_MAIN(TestMainWindowReport)
#include "tst_mainwindowreport.moc"
