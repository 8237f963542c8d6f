// Printing, print preview and PDF export of the report.
#include "report/pdftarget.h"
#include "report/report.h"
#include "ui_mainwindow.h"
#include "workspace/mainwindow.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

QPrinter *MainWindow::createPrinter()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    // The resolution is fixed after the mode is chosen, so the report layout, which scales by the
    // printer's resolution, comes out the same on every device.
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    // The caller owns the returned printer; each command below wraps it in a unique_ptr.
    return printer;
}

bool MainWindow::printReport(QPrinter *printer)
{
    const Report report(ui->ownerLabel->text(), ui->serialLabel->text(), graphList);
    return report.printOn(printer);
}

void MainWindow::printTo(QPrinter *printer)
{
    if (printReport(printer))
        return;
    // A file output names the PDF; otherwise the warning names the selected printer.
    const QString target =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    QMessageBox::warning(this, tr("Stato stampa"),
                         tr("La stampa su %1 non è riuscita.").arg(target));
}

void MainWindow::print()
{
    const std::unique_ptr<QPrinter> printer(createPrinter());
    QPrintDialog dialog(printer.get(), this);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer.get());
}

void MainWindow::printPreview()
{
    const std::unique_ptr<QPrinter> printer(createPrinter());
    QPrintPreviewDialog preview(printer.get(), this);
    preview.setWindowFlags(Qt::Window);
    // The preview asks for pages through paintRequested whenever it needs them, so printTo may run
    // several times, each drawing the whole report.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &MainWindow::printTo);
    preview.exec();
}

void MainWindow::printPdf()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"),
                                                        QString(), QStringLiteral("*.pdf"));
    // An empty name means the user cancelled the file dialog.
    if (chosen.isEmpty())
        return;
    const PdfTarget target(chosen);
    const std::unique_ptr<QPrinter> printer(createPrinter());
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The printer writes under PdfTarget's name, which may have .pdf added, not under the name as
    // chosen.
    printer->setOutputFileName(target.fileName());

    // printReport's success alone is not enough. The file must also exist and be non-empty
    // afterwards, or the warning gives PdfTarget's reason.
    if (printReport(printer.get()) && target.written()) {
        QMessageBox::information(this, tr("Stato stampa"),
                                 tr("Pagina stampata sul file: ") + target.fileName());
    } else {
        QMessageBox::warning(this, tr("Stato stampa"),
                             tr("Il report non è stato scritto nel file: %1\n%2")
                                 .arg(target.fileName(), target.failureReason()));
    }
}
