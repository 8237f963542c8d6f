#include "graph/timescaledraw.h"

#include <cmath>

namespace {
const double secondsPerDay = 24 * 3600;

// The time of day wraps at midnight, so only the whole seconds modulo one day
// matter; reducing first keeps any finite axis value inside the int range.
int wholeSecondsOfDay(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::fmod(std::trunc(v), secondsPerDay));
}
} // namespace

TimeScaleDraw::TimeScaleDraw(const QTime &base) : baseTime(base)
{
}

QwtText TimeScaleDraw::label(double v) const
{
    const QTime t = baseTime.addSecs(wholeSecondsOfDay(v));
    const int s = baseTime.secsTo(t);
    const int fromBase = s < 0 ? s + static_cast<int>(secondsPerDay) : s;
    const QString seconds = QTime(0, 0, 0, 0).addSecs(fromBase).toString(QStringLiteral("ss"));
    return QwtText(QStringLiteral("%1:%2").arg(fromBase / 60).arg(seconds));
}
