/*
 * Lets the user choose the archive in a group box of the settings dialog. A combo picks SQLite or
 * PostgreSQL and enables the server rows only for PostgreSQL. load() fills the fields from
 * ArchiveSettings, chosen() builds a location from them, and apply() stores that location. The
 * SQLite path cannot be edited here: the one read by load() is handed back unchanged.
 */
#include "archivewindow/archivesettingswidget.h"

#include "archive/archivesettings.h"

#include "ui_archivesettingswidget.h"

#include <QEvent>

namespace {
// The combo's item order in the form: SQLite first, PostgreSQL second. Reordering the items means
// changing these two values.
constexpr int sqliteIndex = 0;
constexpr int postgresIndex = 1;
} // namespace

ArchiveSettingsWidget::ArchiveSettingsWidget(QWidget *parent)
    : QGroupBox(parent), ui(new Ui::ArchiveSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->kindComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ArchiveSettingsWidget::showServerRows);
    load();
}

ArchiveSettingsWidget::~ArchiveSettingsWidget()
{
    delete ui;
}

void ArchiveSettingsWidget::load()
{
    const ArchiveLocation location = ArchiveSettings::location();
    const bool postgres = location.kind() == ArchiveLocation::Kind::PostgreSQL;
    // When a server is stored, switching the combo to SQLite gives the default file, not a file
    // stored earlier.
    sqlitePath = postgres ? ArchiveSettings::defaultSqlitePath() : location.path();
    ui->kindComboBox->setCurrentIndex(postgres ? postgresIndex : sqliteIndex);
    if (postgres) {
        ui->hostLineEdit->setText(location.host());
        ui->portSpinBox->setValue(location.port());
        ui->databaseLineEdit->setText(location.database());
        ui->userLineEdit->setText(location.user());
    }
    showServerRows();
}

ArchiveLocation ArchiveSettingsWidget::chosen() const
{
    // Any index other than postgresIndex, including -1 for an empty combo, counts as SQLite.
    if (ui->kindComboBox->currentIndex() != postgresIndex)
        return ArchiveLocation::sqlite(sqlitePath);
    // The fields are trimmed, so a host of only spaces becomes empty, and
    // ArchiveSettings::location() later treats that server as incomplete and falls back to SQLite.
    return ArchiveLocation::postgres(ui->hostLineEdit->text().trimmed(), ui->portSpinBox->value(),
                                     ui->databaseLineEdit->text().trimmed(),
                                     ui->userLineEdit->text().trimmed());
}

void ArchiveSettingsWidget::apply()
{
    ArchiveSettings::setLocation(chosen());
}

void ArchiveSettingsWidget::showServerRows()
{
    const bool server = ui->kindComboBox->currentIndex() == postgresIndex;
    for (QWidget *row :
         {static_cast<QWidget *>(ui->hostLabel), static_cast<QWidget *>(ui->hostLineEdit),
          static_cast<QWidget *>(ui->portLabel), static_cast<QWidget *>(ui->portSpinBox),
          static_cast<QWidget *>(ui->databaseLabel), static_cast<QWidget *>(ui->databaseLineEdit),
          static_cast<QWidget *>(ui->userLabel), static_cast<QWidget *>(ui->userLineEdit),
          static_cast<QWidget *>(ui->passwordNote)})
        row->setEnabled(server);
}

void ArchiveSettingsWidget::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Retranslating can reset the combo's current item, so the user's choice is saved first
        // and restored after, which also triggers showServerRows() again.
        const int kind = ui->kindComboBox->currentIndex();
        ui->retranslateUi(this);
        ui->kindComboBox->setCurrentIndex(kind);
    }
}
