// Printing, preview and PDF export as the user drives them from the main window.
#include "graph/graph.h"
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
        boxes << kind + QLatin1Char('|') + box->windowTitle() + QLatin1Char('|') + box->text();
        box->buttons().first()->click();
    }

    void look(QPrintPreviewDialog *preview)
    {
        auto *pages = preview->findChild<QPrintPreviewWidget *>();
        if (!pages || pages->pageCount() == 0)
            return; // not painted yet: look again on the next tick
        previewPages = pages->pageCount();
        previewIsOrdinaryWindow = (preview->windowFlags() & Qt::WindowType_Mask) == Qt::Window;
        preview->reject();
    }

    QTimer timer;
    bool fileDialogAnswered = false;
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
    dir = std::make_unique<QTemporaryDir>();
    window = std::make_unique<MainWindow>();
    setLabel(*window, "ownerLabel", QStringLiteral("Studio Dentistico Moretti"));
    setLabel(*window, "serialLabel", QStringLiteral("Kestrion SN: 0042-77"));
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
    QCOMPARE(responder.boxes, QStringList{QStringLiteral("information|Stato stampa|Pagina "
                                                         "stampata sul file: ") +
                                          file});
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
