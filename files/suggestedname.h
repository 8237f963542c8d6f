#ifndef VORNA_FILES_SUGGESTEDNAME_H
#define VORNA_FILES_SUGGESTEDNAME_H

#include <QDate>
#include <QString>

class Acquisition;

// The file name the save dialogs offer: the patient and the session's date,
// such as "Rossi_Mario_2026-12-13", the same stem for the acquisition file,
// the report and the summary.
class SuggestedName
{
public:
    // Letters, digits and dashes of the patient's name, words joined by "_",
    // then the date as yyyy-MM-dd; without a patient, "Vorna" and the date.
    static QString stem(const QString &patient, const QDate &date);
    // The earliest recorded insertion, else the first implant's date.
    static QDate sessionDate(const Acquisition &acquisition);
    // The stem of the acquisition's patient and date.
    static QString forSession(const Acquisition &acquisition);
};

#endif
