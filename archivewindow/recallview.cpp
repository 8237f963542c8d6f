/*
 * A lot recall panel that sends the typed lot and optional code to the archive service and shows
 * the implants it answers with. Requests are asynchronous: recall stores the ticket it gets, and
 * takeAnswer accepts only the answer carrying that ticket. showRecords then refreshes the table,
 * the count and the buttons. lotWanted and codeWanted hold what was typed when the request was
 * made; lotAsked and codeAsked hold what the list on screen answers, and these give the printed
 * title. The list can be exported as CSV or printed and previewed through RecallReport.
 */
#include "archivewindow/recallview.h"

#include "archive/archivecsv.h"
#include "archive/archiveservice.h"
#include "archivewindow/archivetable.h"
#include "archivewindow/recallreport.h"
#include "report/reportprinter.h"

#include "ui_recallview.h"

#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

RecallView::RecallView(ArchiveService *service, QWidget *parent)
    : QWidget(parent), ui(new Ui::RecallView), archive(service)
{
    ui->setupUi(this);
    // Answers to every request reach this slot; takeAnswer drops those whose ticket is not the
    // pending one.
    connect(archive, &ArchiveService::answered, this, &RecallView::takeAnswer);
    connect(ui->recallButton, &QPushButton::clicked, this, &RecallView::recall);
    connect(ui->recallLotEdit, &QLineEdit::returnPressed, this, &RecallView::recall);
    connect(ui->recallCodeEdit, &QLineEdit::returnPressed, this, &RecallView::recall);
    connect(ui->exportButton, &QPushButton::clicked, this, &RecallView::askExport);
    connect(ui->printButton, &QPushButton::clicked, this, &RecallView::print);
    connect(ui->previewButton, &QPushButton::clicked, this, &RecallView::preview);
    // Starts with an empty table, no count and the export and print buttons disabled.
    showRecords();
}

RecallView::~RecallView()
{
    delete ui;
}

// The list shown stays until the archive answers (takeAnswer).
void RecallView::recall()
{
    lotWanted = ui->recallLotEdit->text().trimmed();
    codeWanted = ui->recallCodeEdit->text().trimmed();
    if (lotWanted.isEmpty()) {
        // Clearing the ticket means a late answer to an earlier request is ignored.
        asked = 0;
        found.clear();
        lotAsked.clear();
        codeAsked.clear();
        showRecords();
        ui->countLabel->setText(tr("Inserire il lotto da richiamare."));
        return;
    }
    // Asking again replaces the ticket, so only the newest request's answer is taken. A nonzero
    // ticket is what isSearching reports.
    asked = archive->recall(lotWanted, codeWanted);
    showRecords();
}

void RecallView::takeAnswer(const ArchiveAnswer &answer)
{
    if (answer.ticket != asked)
        return;
    asked = 0;
    // A failed answer empties the list instead of leaving the old one on screen.
    found = answer.ok ? answer.records : QVector<ArchiveRecord>();
    // The lot and code are copied only now, so the print title always describes the list shown.
    lotAsked = lotWanted;
    codeAsked = codeWanted;
    showRecords();
    if (!answer.ok)
        ui->countLabel->setText(tr("Archivio non raggiungibile: %1").arg(answer.error));
}

void RecallView::showRecords()
{
    ArchiveTable::fill(ui->recallTable, found, ArchiveTable::Columns::Recall);
    if (isSearching())
        ui->countLabel->setText(tr("Ricerca in corso..."));
    else
        ui->countLabel->setText(lotAsked.isEmpty() ? QString()
                                                   : tr("Impianti trovati: %1").arg(found.size()));
    const bool any = !found.isEmpty();
    ui->exportButton->setEnabled(any);
    ui->printButton->setEnabled(any);
    ui->previewButton->setEnabled(any);
}

bool RecallView::exportCsv(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // unchanged.
    if (!file.open(QIODevice::WriteOnly) || !ArchiveCsv::write(&file, found) || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void RecallView::askExport()
{
    QString name =
        QFileDialog::getSaveFileName(this, tr("Esporta CSV"), QString(), tr("Csv file (*.csv)"));
    if (name.isEmpty())
        return;
    // A name typed without an extension gets .csv.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".csv");
    QString error;
    if (!exportCsv(name, &error))
        QMessageBox::warning(this, tr("Esporta CSV"),
                             tr("Non è stato possibile scrivere il file %1.").arg(name) +
                                 QLatin1Char('\n') + error);
}

void RecallView::printTo(QPrinter *printer)
{
    // The report is built from the lot and code the list answers, not from the current text in the
    // fields.
    if (!RecallReport(lotAsked, codeAsked, found).printOn(printer))
        QMessageBox::warning(this, tr("Stato stampa"), tr("La stampa non è riuscita."));
}

void RecallView::print()
{
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::setUp(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printTo(&printer);
}

void RecallView::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::setUp(printer);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowFlags(Qt::Window);
    // The preview calls printTo each time it needs the pages, so the same report code serves both
    // the preview and printing.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &RecallView::printTo);
    dialog.exec();
}

void RecallView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The count text is built with tr, so it is rebuilt after the language changes.
        showRecords();
    }
}
