#include "graph/curvepalette.h"

const QVector<QColor> &CurvePalette::colours()
{
    static const QVector<QColor> palette{
        QColor(0, 0, 0),       // black
        QColor(230, 120, 0),   // orange
        QColor(0, 128, 128),   // dark cyan
        QColor(120, 40, 180),  // violet
        QColor(140, 80, 20),   // brown
        QColor(255, 0, 255),   // magenta
        QColor(128, 128, 0),   // olive
        QColor(128, 128, 128), // grey, darker than the grid
    };
    return palette;
}

QColor CurvePalette::colourFor(int implantIndex)
{
    const QVector<QColor> &palette = colours();
    const int size = palette.size();
    return palette.at(((implantIndex % size) + size) % size);
}
