#include "report/reportpagelayout.h"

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

// From a fifth of a band under the header down to the bottom of the printable area.
QRect ReportPageLayout::implantRect() const
{
    const double y = topMargin + 1.2 * band();
    return QRect(0, int(y), int(w), int(h - y));
}

QRect ReportPageLayout::measuresRect(int ownerLetterHeight, int lineHeight, int logoWidth) const
{
    const int side = logoWidth + lineHeight;
    const int y = int(topMargin + ownerLetterHeight + 1.2 * lineHeight);
    return QRect(side, y, int(w) - 2 * side, implantRect().top() - y);
}
