#ifndef VORNA_MEASURES_VERDICTCOLOURS_H
#define VORNA_MEASURES_VERDICTCOLOURS_H

#include "measures/verdict.h"

#include <QColor>

// The colours a verdict is shown in, on screen and on paper.
class VerdictColours
{
public:
    static QColor colour(Verdict::Kind kind);
    // Readable on the verdict colour.
    static QColor textColour(Verdict::Kind kind);
    // A dark shade of the colour for text on white paper, that still reads
    // dark when printed in grey.
    static QColor inkColour(Verdict::Kind kind);
};

#endif
