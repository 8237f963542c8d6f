/*
 * Turns doubles into file text in %g form with six significant digits, and parses such text back,
 * refusing anything that is not a number or is not finite.
 */
#include "files/numberformat.h"

#include <cmath>

namespace {
const int significantDigits = 6;
}

QString NumberFormat::toText(double value)
{
    // QString::number always uses the C locale, unlike printf.
    return QString::number(value, 'g', significantDigits);
}

bool NumberFormat::fromText(const QString &text, double *value)
{
    bool ok = false;
    const double result = text.toDouble(&ok);
    if (!ok || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}
