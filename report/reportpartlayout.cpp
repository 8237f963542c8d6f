#include "report/reportpartlayout.h"

#include <algorithm>

ReportPartLayout::ReportPartLayout(const QRect &part, double lineHeight)
    : part(part), lineHeight(lineHeight)
{
}

// A fiftieth of the part between the plot and the boxes.
QRect ReportPartLayout::plotRect() const
{
    const double boxTop = part.height() - boxHeight();
    return QRect(part.x(), part.y(), part.width(), int(boxTop - part.height() * 0.02));
}

double ReportPartLayout::boxWidth() const
{
    return part.width() / 3.1;
}

// An eighth of the part, or more when the font's four lines need it; the
// last line's descent needs less room under it than the inset above the first.
double ReportPartLayout::boxHeight() const
{
    return std::max(part.height() * 0.13, boxLines * lineHeight + 1.25 * textInset);
}

// The middle and right boxes are placed from the left edge of the page, which
// is where the report always puts the part.
QRectF ReportPartLayout::boxRect(Box box) const
{
    const double w = part.width();
    const double bw = boxWidth();
    double left = part.x();
    if (box == Middle)
        left = w / 2 - bw / 2;
    else if (box == Right)
        left = w - bw;
    const double bh = boxHeight();
    return QRectF(left, part.y() + part.height() - bh, bw, bh);
}

QRectF ReportPartLayout::labelRect(Box box, int lines) const
{
    const QRectF frame = boxRect(box);
    return QRectF(frame.x() + textInset, frame.y() + textInset, frame.width() - 2 * textInset,
                  lines * lineHeight);
}

// Values start where the box's longest label (measured with a trailing "_") ends.
QRectF ReportPartLayout::valueRect(const QRectF &label, double measuringWidth) const
{
    QRectF value = label;
    value.setLeft(label.left() + measuringWidth);
    return value;
}

QRectF ReportPartLayout::linesDown(const QRectF &rect, int lines) const
{
    return rect.translated(0, lines * lineHeight);
}
