#ifndef VORNA_MEASURES_MEASURESTEXT_H
#define VORNA_MEASURES_MEASURESTEXT_H

#include "measures/verdict.h"

#include <QCoreApplication>
#include <QString>

class InsertionMeasures;
class QDate;
class QDateTime;

// How numbers and dates read on screen and on paper, one way per interface
// language: the decimal separator of the default locale (set with the
// language), torques and integrals with the window's decimals setting,
// seconds with one decimal, dates as the window shows them. Files keep their
// own numbers.
class MeasuresText
{
    Q_DECLARE_TR_FUNCTIONS(MeasuresText)

public:
    // Shared by every screen and page of the process, like the curve pen:
    // the "Mostra decimali" choice, 1 or 0.
    static void setTorqueDecimals(int decimals);

    // A torque or an integral.
    static QString number(double value);
    static QString seconds(double value);
    static QString decimal(double value, int decimals);
    // "dd-MM-yyyy (HH:mm)" and "dd-MM-yyyy"; empty when not valid.
    static QString dateTime(const QDateTime &when);
    static QString date(const QDate &day);
    // Reference ± tolerance, as the band reads: "50,0 ± 5,0" (Ncm).
    static QString band(double reference, double tolerance);
    // Shown where no verdict applies (no sample above zero).
    static QString noVerdict();
    static QString verdict(Verdict::Kind kind);

    static QString finalLabel();
    static QString meanLabel();
    static QString integralLabel();
    static QString insertionTimeLabel();
    static QString timeAboveLabel();
    static QString verdictLabel();
    static QString bandLabel();
    static QString episodesLabel();
    // On screen, when the curve holds more than one torque episode (else
    // empty): how many, and that the idle time between them is left out.
    static QString episodesNote(int count);

    // What stands between two entries of the report's line; an entry itself
    // holds no plain space.
    static QString reportLineSeparator() { return QStringLiteral("    "); }

    // The lines of measures under the header of an implant's report page:
    // the band and the time above the reference first, then the measures, and
    // how many torque episodes there were when more than one.
    static QString reportLine(const InsertionMeasures &measures, Verdict::Kind kind,
                              double tolerance);

private:
    static int decimalsShown;
};

#endif
