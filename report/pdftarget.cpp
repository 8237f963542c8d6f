#include "report/pdftarget.h"

#include <QFileInfo>

namespace {

QString withPdfSuffix(const QString &chosenName)
{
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
    if (file.isDir())
        return tr("Il nome indica una cartella.");
    if (!folder.isDir())
        return tr("La cartella non esiste.");
    if (file.exists() && !file.isWritable())
        return tr("Il file è protetto da scrittura.");
    if (!file.exists() && !folder.isWritable())
        return tr("Non si può scrivere nella cartella.");
    if (file.exists() && file.size() == 0)
        return tr("Il file è vuoto.");
    return tr("Il file non può essere scritto.");
}
