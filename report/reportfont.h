#ifndef VORNA_REPORT_REPORTFONT_H
#define VORNA_REPORT_REPORTFONT_H

#include <QFont>
#include <QString>

// The one font of the report: the application's family, light and upright;
// only the size changes between the header and the data.
class ReportFont
{
public:
    static constexpr int headerPointSize = 18;
    static constexpr int textPointSize = 11;
    static constexpr int weight = 1;

    static QFont of(const QString &family, int pointSize)
    {
        return QFont(family, pointSize, weight, false);
    }
};

#endif
