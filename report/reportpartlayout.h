#ifndef VORNA_REPORT_REPORTPARTLAYOUT_H
#define VORNA_REPORT_REPORTPARTLAYOUT_H

#include <QRect>
#include <QRectF>

// Geometry of one implant's part of a report page: the plot on top and three
// rounded boxes of data underneath. Pure arithmetic on the part's rectangle and
// the height of one text line: the boxes are tall enough for their four lines
// in the font used, and the plot takes what is left above them.
class ReportPartLayout
{
public:
    enum Box { Left, Middle, Right };

    static constexpr double cornerRadius = 30;
    static constexpr double textInset = 30;
    static constexpr int boxLines = 4;

    ReportPartLayout(const QRect &part, double lineHeight);

    QRect plotRect() const;
    QRectF boxRect(Box box) const;
    QRectF labelRect(Box box, int lines) const;
    QRectF valueRect(const QRectF &label, double measuringWidth) const;
    QRectF linesDown(const QRectF &rect, int lines) const;

private:
    double boxWidth() const;
    double boxHeight() const;

    QRect part;
    double lineHeight;
};

#endif
