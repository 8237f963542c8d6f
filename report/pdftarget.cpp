/*
 * Turns the name chosen for an export into the file name used, then checks the file system to
 * confirm the PDF or explain why it is missing. The suffix is added once, in the constructor.
 * written and failureReason query the file anew each time, so they reflect its state after the
 * export has run.
 */
#include "report/pdftarget.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString withPdfSuffix(const QString &chosenName)
{
    // Only a name with no suffix changes: "report" becomes "report.pdf", while "report.txt" stays
    // as it is.
    if (QFileInfo(chosenName).suffix().isEmpty())
        return chosenName + QStringLiteral(".pdf");
    return chosenName;
}

} // namespace

PdfTarget::PdfTarget(const QString &chosenName) : name(withPdfSuffix(chosenName))
{
}

bool PdfTarget::written() const
{
    const QFileInfo file(name);
    return file.isFile() && file.size() > 0;
}

QString PdfTarget::failureReason() const
{
    const QFileInfo file(name);
    const QFileInfo folder(file.absolutePath());
    // The first cause that holds is reported. A file that exists, is writable and is non-empty
    // falls through to the generic message.
    if (file.isDir())
        return QCoreApplication::translate("MainWindow", "Il nome indica una cartella.");
    if (!folder.isDir())
        return QCoreApplication::translate("MainWindow", "La cartella non esiste.");
    if (file.exists() && !file.isWritable())
        return QCoreApplication::translate("MainWindow", "Il file è protetto da scrittura.");
    if (!file.exists() && !folder.isWritable())
        return QCoreApplication::translate("MainWindow", "Non si può scrivere nella cartella.");
    if (file.exists() && file.size() == 0)
        return QCoreApplication::translate("MainWindow", "Il file è vuoto.");
    return QCoreApplication::translate("MainWindow", "Il file non può essere scritto.");
}
