/*
 * Turns a port-open failure into one sentence that names the port by its shown name. None gives an
 * empty text, an unset port gives the settings hint, and other failures get a specific or a
 * general sentence.
 */
#include "linkstatus/portfailuretext.h"

#include "device/portcatalog.h"

QString PortFailureText::of(const QString &storedCom, PortFailure failure)
{
    const QString port = PortCatalog::shownName(storedCom);
    if (failure == PortFailure::None)
        return QString();
    // Checked before the kind of failure: any failure with a blank port name points to the
    // settings.
    if (port.trimmed().isEmpty())
        return tr("Nessuna porta impostata (Strumenti, Impostazioni).");
    switch (failure) {
    case PortFailure::None:
        break;
    case PortFailure::Missing:
        return tr("La porta %1 non esiste: adattatore scollegato o nome della porta errato.")
            .arg(port);
    case PortFailure::InUse:
        return tr("La porta %1 è occupata da un altro programma: chiuderlo.").arg(port);
    case PortFailure::Refused:
        return tr("Il sistema nega l'accesso alla porta %1 a questo utente.").arg(port);
    case PortFailure::Other:
        break;
    }
    return tr("La porta %1 non si apre.").arg(port);
}
