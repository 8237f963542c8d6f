/*
 * Picks the report's font by checking each preferred family, case-insensitively, against the
 * families the font database lists. The first match wins at the text size; with no match, the
 * application's font is used at that size.
 */
#include "report/reportfont.h"

#include <QFontDatabase>
#include <QGuiApplication>

QStringList ReportFont::preferredFamilies()
{
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI")};
}

QFont ReportFont::preferred()
{
    const QStringList present = QFontDatabase().families();
    for (const QString &family : preferredFamilies()) {
        if (present.contains(family, Qt::CaseInsensitive))
            return of(family, textPointSize);
    }
    return of(QGuiApplication::font(), textPointSize);
}
