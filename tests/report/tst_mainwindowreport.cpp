// Printing, preview and PDF export as the user drives them from the main window.
#include "graph/graph.h"
#include "helpers/modalanswerer.h"
#include "helpers/temporarysettings.h"
#include "pdftools.h"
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

// Answers whatever modal window the command under test opens: the file dialog
// gets the prepared name (or is cancelled), message boxes are recorded and
// closed, and so are the print and preview dialogs after an optional look.
class ModalResponder : public QObject
{
public:
    QString fileToChoose;
    QStringList boxes;
    int previewPages = -1;
    bool previewIsOrdinaryWindow = false;
    bool printDialogSeen = false;

    ModalResponder()
    {
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start(20);
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal))
            chooseFile(files);
        else if (auto *box = qobject_cast<QMessageBox *>(modal))
            record(box);
        else if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal))
            look(preview);
        else if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
            printDialogSeen = true;
            print->reject();
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            boxes << QStringLiteral("unexpected|") + other->metaObject()->className();
            other->reject();
        }
    }

    // Types the full name into the dialog's name field, as a user would.
    void chooseFile(QFileDialog *dialog)
    {
        // A dialog that stays open after the answer would be asked forever.
        auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (fileToChoose.isEmpty() || fileDialogAnswered || !nameField) {
            dialog->reject();
            return;
        }
        fileDialogAnswered = true;
        nameField->setText(fileToChoose);
        static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
    }

    void record(QMessageBox *box)
    {
        const QString kind = box->icon() == QMessageBox::Warning ? QStringLiteral("warning")
                                                                 : QStringLiteral("information");
        const QString buttons = box->standardButtons() == QMessageBox::Ok ? QStringLiteral("Ok")
                                                                          : QStringLiteral("other");
        boxes << kind + QLatin1Char('|') + box->windowTitle() + QLatin1Char('|') + box->text() +
                     QLatin1Char('|') + buttons;
        box->buttons().first()->click();
    }

    void look(QPrintPreviewDialog *preview)
    {
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        if ((!pages || pages->pageCount() == 0) && ++previewLooks < 250)
            return; // not painted yet: look again on the next tick
        previewPages = pages ? pages->pageCount() : 0;
        previewIsOrdinaryWindow = (preview->windowFlags() & Qt::WindowType_Mask) == Qt::Window;
        preview->reject();
    }

    QTimer timer;
    bool fileDialogAnswered = false;
    int previewLooks = 0;
};

void setLabel(MainWindow &window, const char *name, const QString &text)
{
    auto *label = window.findChild<QLabel *>(QLatin1String(name));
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
    void pdfThatCannotBeWrittenIsReported_data();
    void pdfThatCannotBeWrittenIsReported();
    void printerThatCannotStartIsReported();
    void previewShowsEveryImplant();
    void cancelledPrintDialogPrintsNothing();

private:
    void addImplants(int count);

    QString path(const QString &name) const { return QDir(dir->path()).filePath(name); }

    TemporarySettings settings;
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
    settings.clear();
    dir = std::make_unique<QTemporaryDir>();
    {
        // The window tries to reach the meter on an unset port and may warn.
        ModalAnswerer startup(QMessageBox::Ok);
        startup.setAnswerAll(true);
        window = std::make_unique<MainWindow>();
    }
    setLabel(*window, "ownerLabel", QStringLiteral("Studio Dentistico Moretti"));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "showSerial", Q_ARG(QString, "0042-77")));
}

void TestMainWindowReport::cleanup()
{
    window.reset();
    dir.reset();
}

void TestMainWindowReport::addImplants(int count)
{
    for (int i = window->graphs().size(); i < count; ++i)
        window->addGraphTab();
    QCOMPARE(window->graphs().size(), count);
    for (int i = 0; i < count; ++i) {
        Graph *graph = window->graphs().at(i);
        graph->code = QStringLiteral("CODE-%1").arg(i + 1);
        graph->peak = 30 + i;
    }
}

