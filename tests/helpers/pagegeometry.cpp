#include "pagegeometry.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The window grey Qt fills a plot's backdrop with.
bool isBackdrop(QRgb pixel)
{
    return qAbs(qRed(pixel) - 239) <= 3 && qAbs(qGreen(pixel) - 239) <= 3 &&
           qAbs(qBlue(pixel) - 239) <= 3;
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 230;
}

} // namespace

PageGeometry PageGeometry::ofFirstPage(const QString &pdf, const QString &shotStem, int dpi)
{
    QDir().mkpath(QFileInfo(shotStem).path());
    QString stem = shotStem;
    stem.remove(QLatin1Char(','));
    stem = stem.simplified().replace(QLatin1Char(' '), QLatin1Char('-'));
    return PageGeometry(PdfTools::pageImage(pdf, 1, dpi, stem), dpi);
}

PageGeometry::PageGeometry(const QImage &page, int dpi)
    : image(page.convertToFormat(QImage::Format_RGB32)), dpi(dpi)
{
}

// The backdrop shows across the whole plot under the time axis, and down its
// left edge beside the torque axis from top to bottom.
QRectF PageGeometry::plot() const
{
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = image.height() - 1; y >= 0 && bottom < 0; --y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (!isBackdrop(image.pixel(x, y)))
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (count >= image.width() * 0.8)
            bottom = y;
        else
            left = image.width(), right = -1;
    }
    if (bottom < 0)
        return QRectF();
    const auto edgeIsBackdrop = [&](int y) {
        for (int x = left; x < left + 3; ++x) {
            if (isBackdrop(image.pixel(x, y)))
                return true;
        }
        return false;
    };
    int top = bottom;
    while (top > 0 && edgeIsBackdrop(top - 1))
        --top;
    return QRectF(QPointF(toPoints(left), toPoints(top)),
                  QPointF(toPoints(right + 1), toPoints(bottom + 1)));
}

int PageGeometry::longestInkRun(int x, int fromY, int *runTop) const
{
    int longest = 0;
    int run = 0;
    for (int y = fromY; y < image.height(); ++y) {
        run = isInk(image.pixel(x, y)) ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            *runTop = y - run + 1;
        }
    }
    return longest;
}

// Most of the row between the two columns is ink: a rule, not a line of text.
bool PageGeometry::inkedAcross(int y, int left, int right) const
{
    int inked = 0;
    for (int x = left; x <= right; ++x)
        inked += isInk(image.pixel(x, y)) ? 1 : 0;
    return inked >= (right - left) * 0.8;
}

QList<QRectF> PageGeometry::framesBelow(double top) const
{
    const int fromY = int(top * dpi / 72.0) + 1;
    // A rule runs down most of the space left; a letter's stroke is short.
    const int ruleLength = (image.height() - fromY) / 2;
    struct Rule
    {
        int x;
        int top;
        int length;
    };
    QList<Rule> rules;
    for (int x = 0; x < image.width(); ++x) {
        int runTop = 0;
        const int length = longestInkRun(x, fromY, &runTop);
        if (length < ruleLength)
            continue;
        // Neighbouring columns of one rule count once.
        if (!rules.isEmpty() && rules.last().x >= x - 2)
            rules.last().x = x;
        else
            rules.append({x, runTop, length});
    }
    // The frame's top and bottom rules meet the sides past the rounded
    // corners: the rows near the ends of the sides inked across the frame.
    QList<QRectF> frames;
    for (int i = 0; i + 1 < rules.size(); i += 2) {
        const Rule &left = rules.at(i);
        const Rule &right = rules.at(i + 1);
        const int reach = left.length / 4;
        int top = left.top;
        int bottom = left.top + left.length - 1;
        for (int y = std::max(0, left.top - reach); y < left.top; ++y) {
            if (inkedAcross(y, left.x, right.x)) {
                top = y;
                break;
            }
        }
        for (int y = std::min(image.height() - 1, bottom + reach); y > bottom; --y) {
            if (inkedAcross(y, left.x, right.x)) {
                bottom = y;
                break;
            }
        }
        frames.append(QRectF(QPointF(toPoints(left.x), toPoints(top)),
                             QPointF(toPoints(right.x + 1), toPoints(bottom + 1))));
    }
    return frames;
}

QStringList PageGeometry::overlaps(const QList<PdfWord> &words)
{
    const double hair = 0.5;
    QStringList found;
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF common = words.at(i).box.intersected(words.at(j).box);
            if (common.width() > hair && common.height() > hair)
                found << words.at(i).text + QStringLiteral(" / ") + words.at(j).text;
        }
    }
    return found;
}

QString PageGeometry::letters(const QStringList &texts)
{
    QString all = texts.join(QString()).normalized(QString::NormalizationForm_KC);
    all.remove(QRegularExpression(QStringLiteral("\\s")));
    std::sort(all.begin(), all.end());
    return all;
}
