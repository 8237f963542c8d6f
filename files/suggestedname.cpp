/*
 * Builds a suggested file stem from the patient's name and a session date. The date is the
 * earliest among implants with an insertion, else the first implant's, else today.
 */
#include "files/suggestedname.h"

#include "model/acquisition.h"
#include "model/implant.h"

#include <QRegularExpression>
#include <QStringList>

QString SuggestedName::stem(const QString &patient, const QDate &date)
{
    // Whatever a file system might refuse or a reader misread goes.
    static const QRegularExpression notNameLike(QStringLiteral("[^\\w-]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    QStringList words = patient.split(notNameLike, Qt::SkipEmptyParts);
    // \w includes the underscore, which joins the words here, so it is removed; a word made only
    // of underscores becomes empty and is dropped next.
    for (QString &word : words)
        word.remove(QLatin1Char('_'));
    words.removeAll(QString());
    if (words.isEmpty())
        words << QStringLiteral("Vorna");
    const QDate day = date.isValid() ? date : QDate::currentDate();
    // For example, "Abc  Def/x" splits into Abc, Def and x, giving Abc_Def_x_ followed by the
    // yyyy-MM-dd date.
    return words.join(QLatin1Char('_')) + QLatin1Char('_') +
           day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate SuggestedName::sessionDate(const Acquisition &acquisition)
{
    QDate earliest;
    for (const Implant *implant : acquisition.implants()) {
        if (!implant->measures().hasInsertion())
            continue;
        const QDate day = implant->dateTime.date();
        if (day.isValid() && (!earliest.isValid() || day < earliest))
            earliest = day;
    }
    if (!earliest.isValid() && !acquisition.isEmpty())
        earliest = acquisition.at(0)->dateTime.date();
    return earliest;
}

QString SuggestedName::forSession(const Acquisition &acquisition)
{
    return stem(acquisition.patient(), sessionDate(acquisition));
}
