/*
 * Hands out colours to implants in rotation from a fixed list of eight, built once on first use.
 */
#include "model/curvepalette.h"

const QVector<RgbColor> &CurvePalette::colours()
{
    static const QVector<RgbColor> palette{
        RgbColors::of(0, 0, 0),       // black
        RgbColors::of(230, 120, 0),   // orange
        RgbColors::of(0, 128, 128),   // dark cyan
        RgbColors::of(120, 40, 180),  // violet
        RgbColors::of(140, 80, 20),   // brown
        RgbColors::of(255, 0, 255),   // magenta
        RgbColors::of(128, 128, 0),   // olive
        RgbColors::of(128, 128, 128), // grey, darker than the grid
    };
    return palette;
}

RgbColor CurvePalette::colourFor(int implantIndex)
{
    const QVector<RgbColor> &palette = colours();
    const int size = palette.size();
    // The double modulo keeps negative indexes in range: with eight colours, index 9 gives 1 and
    // index -1 gives 7.
    return palette.at(((implantIndex % size) + size) % size);
}
