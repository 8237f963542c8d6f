#ifndef VORNA_LINKSTATUS_GAINNOTICE_H
#define VORNA_LINKSTATUS_GAINNOTICE_H

#include <QLabel>

// Tells in the status bar, without asking, that the meter's gain has never
// been entered (the settings hold none), so the meter is sent a gain of 0:
// the service technician enters it in the settings. It goes once one is
// stored.
class GainNotice : public QLabel
{
    Q_OBJECT

public:
    explicit GainNotice(QWidget *parent = nullptr);

    // Whether the settings store holds a gain.
    static bool gainStored();

public slots:
    // Shown while no gain is stored.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
};

#endif
