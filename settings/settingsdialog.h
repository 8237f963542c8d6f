#ifndef VORNA_SETTINGS_SETTINGSDIALOG_H
#define VORNA_SETTINGS_SETTINGSDIALOG_H

#include "device/portcatalog.h"
#include "device/portfailure.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAbstractButton;
class ArchiveSettingsWidget;
class CueSettingsWidget;
namespace Ui {
class SettingsDialog;
}

// Edits the port number and the owner's name and, at the service level, the
// meter's gain and serial number. show() first asks for the access code;
// Apply and OK hand the fields out through the four signals.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Access levels: granted ones from the prompt, and the two ways it can fail.
    static constexpr int kStandardLevel = 0;
    static constexpr int kServiceLevel = 1;
    static constexpr int kNoLevel = -1;
    static constexpr int kPromptCancelled = -2;
    static constexpr int kAttempts = 3;

    explicit SettingsDialog(QWidget *parent = nullptr);
    ~SettingsDialog() override;

    // Shown as a user knows it ("COM5" on Windows); handed out by comChanged
    // in the one stored form, whichever way it was typed.
    void setCom(const QString &com);
    void setLicence(const QString &owner);
    void setGain(double gain);
    void setSerialNumber(const QString &serial);
    int accessLevel() const { return level; }

    // Where the list of present ports comes from (the system's, unless a
    // test says otherwise); it is read again every refreshMs while shown, so
    // that a plugged adapter appears.
    void setPortLister(std::function<QList<PresentPort>()> lister);
    // Why the meter's port did not open the last time it was tried, said
    // under the port's field while the field names that port.
    void setPortFailure(const QString &storedCom, PortFailure failure);
    static constexpr int refreshMs = 2000;

signals:
    void comChanged(const QString &com);
    void licenceChanged(const QString &owner);
    void gainChanged(double gain);
    void SNChanged(const QString &serial);
    // The sound cues' choice was stored.
    void cuesChanged();

public slots:
    // Runs the access prompt, then the dialog if a level was granted. Returns
    // the dialog's result, 0 when the prompt was cancelled, -1 after three
    // wrong codes.
    int show();
    void updateTimeout(int timeout);

private slots:
    void buttonPressed(QAbstractButton *button);
    void refreshPresentPorts();
    void takePresentPort(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    int askAccessLevel();
    void setServiceRowsVisible(bool visible);
    void apply();

    void fillPresentPorts();
    void showPortFailure();

    int level = kNoLevel;
    Ui::SettingsDialog *ui;
    std::function<QList<PresentPort>()> listPorts = PortCatalog::present;
    QList<PresentPort> shownPorts;
    bool portsListed = false;
    QTimer portRefresh;
    ArchiveSettingsWidget *archiveRows = nullptr;
    CueSettingsWidget *cueRows = nullptr;
    QString failedCom;
    PortFailure portFailure = PortFailure::None;
};

#endif
