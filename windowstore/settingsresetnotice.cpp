/*
 * Shows one warning box, titled with the program name and version number, saying the damaged
 * settings were kept where readable and reset elsewhere.
 */
#include "windowstore/settingsresetnotice.h"

#include "identity/version.h"

#include <QMessageBox>

void SettingsResetNotice::show(QWidget *parent)
{
    QMessageBox::warning(parent, QStringLiteral("Vorna %1").arg(QString::number(kVornaVersion)),
                         tr("Le impostazioni salvate erano danneggiate. Quelle leggibili sono "
                            "state mantenute, le altre riportate ai valori predefiniti."));
}
