/*
 * Runs the poppler command-line tools as child processes and parses what they print: the page
 * count and page size from pdfinfo, page text from pdftotext -layout, word boxes from pdftotext
 * -bbox, and a page picture from pdftoppm. The text helpers go through run(), which gives an empty
 * string on any failure, so each parser reads a failure as no match: pageCount gives -1,
 * pageSizePoints an empty size and words an empty list.
 */
#include "pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>

QString PdfTools::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds; a timeout, a crash or a non-zero exit code all give an empty
    // string, and kill() ends a process still running after the timeout.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfTools::pageCount(const QString &pdf)
{
    // MultilineOption lets ^ match at the start of each line of pdfinfo's output, so a line
    // "Pages:          3" gives 3 wherever it appears.
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const auto match = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF PdfTools::pageSizePoints(const QString &pdf)
{
    // Matches a pdfinfo line such as "Page size:      595.276 x 841.89 pts (A4)": the two captures
    // give a width of 595.276 and a height of 841.89.
    const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    const auto match = size.match(run(QStringLiteral("pdfinfo"), {pdf}));
    if (!match.hasMatch())
        return QSizeF();
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QString PdfTools::text(const QString &pdf, int page)
{
    QStringList arguments;
    // A page of 0 or below passes no -f/-l, so pdftotext reads every page; -layout keeps columns
    // apart with spaces, and "-" sends the text to standard output.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QImage PdfTools::pageImage(const QString &pdf, int page, int dpi, const QString &outputStem)
{
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, outputStem});
    // With -singlefile, pdftoppm writes outputStem.png with no page-number suffix, which is the
    // file loaded here.
    return QImage(outputStem + QStringLiteral(".png"));
}

QList<PdfWord> PdfTools::words(const QString &pdf, int page)
{
    const QString html =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Static so the pattern is compiled once for all calls; it expects the attributes in the order
    // xMin, yMin, xMax, yMax.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The text comes as HTML: "&amp;" is "&".
        QTextDocument decode;
        decode.setHtml(m.captured(5));
        // The box is built from its two corners, so xMin 72 and xMax 120 give a box 48 points
        // wide.
        words.append({decode.toPlainText(),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