void TestMainWindowReport::printerSettings()
{
    const std::unique_ptr<QPrinter> printer(window->createPrinter());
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
    const std::unique_ptr<QPrinter> printer(window->createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printTo", Q_ARG(QPrinter *, printer.get())));

    QCOMPARE(PdfTools::pageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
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
    const QString pdf = path(QStringLiteral("logo.pdf"));
    const std::unique_ptr<QPrinter> printer(window->createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printTo", Q_ARG(QPrinter *, printer.get())));

    const QImage page = PdfTools::pageImage(pdf, 1, 72, path(QStringLiteral("logo")));
    QVERIFY(!page.isNull());
    // At 72 dpi the printable area starts at 14 px, the header 36 px below it.
    const QRect headerBand(0, 14 + 36, page.width(), 57);
    QRect coloured;
    for (int y = headerBand.top(); y <= headerBand.bottom(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (QColor(page.pixel(x, y)).saturation() > 60)
                coloured |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(coloured.isValid());
    QVERIFY2(coloured.left() >= 13 && coloured.right() < page.width() / 4,
             qPrintable(QStringLiteral("%1..%2").arg(coloured.left()).arg(coloured.right())));
    // A twelfth of the printable height (200 mm at 72 dpi) tall, at most.
    QVERIFY(coloured.height() <= int(200 / 25.4 * 72 / 12) + 1);
}

void TestMainWindowReport::exportPdf_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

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
    ModalResponder responder;
    responder.fileToChoose = path(chosen);

    QVERIFY(QMetaObject::invokeMethod(window.get(), "printPdf"));

    const QString file = path(written);
    QCOMPARE(
        responder.boxes,
        QStringList{
            QStringLiteral("information|Stato stampa|Pagina stampata sul file: %1|Ok").arg(file)});
    QCOMPARE(PdfTools::pageCount(file), 2);
}

void TestMainWindowReport::cancelledPdfDialogWritesNothing()
{
    ModalResponder responder;
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printPdf"));
    QVERIFY(responder.boxes.isEmpty());
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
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
    QDir(dir->path()).mkpath(QStringLiteral("folder.pdf"));
    ModalResponder responder;
    responder.fileToChoose = path(chosen);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printPdf"));

    QCOMPARE(responder.boxes.size(), 1);
    const QString box = responder.boxes.first();
    QVERIFY2(box.startsWith(QStringLiteral("warning|Stato stampa|")), qPrintable(box));
    QVERIFY2(box.contains(QFileInfo(chosen).completeBaseName()), qPrintable(box));
    QVERIFY2(box.contains(reason), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("Pagina stampata")), qPrintable(box));
}

void TestMainWindowReport::printerThatCannotStartIsReported()
{
    ModalResponder responder;
    const std::unique_ptr<QPrinter> printer(window->createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir->path());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printTo", Q_ARG(QPrinter *, printer.get())));

    QCOMPARE(responder.boxes.size(), 1);
    QVERIFY2(responder.boxes.first().startsWith(QStringLiteral("warning|Stato stampa|")),
             qPrintable(responder.boxes.first()));
    QVERIFY2(responder.boxes.first().contains(dir->path()), qPrintable(responder.boxes.first()));
}

void TestMainWindowReport::previewShowsEveryImplant()
{
    addImplants(3);
    ModalResponder responder;
    QVERIFY(QMetaObject::invokeMethod(window.get(), "printPreview"));
    QCOMPARE(responder.previewPages, 3);
    QVERIFY(responder.previewIsOrdinaryWindow);
    QVERIFY(responder.boxes.isEmpty());
}

void TestMainWindowReport::cancelledPrintDialogPrintsNothing()
{
    ModalResponder responder;
    QVERIFY(QMetaObject::invokeMethod(window.get(), "print"));
    QVERIFY(responder.printDialogSeen);
    QVERIFY(responder.boxes.isEmpty());
}

QTEST_MAIN(TestMainWindowReport)
#include "tst_mainwindowreport.moc"
