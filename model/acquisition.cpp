/*
 * Holds the implants of one acquisition as owned pointers in tab order, along with the doctor and
 * patient names. It tells views through signals when implants come and go or when the names
 * change. Unsaved state combines its own flag for edited names with each implant's flags, and
 * markSaved clears both levels.
 */
#include "model/acquisition.h"

#include "model/curvepalette.h"
#include "model/implant.h"

#include <algorithm>

Acquisition::Acquisition(QObject *parent) : QObject(parent)
{
}

Acquisition::~Acquisition()
{
    qDeleteAll(implantList);
}

int Acquisition::indexOf(const Implant *implant) const
{
    // Returns -1 when the implant is not in the list.
    return implantList.indexOf(const_cast<Implant *>(implant));
}

Implant *Acquisition::append()
{
    auto *implant = new Implant;
    // Each new implant its own colour; the user's choice or a file's wins later.
    implant->color = CurvePalette::colourFor(implantList.size());
    implantList.append(implant);
    emit implantAdded(implant);
    return implant;
}

void Acquisition::remove(int index)
{
    // An out-of-range index does nothing and emits nothing.
    if (index < 0 || index >= implantList.size())
        return;
    // The implant is deleted before implantRemoved is emitted, so receivers get only its index and
    // must not use the old pointer.
    delete implantList.takeAt(index);
    emit implantRemoved(index);
}

void Acquisition::clear()
{
    // Removing from the end emits one implantRemoved per implant, last index first, so each index
    // is valid when it is sent.
    while (!implantList.isEmpty())
        remove(implantList.size() - 1);
    peopleEdited = false;
}

bool Acquisition::unsaved() const
{
    return peopleEdited ||
           std::any_of(implantList.cbegin(), implantList.cend(),
                       [](const Implant *implant) { return implant->holdsUnsavedData(); });
}

void Acquisition::markSaved()
{
    peopleEdited = false;
    for (Implant *implant : qAsConst(implantList))
        implant->markSaved();
}

QString Acquisition::implantLabel(int index)
{
    // Translated in the window's context, where the tab labels always were.
    return QCoreApplication::translate("MainWindow", "Imp %1").arg(index + 1);
}

void Acquisition::setDoctor(const QString &name)
{
    // Signals only a real change, so setting the same name again stays silent.
    const bool changed = name != doctorName;
    doctorName = name;
    if (changed)
        emit peopleChanged();
}

void Acquisition::setPatient(const QString &name)
{
    const bool changed = name != patientName;
    patientName = name;
    if (changed)
        emit peopleChanged();
}

void Acquisition::editDoctor(const QString &name)
{
    // Once set, the flag stays until markSaved or clear; editing the name back to its old value
    // does not reset it.
    peopleEdited = peopleEdited || name != doctorName;
    setDoctor(name);
}

void Acquisition::editPatient(const QString &name)
{
    peopleEdited = peopleEdited || name != patientName;
    setPatient(name);
}
