#ifndef VORNA_LINKSTATUS_BATTERYREADOUT_H
#define VORNA_LINKSTATUS_BATTERYREADOUT_H

#include <QObject>

class QProgressBar;

// The meter's battery on the window's bar: its level while a meter answers,
// "--" while there is none (never connected, disconnected or lost), so that
// neither a stale level nor an empty battery is read where nothing is known.
class BatteryReadout : public QObject
{
    Q_OBJECT

public:
    explicit BatteryReadout(QProgressBar *bar, QObject *parent = nullptr);

    static QString noMeterText() { return QStringLiteral("--"); }

public slots:
    void showLevel(int percent);
    void showNoMeter();

private:
    QProgressBar *bar;
};

#endif
