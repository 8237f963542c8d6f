/*
 * Shows a battery percentage on the bar, or the bar's minimum labelled "--" when no meter answers,
 * as it does at construction.
 */
#include "linkstatus/batteryreadout.h"

#include <QProgressBar>

BatteryReadout::BatteryReadout(QProgressBar *bar, QObject *parent) : QObject(parent), bar(bar)
{
    showNoMeter();
}

void BatteryReadout::showLevel(int percent)
{
    bar->setFormat(QStringLiteral("%p%"));
    bar->setValue(percent);
}

void BatteryReadout::showNoMeter()
{
    bar->setValue(bar->minimum());
    bar->setFormat(noMeterText());
}
