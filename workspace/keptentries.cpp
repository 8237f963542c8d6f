/*
 * Holds the remembered doctor, codes and lots: load replaces all three, and keep takes an
 * acquisition's doctor and adds its codes and lots at the end of their lists.
 */
#include "workspace/keptentries.h"

#include "model/acquisition.h"
#include "model/implant.h"

namespace {

void append(QStringList &list, const QString &text)
{
    // Empty texts and texts already kept are skipped.
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

} // namespace

void KeptEntries::load(const QString &doctor, const QStringList &codes, const QStringList &lots)
{
    keptDoctor = doctor;
    keptCodes = codes;
    keptLots = lots;
}

void KeptEntries::keep(const Acquisition &acquisition)
{
    // The doctor is replaced even when the acquisition's is empty.
    keptDoctor = acquisition.doctor();
    for (const Implant *implant : acquisition.implants()) {
        append(keptCodes, implant->code);
        append(keptLots, implant->lot);
    }
}
