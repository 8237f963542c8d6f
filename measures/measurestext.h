#ifndef VORNA_MEASURES_MEASURESTEXT_H
#define VORNA_MEASURES_MEASURESTEXT_H

#include "measures/verdict.h"

#include <QCoreApplication>
#include <QString>

class InsertionMeasures;

// How the measures read on screen and on paper: one decimal for torques,
// integrals and seconds, the units the surgeon knows.
class MeasuresText
{
    Q_DECLARE_TR_FUNCTIONS(MeasuresText)

public:
    static QString number(double value);
    static QString seconds(double value);
    // Shown where no verdict applies (no sample above zero).
    static QString noVerdict();
    static QString verdict(Verdict::Kind kind);

    static QString finalLabel();
    static QString meanLabel();
    static QString integralLabel();
    static QString insertionTimeLabel();
    static QString timeAboveLabel();
    static QString verdictLabel();

    // The one line of measures under the header of an implant's report page.
    static QString reportLine(const InsertionMeasures &measures, Verdict::Kind kind);
};

#endif
