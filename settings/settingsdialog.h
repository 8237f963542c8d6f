#ifndef VORNA_SETTINGS_SETTINGSDIALOG_H
#define VORNA_SETTINGS_SETTINGSDIALOG_H

#include <QDialog>
#include <QString>

class QAbstractButton;
class ArchiveSettingsWidget;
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

    void setCom(const QString &com);
    void setLicence(const QString &owner);
    void setGain(double gain);
    void setSerialNumber(const QString &serial);
    int accessLevel() const { return level; }

signals:
    void comChanged(const QString &com);
    void licenceChanged(const QString &owner);
    void gainChanged(double gain);
    void SNChanged(const QString &serial);

public slots:
    // Runs the access prompt, then the dialog if a level was granted. Returns
    // the dialog's result, 0 when the prompt was cancelled, -1 after three
    // wrong codes.
    int show();
    void updateTimeout(int timeout);

private slots:
    void buttonPressed(QAbstractButton *button);

protected:
    void changeEvent(QEvent *event) override;

private:
    int askAccessLevel();
    void setServiceRowsVisible(bool visible);
    void apply();

    int level = kNoLevel;
    Ui::SettingsDialog *ui;
    ArchiveSettingsWidget *archiveRows = nullptr;
};

#endif
