/*
 * Edits the stored cue choice. load fills the check box and the volume slider from the store,
 * apply writes them back, and the slider's enabled state follows the check box.
 */
#include "soundui/cuesettingswidget.h"

#include "sound/cuesettings.h"
#include "ui_cuesettingswidget.h"

#include <QEvent>

CueSettingsWidget::CueSettingsWidget(QWidget *parent)
    : QGroupBox(parent), ui(new Ui::CueSettingsWidget)
{
    ui->setupUi(this);
    connect(ui->volumeSlider, &QSlider::valueChanged, this, &CueSettingsWidget::showVolume);
    connect(ui->onCheckBox, &QCheckBox::toggled, ui->volumeSlider, &QWidget::setEnabled);
    load();
}

CueSettingsWidget::~CueSettingsWidget()
{
    delete ui;
}

void CueSettingsWidget::load()
{
    const CueSettings settings = CueSettings::read();
    ui->onCheckBox->setChecked(settings.on);
    // Set directly because setChecked emits toggled only on a change, so an unchanged check box
    // would leave the slider untouched.
    ui->volumeSlider->setEnabled(settings.on);
    ui->volumeSlider->setValue(settings.volume);
    // Likewise, valueChanged does not fire when the stored volume equals the slider's current
    // value.
    showVolume(settings.volume);
}

void CueSettingsWidget::apply()
{
    CueSettings settings;
    settings.on = ui->onCheckBox->isChecked();
    settings.volume = ui->volumeSlider->value();
    settings.write();
}

void CueSettingsWidget::showVolume(int percent)
{
    ui->volumeValue->setText(QStringLiteral("%1 %").arg(percent));
}

void CueSettingsWidget::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
