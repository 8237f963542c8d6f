#ifndef VORNA_FILES_NUMBERFORMAT_H
#define VORNA_FILES_NUMBERFORMAT_H

#include <QString>

// Real numbers as the acquisition file stores them: the shortest form with at
// most 6 significant digits ("%g"), "." as the decimal point whatever the
// user's locale, exponent form below 1e-4 and from 1e6 on.
class NumberFormat
{
public:
    static QString toText(double value);

    // The conversion used when reading a file: C locale; false when the text
    // is not a number or does not fit a finite double.
    static bool fromText(const QString &text, double *value);
};

#endif
