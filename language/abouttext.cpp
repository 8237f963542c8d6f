#include "language/abouttext.h"

#include "identity/version.h"

#include <qwt_global.h>

#ifndef Q_OS_WIN
#include <QtSerialPort/qtserialportversion.h>
#endif

QString AboutText::copyrightYears(int year)
{
    // A year not after the first gives only the first year: 2005 or 2010 give "2010", 2024 gives
    // "2010-2024".
    if (year <= kFirstYear)
        return QString::number(kFirstYear);
    return QStringLiteral("%1-%2").arg(kFirstYear).arg(year);
}

namespace {
// The serial line's library, where it is Qt's (on Windows the line is the program's own).
QString serialLineLibrary()
{
#ifdef Q_OS_WIN
    return QString();
#else
    return QStringLiteral("<br>Qt Serial Port ") + QStringLiteral(QTSERIALPORT_VERSION_STR);
#endif
}
} // namespace

QString AboutText::build(int year)
{
    return QStringLiteral("<p><b>Vorna %1</b></p>"
                          "<p>Copyright &copy; %2 Corvane</p>"
                          "<p>Qt %3<br>Qwt %4%5</p>")
        .arg(kVornaVersion)
        .arg(copyrightYears(year))
        .arg(QString::fromLatin1(qVersion()))
        .arg(QStringLiteral(QWT_VERSION_STR))
        .arg(serialLineLibrary());
}
