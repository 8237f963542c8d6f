#ifndef VORNA_ARCHIVE_ARCHIVESETTINGSWIDGET_H
#define VORNA_ARCHIVE_ARCHIVESETTINGSWIDGET_H

#include "archive/archivelocation.h"

#include <QGroupBox>

namespace Ui {
class ArchiveSettingsWidget;
}

// The archive rows of the settings dialog (service level): the embedded
// SQLite archive or a shared PostgreSQL server. Never a password.
class ArchiveSettingsWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit ArchiveSettingsWidget(QWidget *parent = nullptr);
    ~ArchiveSettingsWidget() override;

    // The fields from the stored choice, and the choice from the fields.
    void load();
    void apply();
    ArchiveLocation chosen() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void showServerRows();

    Ui::ArchiveSettingsWidget *ui;
    QString sqlitePath;
};

#endif
