/*
 * Turns measures, times, dates and verdicts into the texts that the screens and the report show.
 * Numbers go through the default QLocale, so the decimal separator follows the language, while
 * dates go through the C locale with fixed digit patterns. One process-wide decimals count, set by
 * setTorqueDecimals, governs every torque and integral; seconds always keep one decimal.
 * reportLine puts these pieces together into one string that can break only between entries.
 */
#include "measures/measurestext.h"

#include "measures/insertionmeasures.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {
// Digits only: the same in every language.
const QString dateTimeForm = QStringLiteral("dd-MM-yyyy (HH:mm)");
const QString dateForm = QStringLiteral("dd-MM-yyyy");
} // namespace

// Starts at one decimal until setTorqueDecimals is called, and is read by number() and band() on
// every call.
int MeasuresText::decimalsShown = 1;

void MeasuresText::setTorqueDecimals(int decimals)
{
    // Not range-checked: any value becomes the precision of every later number() and band() text.
    decimalsShown = decimals;
}

QString MeasuresText::decimal(double value, int decimals)
{
    // Rounding may leave a minus sign on a zero ("-0,0"), which means nothing.
    QString text = QLocale().toString(value, 'f', decimals);
    // Parses the rounded text, not the input: -0.04 with one decimal formats as "-0.0", which
    // parses to zero, so the text is redone from 0.0.
    if (QLocale().toDouble(text) == 0.0)
        text = QLocale().toString(0.0, 'f', decimals);
    return text;
}

QString MeasuresText::number(double value)
{
    return decimal(value, decimalsShown);
}

QString MeasuresText::seconds(double value)
{
    // One decimal whatever setTorqueDecimals chose, so 12.34 seconds reads as 12.3.
    return tr("%1 s").arg(decimal(value, 1));
}

QString MeasuresText::dateTime(const QDateTime &when)
{
    // An invalid value gives an empty string, so a missing date leaves its field blank.
    return when.isValid() ? QLocale::c().toString(when, dateTimeForm) : QString();
}

QString MeasuresText::date(const QDate &day)
{
    return day.isValid() ? QLocale::c().toString(day, dateForm) : QString();
}

QString MeasuresText::band(double reference, double tolerance)
{
    // Both sides follow the torque decimals: reference 50 and tolerance 5 with 0 decimals give "50
    // ± 5".
    return QStringLiteral("%1 ± %2").arg(number(reference), number(tolerance));
}

QString MeasuresText::noVerdict()
{
    return QStringLiteral("-");
}

QString MeasuresText::verdict(Verdict::Kind kind)
{
    // None maps to the dash because Verdict::text returns an empty string for it.
    return kind == Verdict::None ? noVerdict() : Verdict::text(kind);
}

QString MeasuresText::finalLabel()
{
    return tr("Coppia finale (Ncm)");
}

QString MeasuresText::meanLabel()
{
    return tr("Valore medio (Ncm)");
}

QString MeasuresText::integralLabel()
{
    return tr("Integrale coppia-tempo (Ncm·s)");
}

QString MeasuresText::insertionTimeLabel()
{
    return tr("Tempo di inserimento");
}

QString MeasuresText::timeAboveLabel()
{
    return tr("Tempo sopra soglia");
}

QString MeasuresText::verdictLabel()
{
    return tr("Esito");
}

QString MeasuresText::bandLabel()
{
    return tr("Banda (Ncm)");
}

QString MeasuresText::episodesLabel()
{
    return tr("Episodi di coppia");
}

QString MeasuresText::episodesNote(int count)
{
    // One episode or none gives an empty string, so a caller can show the result as it is.
    return count > 1 ? tr("%1 episodi di coppia, pause escluse").arg(count) : QString();
}

QString MeasuresText::reportLine(const InsertionMeasures &measures, Verdict::Kind kind,
                                 double tolerance)
{
    const QString entry = QStringLiteral("%1: %2");
    QStringList entries{
        entry.arg(bandLabel(), band(measures.reference(), tolerance)),
        entry.arg(timeAboveLabel(), seconds(measures.timeAboveReference())),
        entry.arg(finalLabel(), number(measures.finalTorque())),
        entry.arg(meanLabel(), number(measures.meanTorque())),
        entry.arg(integralLabel(), number(measures.integral())),
        entry.arg(insertionTimeLabel(), seconds(measures.insertionTime())),
        entry.arg(verdictLabel(), verdict(kind)),
    };
    // Inserted before the last entry, so the verdict stays at the end of the line.
    if (measures.episodeCount() > 1)
        entries.insert(entries.size() - 1,
                       entry.arg(episodesLabel(), QString::number(measures.episodeCount())));
    // Lines may break between entries only, never inside one.
    QStringList unbroken;
    for (const QString &text : entries)
        unbroken << QString(text).replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    return unbroken.join(reportLineSeparator());
}
