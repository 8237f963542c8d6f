#include "report/reportpartlayout.h"

ReportPartLayout::ReportPartLayout(const QRect &part, double lineHeight)
    : part(part), lineHeight(lineHeight)
{
}

QRect ReportPartLayout::plotRect() const
{
    return QRect(part.x(), part.y(), part.width(), int(part.height() * 0.85));
}

double ReportPartLayout::boxWidth() const
{
    return part.width() / 3.1;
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
    return QRectF(left, part.y() + part.height() * 0.87, bw, part.height() * 0.13);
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
