/*
 * Sends a SessionSummary, built afresh by calling the source each time, to a printer, a print
 * preview or a PDF file, and tells the user through message boxes how it went. Each entry point
 * makes its own QPrinter with ReportPrinter::create(), owned by a unique_ptr that outlives the
 * dialog using it. print() and preview() both end in printTo(), which the preview calls again on
 * every repaint. exportPdf() asks for a name in the summary's last folder, then exportPdfTo()
 * clears any old file, prints in PDF format and checks the result.
 */
#include "summary/summaryoutput.h"

#include "filedialogs/lastfolder.h"
#include "report/pdftarget.h"
#include "report/reportprinter.h"
#include "store/settingskeys.h"

#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

// The window is also the QObject parent, so this object goes when the window does.
SummaryOutput::SummaryOutput(QWidget *window, std::function<SessionSummary()> source)
    : QObject(window), window(window), source(std::move(source))
{
}

void SummaryOutput::printTo(QPrinter *printer)
{
    if (source().printOn(printer))
        return;
    // When printing to a file (a PDF chosen in the print dialog, say), the warning names the file;
    // otherwise it names the printer.
    const QString target =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    QMessageBox::warning(
        window, SessionSummary::tr("Riepilogo seduta"),
        SessionSummary::tr("La stampa del riepilogo su %1 non è riuscita.").arg(target));
}

void SummaryOutput::print()
{
    const std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    QPrintDialog dialog(printer.get(), window);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer.get());
}

void SummaryOutput::preview()
{
    const std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    QPrintPreviewDialog dialog(printer.get(), window);
    // Qt::Window makes the preview a top-level window of its own.
    dialog.setWindowFlags(Qt::Window);
    // The preview asks for the pages each time it repaints, so the summary is rebuilt and a
    // failure warns each time.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &SummaryOutput::printTo);
    dialog.exec();
}

void SummaryOutput::exportPdf()
{
    const QString chosen =
        LastFolder(SettingsKeys::SummaryFolder)
            .askSaveName(window, SessionSummary::tr("Riepilogo seduta"), source().suggestedStem(),
                         QStringLiteral("*.pdf"), QStringLiteral("pdf"));
    if (!chosen.isEmpty())
        exportPdfTo(chosen);
}

bool SummaryOutput::exportPdfTo(const QString &chosenName)
{
    // The file name actually used comes from the target, not from the chosen name as given.
    const PdfTarget target(chosenName);
    // A file left from an earlier export must not pass for this one.
    if (QFile::exists(target.fileName()) && !QFile::remove(target.fileName())) {
        QMessageBox::warning(window, SessionSummary::tr("Riepilogo seduta"),
                             SessionSummary::tr("Il riepilogo non è stato scritto nel file: %1\n%2")
                                 .arg(target.fileName(), target.failureReason()));
        return false;
    }
    const std::unique_ptr<QPrinter> printer(ReportPrinter::create());
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(target.fileName());
    // Both must hold: the painter finished and the target reports the file written; if printing
    // failed, the file is not looked at.
    const bool written = source().printOn(printer.get()) && target.written();
    if (written) {
        QMessageBox::information(
            window, SessionSummary::tr("Riepilogo seduta"),
            SessionSummary::tr("Riepilogo scritto nel file: %1").arg(target.fileName()));
    } else {
        QMessageBox::warning(window, SessionSummary::tr("Riepilogo seduta"),
                             SessionSummary::tr("Il riepilogo non è stato scritto nel file: %1\n%2")
                                 .arg(target.fileName(), target.failureReason()));
    }
    return written;
}
