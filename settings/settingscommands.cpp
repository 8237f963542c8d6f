// The settings dialog as run from the main window.
#include "settings/settingscommands.h"

#include "device/vorna.h"
#include "settings/settingsdialog.h"

#include <QVector>

SettingsCommands::SettingsCommands(QWidget *window, Vorna &vorna, WindowHooks hooks)
    : window(window), vorna(vorna), hooks(std::move(hooks))
{
}

void SettingsCommands::showSettings()
{
    // The dialog is parented to the window and lives only for this call.
    SettingsDialog dialog(window);
    dialog.setCom(vorna.com());
    dialog.setLicence(hooks.owner());
    dialog.setGain(vorna.gain());
    dialog.setSerialNumber(vorna.serialNumber());
    // The dialog opens already showing why the stored port last failed, if it did.
    dialog.setPortFailure(vorna.checkedCom(), vorna.portFailure());

    // Slots of one signal run in the order of connection: the device and the
    // serial label hold the new values before they are stored.
    QVector<QMetaObject::Connection> wiring;
    // Connections made with the device as sender are kept in wiring and cut after show returns, so
    // the device no longer feeds or hears the dialog once it closes.
    wiring << QObject::connect(&vorna, &Vorna::toutChanged, &dialog,
                               &SettingsDialog::updateTimeout);
    wiring << QObject::connect(&dialog, &SettingsDialog::comChanged, &vorna, &Vorna::setCom);
    wiring << QObject::connect(&vorna, &Vorna::portChecked, &dialog,
                               &SettingsDialog::setPortFailure);
    // Connections that use the dialog as their context end when the dialog is destroyed at the end
    // of this method. These hooks, like forceClose, are connected or called without a check, so
    // they must be set.
    QObject::connect(&dialog, &SettingsDialog::licenceChanged, &dialog, hooks.showOwner);
    wiring << QObject::connect(&dialog, &SettingsDialog::gainChanged, &vorna, &Vorna::setGain);
    wiring << QObject::connect(&dialog, &SettingsDialog::SNChanged, &vorna, &Vorna::setSN);
    QObject::connect(&dialog, &SettingsDialog::SNChanged, &dialog, hooks.showSerial);
    QObject::connect(&dialog, &SettingsDialog::gainChanged, &dialog, hooks.storeMeterSettings);
    // Being connected after setGain and setSN, storeMeterSettings runs once the device holds the
    // new gain or serial.
    QObject::connect(&dialog, &SettingsDialog::SNChanged, &dialog, hooks.storeMeterSettings);
    // Only the cue hook is optional.
    if (hooks.cuesChanged)
        QObject::connect(&dialog, &SettingsDialog::cuesChanged, &dialog, hooks.cuesChanged);

    const int result = dialog.show();
    for (const QMetaObject::Connection &connection : qAsConst(wiring))
        QObject::disconnect(connection);

    // -1 is what show returns after the access prompt has run out of attempts.
    if (result == -1)
        hooks.forceClose();
}
