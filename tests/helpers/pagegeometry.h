#ifndef VORNA_TESTS_HELPERS_PAGEGEOMETRY_H
#define VORNA_TESTS_HELPERS_PAGEGEOMETRY_H

#include "pdftools.h"

#include <QImage>
#include <QList>
#include <QRectF>

// Where the parts of a rendered page lie, found in its image as an eye finds
// them: a plot by its grey backdrop running across the page, a box by its
// ruled frame. Everything is in points from the page's top-left corner, as
// pdftotext -bbox gives the words.
class PageGeometry
{
public:
    PageGeometry(const QImage &page, int dpi);
    // The first page of pdf rendered at dpi, its picture kept as shotStem (a
    // folder and a name, whose blanks and commas are dropped) for looking at.
    static PageGeometry ofFirstPage(const QString &pdf, const QString &shotStem, int dpi);

    // From the first to the last row whose backdrop grey crosses most of the
    // page; empty when the page has no plot.
    QRectF plot() const;
    // The frames drawn under the given height, left to right: pairs of long
    // vertical rules, each as tall as the run of ink along it.
    QList<QRectF> framesBelow(double top) const;

    // Words that overlap each other by more than a hair, as "a / b" texts.
    static QStringList overlaps(const QList<PdfWord> &words);
    // Non-space characters of the texts, sorted, the way a PDF's ligatures read.
    static QString letters(const QStringList &texts);

private:
    double toPoints(int pixels) const { return pixels * 72.0 / dpi; }
    int longestInkRun(int x, int fromY, int *runTop) const;
    bool inkedAcross(int y, int left, int right) const;

    QImage image;
    int dpi;
};

#endif
