#include "app/abouttext.h"

#include "app/version.h"

#include <QtSerialPort/qtserialportversion.h>
#include <qwt_global.h>

QString AboutText::copyrightYears(int year)
{
    // A year at or before kFirstYear gives kFirstYear alone, never a backward range.
    if (year <= kFirstYear)
        return QString::number(kFirstYear);
    return QStringLiteral("%1-%2").arg(kFirstYear).arg(year);
}

QString AboutText::build(int year)
{
    return QStringLiteral("<p><b>Vorna %1</b></p>"
                          "<p>Copyright &copy; %2 Corvane</p>"
                          "<p>Qt %3<br>Qwt %4<br>Qt Serial Port %5</p>")
        .arg(kVornaVersion)
        .arg(copyrightYears(year))
        .arg(QString::fromLatin1(qVersion()))
        .arg(QStringLiteral(QWT_VERSION_STR))
        .arg(QStringLiteral(QTSERIALPORT_VERSION_STR));
}
