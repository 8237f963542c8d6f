#include "linkstatus/gainnotice.h"

#include "store/settingskeys.h"
#include "windowstore/settingsreader.h"

#include <QEvent>
#include <QSettings>

GainNotice::GainNotice(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("gainNotice"));
    setStyleSheet(QStringLiteral("QLabel { color: rgb(150, 60, 0); font-weight: bold; }"));
    // On a narrow screen it gives way (the whole text in its tip) rather than
    // widen the window.
    setMinimumWidth(1);
    retranslate();
    refresh();
}

bool GainNotice::gainStored()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsKeys::MeterGroup));
    double gain = 0.0;
    return SettingsReader(settings).real(QLatin1String(SettingsKeys::Gain), &gain);
}

// Not shown before it has a place: a label without a parent is a window.
void GainNotice::refresh()
{
    const bool tell = !gainStored();
    if (parentWidget() || !tell)
        setVisible(tell);
}

void GainNotice::retranslate()
{
    setText(tr("Guadagno del dispositivo non inserito (Impostazioni, livello di servizio)"));
    setToolTip(text());
}

void GainNotice::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
