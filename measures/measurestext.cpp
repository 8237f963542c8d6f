#include "measures/measurestext.h"

#include "measures/insertionmeasures.h"

#include <QStringList>

QString MeasuresText::number(double value)
{
    return QString::number(value, 'f', 1);
}

QString MeasuresText::seconds(double value)
{
    return tr("%1 s").arg(number(value));
}

QString MeasuresText::noVerdict()
{
    return QStringLiteral("-");
}

QString MeasuresText::verdict(Verdict::Kind kind)
{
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

QString MeasuresText::reportLine(const InsertionMeasures &measures, Verdict::Kind kind)
{
    const QString entry = QStringLiteral("%1: %2");
    const QStringList entries{
        entry.arg(finalLabel(), number(measures.finalTorque())),
        entry.arg(meanLabel(), number(measures.meanTorque())),
        entry.arg(integralLabel(), number(measures.integral())),
        entry.arg(insertionTimeLabel(), seconds(measures.insertionTime())),
        entry.arg(verdictLabel(), verdict(kind)),
    };
    // Lines may break between entries only, never inside one.
    QStringList unbroken;
    for (const QString &text : entries)
        unbroken << QString(text).replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    return unbroken.join(QStringLiteral("    "));
}
