// Printing, print preview and PDF export of the report.
#include "report/reportcommands.h"

#include "filedialogs/lastfolder.h"
#include "files/suggestedname.h"
#include "report/pdftarget.h"
#include "report/report.h"
#include "report/reportprinter.h"
#include "store/settingskeys.h"

#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

// The acquisition and the graph list are kept by reference and must outlive the commands. The
// owner and serial line are read through the callbacks each time a report is drawn, so the pages
// show the window's current texts.
ReportCommands::ReportCommands(QWidget *window, const Acquisition &acquisition,
                               const QList<Graph *> &graphs, TextSource owner,
                               TextSource serialLine)
    : window(window)
    , acquisition(acquisition)
    , graphs(graphs)
    , owner(std::move(owner))
    , serialLine(std::move(serialLine))
{
}

QPrinter *ReportCommands::createPrinter()
{
    // Every command takes its printer from ReportPrinter, so print, preview and PDF share one page
    // setup.
    return ReportPrinter::create();
}

bool ReportCommands::printReport(QPrinter *printer)
{
    // A fresh Report for each drawing, so the texts and graphs are taken at the moment of
    // printing.
    const Report report(owner(), serialLine(), acquisition, graphs);
    return report.printOn(printer);
}

void ReportCommands::printTo(QPrinter *printer)
{
    if (printReport(printer))
        return;
    // Names the output file when there is one, else the printer.
    const QString target =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    QMessageBox::warning(window, tr("Stato stampa"),
                         tr("La stampa su %1 non è riuscita.").arg(target));
}

QString ReportCommands::printedToFile(int pages, const QString &fileName)
{
    // One page per implant.
    if (pages == 1)
        return tr("1 pagina stampata sul file: %1").arg(QDir::toNativeSeparators(fileName));
    // Any other count, zero included, takes the plural form. For example, 3 and "C:/r/x.pdf" read
    // "3 pagine stampate sul file: C:\r\x.pdf" on Windows.
    return tr("%1 pagine stampate sul file: %2")
        .arg(QString::number(pages), QDir::toNativeSeparators(fileName));
}

void ReportCommands::print()
{
    const std::unique_ptr<QPrinter> printer(createPrinter());
    QPrintDialog dialog(printer.get(), window);
    // A cancelled dialog prints nothing and says nothing.
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer.get());
}

void ReportCommands::printPreview()
{
    const std::unique_ptr<QPrinter> printer(createPrinter());
    QPrintPreviewDialog preview(printer.get(), window);
    preview.setWindowFlags(Qt::Window);
    // The preview is the connection's context, so the connection ends with the dialog. Each
    // paintRequested redraws the whole report on the preview's own printer.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter *target) { printTo(target); });
    preview.exec();
}

void ReportCommands::printPdf()
{
    const QString chosen = LastFolder(SettingsKeys::ReportFolder)
                               .askSaveName(window, QStringLiteral("Export PDF"),
                                            SuggestedName::forSession(acquisition),
                                            QStringLiteral("*.pdf"), QStringLiteral("pdf"));
    // An empty name means the user cancelled; the export ends with no message.
    if (chosen.isEmpty())
        return;
    const PdfTarget target(chosen);
    const std::unique_ptr<QPrinter> printer(createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The file name is PdfTarget's, which has .pdf added when the chosen name had no suffix.
    printer->setOutputFileName(target.fileName());

    // The file is checked as well as the drawing's result. When either check fails, the warning
    // adds failureReason's explanation.
    if (printReport(printer.get()) && target.written()) {
        QMessageBox::information(window, tr("Stato stampa"),
                                 printedToFile(graphs.size(), target.fileName()));
    } else {
        QMessageBox::warning(window, tr("Stato stampa"),
                             tr("Il report non è stato scritto nel file: %1\n%2")
                                 .arg(target.fileName(), target.failureReason()));
    }
}
