#ifndef VORNA_MODEL_IMPLANT_H
#define VORNA_MODEL_IMPLANT_H

#include "measures/insertionmeasures.h"
#include "measures/verdict.h"
#include "model/rgbcolor.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVector>

// One implant of an acquisition: its samples, its parameters and the values
// derived from them. No widgets: the plot that shows it (Graph), the file,
// the journal, the archive and the report all read and write this.
//
// The fields are plain data that readers fill directly; the slots are the
// changes made while the acquisition runs, and they tell the views. A slot
// that changes a field is the user's edit: the implant then holds unsaved
// data, as it does with new samples.
class Implant : public QObject
{
    Q_OBJECT

public:
    // A new implant: today at midnight, a reference of 50 Ncm within 5, no
    // texts, black, no samples.
    explicit Implant(QObject *parent = nullptr);

    static constexpr double defaultReference = 50.0;
    static constexpr double defaultTolerance = 5.0;

    // The samples go; the parameters stay.
    void clearData();
    // The mean of the points picked on the curve, 0 when none was.
    double pickedAverage() const;
    // The measures of the whole curve, and its verdict against the band.
    InsertionMeasures measures() const;
    Verdict::Kind verdict(const InsertionMeasures &measures) const;
    // Samples or edits not yet in a file.
    bool holdsUnsavedData() const { return unsaved || editsUnsaved; }
    // Written to or read from a file: nothing is unsaved any more.
    void markSaved();

    QVector<double> times;
    QVector<double> torques;
    QString code;
    QString lot;
    QString sector;
    double tolerance = defaultTolerance;
    double reference = defaultReference;
    double averageSum = 0.0;
    int averageCount = 0;
    double peak = 0.0;
    QDateTime dateTime;
    QString notes;
    // Samples not yet in a file (clearData() forgets them).
    bool unsaved = false;
    // A field changed through a slot since the implant was saved or read.
    bool editsUnsaved = false;
    RgbColor color = RgbColors::black;
    // Counts clearData() calls, so that observers can tell a curve that was
    // cleared and grew again from one that only grew.
    quint64 dataGeneration = 0;

signals:
    void peakChanged(double);
    void average(double);
    // Samples, reference or tolerance changed: derived measures are due.
    void contentsChanged();
    // One sample more; the samples were emptied; reference, tolerance or
    // colour changed: what a view redraws on.
    void sampleAdded();
    void cleared();
    void appearanceChanged();

public slots:
    void add(double seconds, double ncm);
    void resetAverage();
    void addToAverage(double ncm);
    void setSector(const QString &text);
    void setCode(const QString &text);
    void setLot(const QString &text);
    void setNotes(const QString &text);
    void setReference(double ncm);
    void setTolerance(double ncm);
    void setColor(RgbColor rgb);
};

#endif
