#ifndef VORNA_REPORT_REPORTPAGELAYOUT_H
#define VORNA_REPORT_REPORTPAGELAYOUT_H

#include <QRect>
#include <QSizeF>

// Where the header and the implant part of a report page go, in device pixels
// of the printable area (origin at its top-left corner). Pure arithmetic on the
// printable size and the resolution, so that it can be checked without a printer.
class ReportPageLayout
{
public:
    ReportPageLayout(const QSizeF &printableInches, int dpi);

    double width() const { return w; }
    double height() const { return h; }
    double band() const { return h / 10; }
    float top() const { return topMargin; }

    QRect ownerRect() const;
    QRect serialRect(int ownerLetterHeight) const;
    QRect pageNumberRect() const;
    int logoHeight() const;
    // The implant's part: from a fifth of a band under the header, or lower
    // when the header's texts end lower, to the bottom of the printable area.
    QRect implantRect(int headerBottom = 0) const;
    // The measures line: under the serial line, clear of the logo on the left
    // and kept as far from the right edge, down to the bottom of the page (the
    // implant's part starts under the lines it takes).
    QRect measuresRect(int ownerLetterHeight, int lineHeight, int logoWidth) const;

private:
    double w;
    double h;
    float topMargin;
};

#endif
