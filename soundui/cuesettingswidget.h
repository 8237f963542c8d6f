#ifndef VORNA_SOUND_CUESETTINGSWIDGET_H
#define VORNA_SOUND_CUESETTINGSWIDGET_H

#include <QGroupBox>

namespace Ui {
class CueSettingsWidget;
}

// The sound cues' rows of the settings dialog (every level): on or off, and
// the volume.
class CueSettingsWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit CueSettingsWidget(QWidget *parent = nullptr);
    ~CueSettingsWidget() override;

    // The fields from the store, and the store from the fields.
    void load();
    void apply();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showVolume(int percent);

    Ui::CueSettingsWidget *ui;
};

#endif
