#include "settings/settingsdialog.h"

#include "archive/archivesettingswidget.h"

#include "settings/accesscodeprompt.h"
#include "settings/accesscodeverifier.h"
#include "ui_settingsdialog.h"

#include <QEvent>
#include <QMessageBox>

SettingsDialog::SettingsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::SettingsDialog)
{
    ui->setupUi(this);
    // The archive rows sit below the meter's, at the service level only.
    archiveRows = new ArchiveSettingsWidget(this);
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(ui->buttonBox) - 1, archiveRows);
}

SettingsDialog::~SettingsDialog()
{
    delete ui;
}

void SettingsDialog::setCom(const QString &com)
{
    ui->comportLineEdit->setText(com);
}

void SettingsDialog::setLicence(const QString &owner)
{
    ui->licenceLineEdit->setText(owner);
}

void SettingsDialog::setGain(double gain)
{
    ui->gainSpinBox->setValue(gain);
}

void SettingsDialog::setSerialNumber(const QString &serial)
{
    ui->serialLineEdit->setText(serial);
}

int SettingsDialog::show()
{
    level = askAccessLevel();
    if (level == kStandardLevel || level == kServiceLevel) {
        setServiceRowsVisible(level == kServiceLevel);
        return exec();
    }
    return level == kPromptCancelled ? 0 : -1;
}

void SettingsDialog::updateTimeout(int timeout)
{
    ui->timeoutSpinBox->setValue(timeout);
}

// A new prompt per opening, so that every opening allows three attempts again.
int SettingsDialog::askAccessLevel()
{
    const AccessCodeVerifier verifier;
    AccessCodePrompt prompt;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        prompt.setAttempt(attempt);
        if (prompt.exec() != QDialog::Accepted)
            return kPromptCancelled;
        const AccessCodeVerifier::Level granted = verifier.levelFor(prompt.code());
        if (granted != AccessCodeVerifier::NoLevel)
            return granted == AccessCodeVerifier::ServiceLevel ? kServiceLevel : kStandardLevel;
    }
    QMessageBox::critical(parentWidget(), tr("Sicurezza violata"),
                          tr("E' stato superato il limite massimo di tentativi di inserimento "
                             "della password.\nPer motivi di sicurezza, l'applicazione verrà "
                             "chiusa."));
    return kNoLevel;
}

void SettingsDialog::setServiceRowsVisible(bool visible)
{
    archiveRows->setVisible(visible);
    ui->gainLabel->setVisible(visible);
    ui->gainSpinBox->setVisible(visible);
    ui->timeoutLabel->setVisible(visible);
    ui->timeoutSpinBox->setVisible(visible);
    ui->serialLabel->setVisible(visible);
    ui->serialLineEdit->setVisible(visible);
}

void SettingsDialog::apply()
{
    if (level != kStandardLevel && level != kServiceLevel)
        return;
    if (level == kServiceLevel) {
        emit gainChanged(ui->gainSpinBox->value());
        emit SNChanged(ui->serialLineEdit->text());
        archiveRows->apply();
    }
    emit comChanged(ui->comportLineEdit->text());
    emit licenceChanged(ui->licenceLineEdit->text());
}

// Buttons are told apart by their standard role, which holds whatever
// language and mnemonics their texts carry.
void SettingsDialog::buttonPressed(QAbstractButton *button)
{
    switch (ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Apply:
        apply();
        break;
    case QDialogButtonBox::Ok:
        apply();
        accept();
        break;
    default:
        reject();
        break;
    }
}

void SettingsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
