#ifndef VORNA_REPORT_REPORTFONT_H
#define VORNA_REPORT_REPORTFONT_H

#include <QFont>
#include <QString>
#include <QStringList>

// The one font of the report and the summary, light and upright; only the
// size changes between the header and the data. Its family is one that
// Windows and Linux both have (or a metric twin), so that the pages are laid
// out alike wherever they are printed; the layout still measures the font
// actually used.
class ReportFont
{
public:
    static constexpr int headerPointSize = 18;
    static constexpr int textPointSize = 11;
    // The data boxes never get smaller than this to fit their texts.
    static constexpr int smallestPointSize = 7;
    static constexpr int weight = 1;

    // Tried in turn: Windows' own, its metric twin on Linux, then the
    // families found on any Linux desktop.
    static QStringList preferredFamilies();
    // The first preferred family the system has, else the application's font.
    static QFont preferred();

    static QFont of(const QString &family, int pointSize)
    {
        return QFont(family, pointSize, weight, false);
    }
    // The base font (family and stretch) at the given size, light and upright.
    static QFont of(const QFont &base, int pointSize)
    {
        QFont font = base;
        font.setPointSize(pointSize);
        font.setWeight(weight);
        font.setItalic(false);
        return font;
    }
};

#endif
