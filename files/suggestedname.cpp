#include "files/suggestedname.h"

#include "graph/graph.h"
#include "measures/insertionmeasures.h"

#include <QRegularExpression>
#include <QStringList>

QString SuggestedName::stem(const QString &patient, const QDate &date)
{
    // Whatever a file system might refuse or a reader misread goes.
    static const QRegularExpression notNameLike(QStringLiteral("[^\\w-]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    QStringList words = patient.split(notNameLike, Qt::SkipEmptyParts);
    for (QString &word : words)
        word.remove(QLatin1Char('_'));
    words.removeAll(QString());
    if (words.isEmpty())
        words << QStringLiteral("Vorna");
    const QDate day = date.isValid() ? date : QDate::currentDate();
    return words.join(QLatin1Char('_')) + QLatin1Char('_') +
           day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate SuggestedName::sessionDate(const QList<Graph *> &graphs)
{
    QDate earliest;
    for (const Graph *graph : graphs) {
        const InsertionMeasures measures =
            InsertionMeasures::of(graph->times, graph->torques, graph->reference);
        if (!measures.hasInsertion())
            continue;
        const QDate day = graph->dateTime.date();
        if (day.isValid() && (!earliest.isValid() || day < earliest))
            earliest = day;
    }
    if (!earliest.isValid() && !graphs.isEmpty())
        earliest = graphs.first()->dateTime.date();
    return earliest;
}

QString SuggestedName::forSession(const QString &patient, const QList<Graph *> &graphs)
{
    return stem(patient, sessionDate(graphs));
}
