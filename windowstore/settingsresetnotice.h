#ifndef VORNA_STORE_SETTINGSRESETNOTICE_H
#define VORNA_STORE_SETTINGSRESETNOTICE_H

#include <QCoreApplication>

class QWidget;

// Tells the user, once, that a damaged settings store was put back in order.
class SettingsResetNotice
{
    Q_DECLARE_TR_FUNCTIONS(SettingsResetNotice)

public:
    static void show(QWidget *parent);
};

#endif
