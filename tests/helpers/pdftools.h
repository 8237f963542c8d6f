#ifndef VORNA_TESTS_REPORT_PDFTOOLS_H
#define VORNA_TESTS_REPORT_PDFTOOLS_H

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Reads PDF files back through the poppler command-line tools, the way a user's
// viewer would see them.
class PdfTools
{
public:
    static int pageCount(const QString &pdf);
    static QSizeF pageSizePoints(const QString &pdf);
    // Text of one page (1-based), or of all pages with page 0.
    static QString text(const QString &pdf, int page = 0);
    static QImage pageImage(const QString &pdf, int page, int dpi, const QString &outputStem);
    static QString run(const QString &program, const QStringList &arguments);
};

#endif
