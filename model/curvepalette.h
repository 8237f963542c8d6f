#ifndef VORNA_MODEL_CURVEPALETTE_H
#define VORNA_MODEL_CURVEPALETTE_H

#include "model/rgbcolor.h"

#include <QVector>

// The colours new implants take in turn, so that overlaid curves tell apart
// at a glance. None is white (the plot's background), nor near the blue of
// the reference line or the red and green of the band's bounds, and all are
// dark enough to read on white paper.
class CurvePalette
{
public:
    static const QVector<RgbColor> &colours();
    // The colour of the implant at this position in the list, round and round.
    static RgbColor colourFor(int implantIndex);
};

#endif
