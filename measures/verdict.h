#ifndef VORNA_MEASURES_VERDICT_H
#define VORNA_MEASURES_VERDICT_H

#include <QCoreApplication>
#include <QString>

// How an implant's peak torque stands against its band, reference ± tolerance.
// The bounds themselves belong to the band.
class Verdict
{
    Q_DECLARE_TR_FUNCTIONS(Verdict)

public:
    enum Kind { None, Under, InRange, Over };

    // None when nothing was inserted (no sample at or above the idle threshold).
    static Kind of(bool hasInsertion, double peak, double reference, double tolerance);

    static QString text(Kind kind);
};

#endif
