#ifndef VORNA_MODEL_RGBCOLOR_H
#define VORNA_MODEL_RGBCOLOR_H

#include <QtGlobal>

// A curve colour as 0xffRRGGBB: the form QColor::rgb() gives and QColor(QRgb)
// takes, so that the model needs no GUI type.
using RgbColor = quint32;

namespace RgbColors {

constexpr RgbColor of(int red, int green, int blue)
{
    return 0xff000000u | (quint32(red & 0xff) << 16) | (quint32(green & 0xff) << 8) |
           quint32(blue & 0xff);
}

constexpr int red(RgbColor color)
{
    return int((color >> 16) & 0xff);
}

constexpr int green(RgbColor color)
{
    return int((color >> 8) & 0xff);
}

constexpr int blue(RgbColor color)
{
    return int(color & 0xff);
}

constexpr RgbColor black = of(0, 0, 0);

} // namespace RgbColors

#endif
