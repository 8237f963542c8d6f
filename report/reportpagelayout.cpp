/*
 * Converts the printable area from inches to device pixels once. Every rectangle is then derived
 * from that width and height, a half-inch top margin, and a band of a tenth of the height.
 */
#include "report/reportpagelayout.h"

#include <algorithm>

ReportPageLayout::ReportPageLayout(const QSizeF &printableInches, int dpi)
    : w(printableInches.width() * dpi), h(printableInches.height() * dpi), topMargin(0.5f * dpi)
{
}

QRect ReportPageLayout::ownerRect() const
{
    return QRect(0, int(topMargin), int(w), int(band()));
}

// The serial line sits right under the owner's capital letters.
QRect ReportPageLayout::serialRect(int ownerLetterHeight) const
{
    return QRect(0, int(topMargin + ownerLetterHeight), int(w), int(band() - ownerLetterHeight));
}

QRect ReportPageLayout::pageNumberRect() const
{
    return ownerRect();
}

int ReportPageLayout::logoHeight() const
{
    return int(float(h) / 12.0f);
}

QRect ReportPageLayout::implantRect(int headerBottom) const
{
    // For example, at 300 dpi with a 7.8 in printable height, h is 2340 and band is 234. The part
    // starts at 150 + 280.8 = 430.8, unless the header ends below 407.4.
    const double y = std::max(topMargin + 1.2 * band(), headerBottom + 0.1 * band());
    return QRect(0, int(y), int(w), int(h - y));
}

QRect ReportPageLayout::measuresRect(int ownerLetterHeight, int lineHeight, int logoWidth) const
{
    const int side = logoWidth + lineHeight;
    const int y = int(topMargin + ownerLetterHeight + 1.2 * lineHeight);
    return QRect(side, y, int(w) - 2 * side, int(h) - y);
}
