/*
 * Runs the settings dialog behind an access prompt. show asks for a code through askAccessLevel,
 * hides or shows the service rows for the level granted, and starts a timer that relists present
 * serial ports while the dialog is open. Apply and OK go through apply, which emits the fields for
 * the granted level and lets the cue and archive rows store theirs. The port field and the failure
 * label stay in step: whenever the field's text changes, showPortFailure shows the failure words
 * only while the field names the port that failed.
 */
#include "settings/settingsdialog.h"

#include "archivewindow/archivesettingswidget.h"
#include "device/portname.h"
#include "linkstatus/portfailuretext.h"
#include "soundui/cuesettingswidget.h"

#include "settings/accesscodeprompt.h"
#include "settings/accesscodeverifier.h"
#include "ui_settingsdialog.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

#include <QMessageBox>
#include <algorithm>

SettingsDialog::SettingsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::SettingsDialog)
{
    ui->setupUi(this);
    // The archive rows sit below the meter's, at the service level only.
    archiveRows = new ArchiveSettingsWidget(this);
    // The archive rows go in one index above the button box. For example, with the box at index 5
    // they are inserted at 4, ahead of the item that sat there.
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(ui->buttonBox) - 1, archiveRows);
    // The sound cues' rows, at every level, above the archive's.
    cueRows = new CueSettingsWidget(this);
    // Inserting at the archive rows' own index pushes them down one, so the cue rows sit directly
    // above them.
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(archiveRows), cueRows);
    portRefresh.setInterval(refreshMs);
    connect(&portRefresh, &QTimer::timeout, this, &SettingsDialog::refreshPresentPorts);
    // Polling stops when the dialog finishes, however it was closed.
    connect(this, &QDialog::finished, &portRefresh, &QTimer::stop);
    // activated fires only for the user's choice, not for the refills of fillPresentPorts.
    connect(ui->presentPortsComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SettingsDialog::takePresentPort);
    connect(ui->comportLineEdit, &QLineEdit::textChanged, this, &SettingsDialog::showPortFailure);
    // Sets the failure label's text and visibility for the state the dialog starts in.
    showPortFailure();
}

SettingsDialog::~SettingsDialog()
{
    delete ui;
}

void SettingsDialog::setCom(const QString &com)
{
    ui->comportLineEdit->setText(PortCatalog::shownName(PortName::normalized(com)));
}

void SettingsDialog::setPortLister(std::function<QList<PresentPort>()> lister)
{
    listPorts = std::move(lister);
    // Clearing portsListed makes the next refresh refill the box even if the new lister returns
    // the same list.
    portsListed = false;
    // While the dialog is hidden, the refresh waits for show, which lists the ports itself.
    if (isVisible())
        refreshPresentPorts();
}

void SettingsDialog::setPortFailure(const QString &storedCom, PortFailure failure)
{
    failedCom = storedCom;
    portFailure = failure;
    showPortFailure();
}

// Another port typed or picked is not known to fail: the words go.
void SettingsDialog::showPortFailure()
{
    const bool samePort =
        PortName::normalized(ui->comportLineEdit->text()) == PortName::normalized(failedCom);
    const QString why = samePort ? PortFailureText::of(failedCom, portFailure) : QString();
    ui->portFailureLabel->setText(why);
    ui->portFailureLabel->setVisible(!why.isEmpty());
}

void SettingsDialog::refreshPresentPorts()
{
    const QList<PresentPort> ports = listPorts();
    const auto same = [](const PresentPort &a, const PresentPort &b) {
        return a.name == b.name && a.description == b.description;
    };
    // An unchanged list is left alone, so that an open list does not jump.
    if (portsListed &&
        std::equal(ports.begin(), ports.end(), shownPorts.begin(), shownPorts.end(), same))
        return;
    shownPorts = ports;
    portsListed = true;
    fillPresentPorts();
}

void SettingsDialog::fillPresentPorts()
{
    QComboBox *box = ui->presentPortsComboBox;
    // The blocker keeps clear and addItem from emitting the box's signals while it is rebuilt.
    const QSignalBlocker quiet(box);
    box->clear();
    if (shownPorts.isEmpty()) {
        box->addItem(tr("Nessuna porta seriale trovata"));
        box->setEnabled(false);
        return;
    }
    box->setEnabled(true);
    // The prompt entry carries no item data, so takePresentPort ignores it.
    box->addItem(tr("Scegliere una porta..."));
    for (const PresentPort &port : shownPorts) {
        const QString shown = PortCatalog::shownName(port.name);
        // Each entry reads as "name — description", or just the name when there is no description,
        // and carries the shown name as its data.
        box->addItem(port.description.isEmpty() ? shown
                                                : shown + QStringLiteral(" — ") + port.description,
                     shown);
    }
}

void SettingsDialog::takePresentPort(int index)
{
    const QString shown = ui->presentPortsComboBox->itemData(index).toString();
    // Entries without data (the prompt and the no-ports line) leave the field untouched.
    if (!shown.isEmpty())
        ui->comportLineEdit->setText(shown);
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
    // The granted level is kept, because apply emits only what that level may change.
    level = askAccessLevel();
    if (level == kStandardLevel || level == kServiceLevel) {
        setServiceRowsVisible(level == kServiceLevel);
        refreshPresentPorts();
        portRefresh.start();
        return exec();
    }
    // Cancelling the prompt returns 0, like a rejected dialog. Running out of attempts returns -1.
    return level == kPromptCancelled ? 0 : -1;
}

void SettingsDialog::updateTimeout(int timeout)
{
    ui->timeoutSpinBox->setValue(timeout);
}

// A new prompt per opening, so that every opening allows three attempts again.
int SettingsDialog::askAccessLevel()
{
    // A verifier is built per opening, so codes stored since the last opening apply.
    const AccessCodeVerifier verifier;
    AccessCodePrompt prompt;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        prompt.setAttempt(attempt);
        // Closing the prompt at any attempt ends the run without the security message.
        if (prompt.exec() != QDialog::Accepted)
            return kPromptCancelled;
        const AccessCodeVerifier::Level granted = verifier.levelFor(prompt.code());
        if (granted != AccessCodeVerifier::NoLevel)
            return granted == AccessCodeVerifier::ServiceLevel ? kServiceLevel : kStandardLevel;
    }
    // This is reached only after kAttempts wrong codes with no cancel between them.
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
    // Before a level is granted, pressing a button changes nothing.
    if (level != kStandardLevel && level != kServiceLevel)
        return;
    // Gain, serial and the archive rows are handed out only at the service level.
    if (level == kServiceLevel) {
        emit gainChanged(ui->gainSpinBox->value());
        emit SNChanged(ui->serialLineEdit->text());
        archiveRows->apply();
    }
    const QString com = PortName::normalized(ui->comportLineEdit->text());
    // The field is rewritten in its shown form, which also retriggers showPortFailure, before the
    // stored form goes out.
    ui->comportLineEdit->setText(PortCatalog::shownName(com));
    emit comChanged(com);
    emit licenceChanged(ui->licenceLineEdit->text());
    cueRows->apply();
    // cuesChanged is emitted after the cue rows have stored their choice.
    emit cuesChanged();
}

// Buttons are told apart by their standard role, which holds whatever
// language and mnemonics their texts carry.
void SettingsDialog::buttonPressed(QAbstractButton *button)
{
    // standardButton returns NoButton for any button that is not standard, so such a button falls
    // to reject, as Cancel and Close do.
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
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi resets texts from the form, so the failure words are rebuilt in the new
        // language.
        showPortFailure();
    }
}
