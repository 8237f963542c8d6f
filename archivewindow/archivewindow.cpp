/*
 * Searches the archive from a window with filter fields and a results table, and shows the recall
 * view in its own tab. A search posts the filter to ArchiveService and keeps the returned ticket.
 * Answers are matched against that ticket, so only the latest search fills the table. The open
 * button or a double-click sends the selected row's path through openRequested, but only if the
 * file is still on disk.
 */
#include "archivewindow/archivewindow.h"

#include "archive/archiveservice.h"
#include "archivewindow/archivetable.h"
#include "archivewindow/recallview.h"

#include "ui_archivewindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>

ArchiveWindow::ArchiveWindow(ArchiveService *service, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(new Ui::ArchiveWindow)
    , archive(service)
    , recall(new RecallView(service))
{
    ui->setupUi(this);
    ui->recallTabLayout->addWidget(recall);
    // The dates default to the last month, but filter() applies them only when their checkboxes
    // are ticked.
    const QDate today = QDate::currentDate();
    ui->fromDate->setDate(today.addMonths(-1));
    ui->toDate->setDate(today);
    connect(archive, &ArchiveService::answered, this, &ArchiveWindow::takeAnswer);
    connect(ui->searchButton, &QPushButton::clicked, this, &ArchiveWindow::search);
    for (QLineEdit *edit :
         {ui->patientEdit, ui->doctorEdit, ui->sectorEdit, ui->codeEdit, ui->lotEdit})
        connect(edit, &QLineEdit::returnPressed, this, &ArchiveWindow::search);
    connect(ui->openButton, &QPushButton::clicked, this, &ArchiveWindow::openSelected);
    connect(ui->resultsTable, &QTableWidget::cellDoubleClicked, this, &ArchiveWindow::openSelected);
    // showRecords() disables the button again after each refill, and only a new selection enables
    // it.
    connect(ui->resultsTable, &QTableWidget::itemSelectionChanged, this,
            [this] { ui->openButton->setEnabled(!ui->resultsTable->selectedItems().isEmpty()); });
    showRecords();
}

ArchiveWindow::~ArchiveWindow()
{
    delete ui;
}

ArchiveFilter ArchiveWindow::filter() const
{
    ArchiveFilter asked;
    asked.patient = ui->patientEdit->text();
    asked.doctor = ui->doctorEdit->text();
    asked.sector = ui->sectorEdit->text();
    asked.code = ui->codeEdit->text();
    asked.lot = ui->lotEdit->text();
    if (ui->fromCheck->isChecked())
        asked.from = ui->fromDate->date();
    if (ui->toCheck->isChecked())
        asked.to = ui->toDate->date();
    return asked;
}

// The archive answers later (takeAnswer); the window stays usable meanwhile
// and a newer search replaces one still running.
void ArchiveWindow::search()
{
    // The window asks for one more record than it shows, so getting maxShown + 1 back tells
    // takeAnswer() the results were cut without a count. With maxShown 500, it asks for 501, and
    // if 501 arrive it shows 500.
    asked = archive->search(filter(), maxShown + 1);
    showRecords();
}

void ArchiveWindow::takeAnswer(const ArchiveAnswer &answer)
{
    // The window ignores answers to older tickets and answers to requests made elsewhere on the
    // same service, such as the recall view's; tickets start at 1 and only grow.
    if (answer.ticket != asked)
        return;
    // 0 is never issued as a ticket, so it marks that no search is waiting.
    asked = 0;
    found = answer.records;
    cut = false;
    if (!answer.ok) {
        found.clear();
        status = tr("Archivio non raggiungibile: %1").arg(answer.error);
        showRecords();
        return;
    }
    status.clear();
    // A table of the whole archive would take long to fill and help nobody.
    cut = found.size() > maxShown;
    if (cut)
        found.resize(maxShown);
    showRecords();
}

void ArchiveWindow::showRecords()
{
    ArchiveTable::fill(ui->resultsTable, found, ArchiveTable::Columns::Search);
    ui->openButton->setEnabled(false);
    if (isSearching())
        ui->statusLabel->setText(tr("Ricerca in corso..."));
    else if (!status.isEmpty())
        ui->statusLabel->setText(status);
    else if (cut)
        ui->statusLabel->setText(
            tr("Mostrati i primi %1 impianti: restringere la ricerca.").arg(maxShown));
    else
        ui->statusLabel->setText(tr("Impianti trovati: %1").arg(found.size()));
}

void ArchiveWindow::openSelected()
{
    const int row = ui->resultsTable->currentRow();
    if (row < 0)
        return;
    const QString path = ArchiveTable::pathOfRow(ui->resultsTable, row);
    // The disk is checked again because the file may have moved since the search.
    if (ArchiveTable::isMissing(ui->resultsTable, row) || !QFileInfo::exists(path)) {
        QMessageBox::warning(this, tr("Archivio"), tr("Il file non si trova più in %1").arg(path));
        return;
    }
    emit openRequested(path);
}

void ArchiveWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi() puts back the form's status text, so showRecords() rewrites it in the
        // new language.
        showRecords();
    }
}
