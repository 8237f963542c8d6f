/*
 * Maps each verdict kind to a fill colour, a text colour for that fill and a darker ink shade.
 * Verdict::None breaks out of each switch, so it takes the fallback after it.
 */
#include "readouts/verdictcolours.h"

QColor VerdictColours::colour(Verdict::Kind kind)
{
    switch (kind) {
    case Verdict::Under:
        return QColor(30, 100, 220);
    case Verdict::InRange:
        return QColor(0, 150, 60);
    case Verdict::Over:
        return QColor(210, 20, 20);
    case Verdict::None:
        break;
    }
    // None lands here as light grey, which is why textColour gives it black rather than white.
    return QColor(200, 200, 200);
}

QColor VerdictColours::textColour(Verdict::Kind kind)
{
    return kind == Verdict::None ? QColor(Qt::black) : QColor(Qt::white);
}

QColor VerdictColours::inkColour(Verdict::Kind kind)
{
    switch (kind) {
    case Verdict::Under:
        return QColor(0, 60, 160);
    case Verdict::InRange:
        return QColor(0, 100, 40);
    case Verdict::Over:
        return QColor(170, 0, 0);
    case Verdict::None:
        break;
    }
    return QColor(Qt::black);
}
