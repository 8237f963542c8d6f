#ifndef VORNA_REPORT_PDFTARGET_H
#define VORNA_REPORT_PDFTARGET_H

#include <QString>

// The file a PDF export goes to: the name the user chose, with ".pdf" added
// when it has no suffix at all, and whether the export really produced it.
class PdfTarget
{
public:
    explicit PdfTarget(const QString &chosenName);

    QString fileName() const { return name; }

    // A regular, non-empty file now stands under the name.
    bool written() const;
    // Why the file is missing, in words for the user (translated with the
    // main window's texts, which show it).
    QString failureReason() const;

private:
    QString name;
};

#endif
