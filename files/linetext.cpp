#include "files/linetext.h"

#include <QStringList>

QString LineText::singleLine(const QString &text)
{
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString LineText::notesWithLineEnds(const QString &notes)
{
    QString text;
    text.reserve(notes.size() + 16);
    for (const QString &line : notes.split(QLatin1Char('\n'))) {
        text += line;
        // A plain LF after a trailing CR would read as a CR LF line end and
        // lose the CR.
        if (line.endsWith(QLatin1Char('\r')))
            text += QLatin1Char('\r');
        text += QLatin1Char('\n');
    }
    return text;
}
