#ifndef VORNA_TESTS_REPORT_PDFTOOLS_H
#define VORNA_TESTS_REPORT_PDFTOOLS_H

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// One word of a page as pdftotext -bbox places it: its text and its box in
// points from the page's top-left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// Reads PDF files back through the poppler command-line tools, the way a user's
// viewer would see them.
class PdfTools
{
public:
    static int pageCount(const QString &pdf);
    static QSizeF pageSizePoints(const QString &pdf);
    // Text of one page (1-based), or of all pages with page 0.
    static QString text(const QString &pdf, int page = 0);
    // The words of one page (1-based), in reading order.
    static QList<PdfWord> words(const QString &pdf, int page);
    static QImage pageImage(const QString &pdf, int page, int dpi, const QString &outputStem);
    static QString run(const QString &program, const QStringList &arguments);
};

#endif
