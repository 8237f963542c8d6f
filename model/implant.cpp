/*
 * Holds one implant's samples, parameters and picked average, and signals the views. Two flags
 * track saving: unsaved covers samples and editsUnsaved covers slot edits. markSaved clears both,
 * and holdsUnsavedData reads either. add keeps the running peak, and clearData restarts the curve
 * and bumps dataGeneration.
 */
#include "model/implant.h"

Implant::Implant(QObject *parent)
    : QObject(parent)
    , code(QStringLiteral(""))
    , lot(QStringLiteral(""))
    , sector(QStringLiteral(""))
    , dateTime(QDate::currentDate(), QTime(0, 0, 0, 0))
    , notes(QStringLiteral(""))
{
    // Empty texts rather than null ones: the journal records them as such.
}

void Implant::clearData()
{
    ++dataGeneration;
    times.clear();
    torques.clear();
    // The curve restarts from one point at zero time and zero torque rather than empty.
    times.append(0.0);
    torques.append(0.0);
    // Cleared samples leave nothing to save, but editsUnsaved is left alone, so parameter edits
    // still count.
    unsaved = false;
    peak = 0.0;
    emit cleared();
    emit peakChanged(0.0);
    emit contentsChanged();
}

double Implant::pickedAverage() const
{
    // A zero count returns 0 instead of dividing by zero.
    return averageCount != 0 ? averageSum / averageCount : 0.0;
}

InsertionMeasures Implant::measures() const
{
    // Reads the whole curve on every call.
    return InsertionMeasures::of(times, torques, reference);
}

Verdict::Kind Implant::verdict(const InsertionMeasures &measures) const
{
    // The peak the window and the file show, so that the verdict never
    // disagrees with the "Ncm Max" readout.
    return Verdict::of(measures.hasInsertion(), peak, reference, tolerance);
}

void Implant::markSaved()
{
    unsaved = false;
    editsUnsaved = false;
}

void Implant::add(double seconds, double ncm)
{
    times.append(seconds);
    torques.append(ncm);
    // Strictly greater: an equal sample emits nothing, and since the peak starts at 0, samples at
    // or below zero never change it.
    if (ncm > peak) {
        peak = ncm;
        emit peakChanged(ncm);
    }
    unsaved = true;
    emit sampleAdded();
    emit contentsChanged();
}

// The average is written to the file: a new one, or one that goes, is an edit.
void Implant::resetAverage()
{
    // Resetting an average that holds no points is not an edit.
    editsUnsaved = editsUnsaved || averageCount != 0;
    averageSum = 0.0;
    averageCount = 0;
}

void Implant::addToAverage(double ncm)
{
    editsUnsaved = true;
    averageSum += ncm;
    averageCount += 1;
    emit average(averageSum / averageCount);
}

void Implant::setSector(const QString &text)
{
    // Assigning the same text sets no flag.
    if (text == sector)
        return;
    sector = text;
    editsUnsaved = true;
}

void Implant::setCode(const QString &text)
{
    if (text == code)
        return;
    code = text;
    editsUnsaved = true;
}

void Implant::setLot(const QString &text)
{
    if (text == lot)
        return;
    lot = text;
    editsUnsaved = true;
}

void Implant::setNotes(const QString &text)
{
    if (text == notes)
        return;
    notes = text;
    editsUnsaved = true;
}

void Implant::setReference(double ncm)
{
    // Emits even when the value is unchanged; only a real change sets the flag.
    editsUnsaved = editsUnsaved || ncm != reference;
    reference = ncm;
    emit appearanceChanged();
    emit contentsChanged();
}

void Implant::setTolerance(double ncm)
{
    editsUnsaved = editsUnsaved || ncm != tolerance;
    tolerance = ncm;
    emit appearanceChanged();
    emit contentsChanged();
}

void Implant::setColor(RgbColor rgb)
{
    // Emits only appearanceChanged, because the measures do not depend on the colour.
    editsUnsaved = editsUnsaved || rgb != color;
    color = rgb;
    emit appearanceChanged();
}
