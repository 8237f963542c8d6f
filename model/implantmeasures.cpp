/*
 * Keeps the InsertionMeasures of the implant in view, fed by update on each contentsChanged.
 * update adds only the samples past those already taken in. It first restarts from empty measures
 * with the current reference if stillMatches finds the reference changed or the taken samples no
 * longer in place. changed follows every update, even with no implant.
 */
#include "model/implantmeasures.h"

#include "model/implant.h"

#include <algorithm>

ImplantMeasures::ImplantMeasures(QObject *parent) : QObject(parent)
{
}

void ImplantMeasures::setImplant(Implant *implant)
{
    // Drops the old implant's connection first, so its later changes stop feeding the new
    // implant's measures.
    disconnect(implantConnection);
    current = implant;
    // Emptied so that the first update reads the new curve whole.
    running = InsertionMeasures();
    if (implant)
        implantConnection =
            connect(implant, &Implant::contentsChanged, this, &ImplantMeasures::update);
    update();
}

// The running sums still describe the start of the curve: same reference, no
// fewer samples, and the last sample taken in is still where it was.
bool ImplantMeasures::stillMatches() const
{
    const int taken = running.sampleCount();
    // Fewer samples than were taken in means the curve was cleared or replaced.
    if (running.reference() != current->reference || taken > current->times.size() ||
        taken > current->torques.size())
        return false;
    if (taken == 0)
        return true;
    // A curve cleared and regrown past the old count fails here if the sample at that place
    // differs.
    return running.isLastSample(current->times.at(taken - 1), current->torques.at(taken - 1));
}

void ImplantMeasures::update()
{
    if (!current) {
        running = InsertionMeasures();
        emit changed();
        return;
    }
    if (!stillMatches())
        running = InsertionMeasures(current->reference);
    // The shorter vector bounds the loop, in case readers filled times and torques unevenly.
    const int count = std::min(current->times.size(), current->torques.size());
    for (int i = running.sampleCount(); i < count; ++i)
        running.add(current->times.at(i), current->torques.at(i));
    emit changed();
}

Verdict::Kind ImplantMeasures::verdict() const
{
    // current is a QPointer, so a destroyed implant reads as none.
    return current ? current->verdict(running) : Verdict::None;
}

double ImplantMeasures::peak() const
{
    return current ? current->peak : 0.0;
}

double ImplantMeasures::reference() const
{
    return current ? current->reference : 0.0;
}

double ImplantMeasures::tolerance() const
{
    return current ? current->tolerance : 0.0;
}
